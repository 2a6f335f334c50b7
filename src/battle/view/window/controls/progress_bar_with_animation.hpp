// A bar drawn by one clip, from empty at its start to full at its end, held at the fraction that it shows.
#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class ClipPlayer;
}

namespace mg::battle {

class ProgressBarWithAnimation : public Component {
public:
    // 0 until Init.
    int MaxProgress() const { return _maxProgress; }
    // Throws std::invalid_argument for a maximum of 0.
    void Init(int maxProgress, int curProgress);
    // Throws std::invalid_argument before Init.
    void UpdateProgress(int progress);

private:
    Handle<ClipPlayer> _animation;
    std::string _animationName;
    int _maxProgress = 0;
};

}  // namespace mg::battle
