// Counts down, in real time, a wait that the server has named.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/async/clock.hpp"

namespace mg::app {

class ServerTimer {
public:
    static double CurrentUnscaledTimeInSeconds() { return Clock::Current().RealTime(); }

    void StartTimerInMillis(std::int64_t timeLeftInMillis) {
        _timeLeftInMillis = std::max<std::int64_t>(timeLeftInMillis, 0);
        _updateTimestampInSeconds = CurrentUnscaledTimeInSeconds();
    }
    double ElapsedTimeInMillis() const { return (CurrentUnscaledTimeInSeconds() - _updateTimestampInSeconds) * 1000; }
    // Never below 0.
    std::int64_t TimeLeftInMillis() const {
        return std::max<std::int64_t>(_timeLeftInMillis - std::int64_t(ElapsedTimeInMillis()), 0);
    }

private:
    std::int64_t _timeLeftInMillis = 0;
    double _updateTimestampInSeconds = 0;
};

}  // namespace mg::app
