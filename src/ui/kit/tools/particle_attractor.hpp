// Pulls the particles of a system towards its own object, as when coins fly to their counter.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class ParticleSystem;
}

namespace mg::ui {

class ParticleAttractor : public Component {
public:
    Handle<ParticleSystem> target;
    float speed = 1;  // in units of the board a second
    bool attract = true;

private:
    void OnUpdate() override;
};

}  // namespace mg::ui
