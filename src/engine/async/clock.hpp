// The one clock that every time-out, delay and date reads. It moves only when the world steps.
#pragma once

#include <chrono>
#include <cstdint>

namespace mg::inline engine {

class Clock {
public:
    using UtcTime = std::chrono::sys_time<std::chrono::milliseconds>;
    using LocalTime = std::chrono::local_time<std::chrono::milliseconds>;

    static Clock& Current();

    // Starts at the computer's date and time zone.
    Clock();

    std::uint64_t Frame() const { return _frame; }

    // Game time, in seconds, which follows the time scale.
    float Delta() const { return _delta; }
    double Time() const { return _time; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale);

    // Real time, in seconds.
    float RealDelta() const { return _realDelta; }
    double RealTime() const { return _realTime; }

    UtcTime UtcNow() const;
    LocalTime LocalNow() const { return LocalTime(UtcNow().time_since_epoch() + _utcOffset); }
    std::chrono::seconds UtcOffset() const { return _utcOffset; }
    void SetUtcNow(UtcTime now);
    void SetUtcOffset(std::chrono::seconds offset) { _utcOffset = offset; }

    // Begins the next frame. Game time may be given a shorter step, so that a stall does not skip an animation.
    void Advance(double realSeconds, double unscaledGameSeconds);

private:
    std::uint64_t _frame = 0;
    double _time = 0;
    double _realTime = 0;
    float _delta = 0;
    float _realDelta = 0;
    float _timeScale = 1;
    UtcTime _utcAtStart;
    std::chrono::seconds _utcOffset{};
};

}  // namespace mg::inline engine
