// The iris over the end-turn button: it opens while the move may be ended and closes when that is over.
#pragma once

#include <string>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Skeleton;
}

namespace mg::battle {

class Diafragm : public Component {
public:
    // Raised at the figure's own events, for whatever the template hangs on them.
    Event<> OnStartOpen;
    Event<> OnStartClose;
    Event<> OnSwitched;

    void Open() { Play(_openAnimaiton); }
    void Close() { Play(_closeAnimaiton); }
    void Switch() { Play(_switchAnimation); }

private:
    void OnAwake() override;
    // C closes it and O opens it, to look at it without playing.
    void OnUpdate() override;
    void Play(const std::string& animation);

    std::string _openAnimaiton = "open";
    std::string _closeAnimaiton = "close";
    std::string _switchAnimation = "switch";
    std::string _openEvent = "opening";
    std::string _closevent = "closing";
    std::string _switchEvent = "switched";

    Handle<Skeleton> _skeleton;
    Subscription _skeletonEvents;
};

}  // namespace mg::battle
