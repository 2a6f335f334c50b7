// Pauses a timeline player, and owns the one change of its time that may be pending.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
struct Marker;
class TimelinePlayer;
}  // namespace mg::inline engine

namespace mg::ui {

// Just far enough to be on the other side of a marker or of a clip's edge.
constexpr double kTimeNudge = 0.00001;

class TimeMachineController : public Component {
public:
    // A paused player is still playing, at speed 0.
    bool Paused();
    void SetPaused(bool paused);
    void Resume() { SetPaused(false); }

    // Holds the player until the frame's late updates, and then goes on from that time, by default at its present
    // speed.
    void ChangeTime(double time, std::optional<double> speed = {});
    // Clips, and the markers within the jump, are left alone in the frame of a change and in the next.
    bool NeedIgnoreFrameProcessing() const;
    bool NeedIgnoreMarkerProcessing(const Marker& marker) const;

private:
    struct ChangeTimeRequest {
        double time;
        double prevTime;
        double speed;
        std::uint64_t frameCount;

        double MinTime() const { return std::min(time, prevTime); }
        double MaxTime() const { return std::max(time, prevTime); }
    };

    void OnLateUpdate() override;

    TimelinePlayer& Player();
    bool JustProcessed() const;

    Handle<TimelinePlayer> _player;  // the one on this object if empty
    std::optional<ChangeTimeRequest> _scheduled;
    std::optional<ChangeTimeRequest> _processed;
};

}  // namespace mg::ui
