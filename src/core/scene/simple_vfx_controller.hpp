// Plays the particle systems on and below its object as one effect.
#pragma once

#include <functional>
#include <vector>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class ParticleSystem;
}

namespace mg::core {

class SimpleVFXController : public Component {
public:
    // The callback replaces any earlier one. It runs when the first system stops, so never if that one loops.
    void Play(std::function<void()> endCallback = {});
    void Stop();

private:
    void OnAwake() override;

    std::vector<Handle<ParticleSystem>> _particles;
    std::function<void()> _onEndCallback;
};

}  // namespace mg::core
