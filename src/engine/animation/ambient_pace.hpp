// Holds back a motion at rest until a frame that steps such motion, and then steps it by all the time since.
#pragma once

#include <optional>
#include <utility>

#include "engine/scene/world.hpp"

namespace mg::inline engine {

class AmbientPace {
public:
    // What to step by in this frame, on the clock that reads now: on a frame that steps motion at rest, all the time
    // since the last such step, or since the frame before this one for the first; on any other frame, nothing. A
    // slow motion steps on the world's slow frames alone.
    double Take(double now, double seconds, bool slow = false) {
        World& world = World::Current();
        slow ? world.RequestSlowAmbientFrame() : world.RequestAmbientFrame();
        if (!_last) _last = now - seconds;
        if (!(slow ? world.SlowAmbientFrame() : world.AmbientFrame())) return 0;
        return now - std::exchange(*_last, now);
    }
    // For a motion that stops resting: it starts afresh when it rests again.
    void Forget() { _last.reset(); }

private:
    std::optional<double> _last;
};

}  // namespace mg::inline engine
