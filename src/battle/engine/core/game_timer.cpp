/*
 * Works out the time left from a start stamp whenever it is asked, so nothing has to tick.
 */
#include "battle/engine/core/game_timer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/async/clock.hpp"

namespace mg::battle {

void GameTimer::Start(std::int64_t duration, std::int64_t elapsedTimeMs) {
    _duration = std::max<std::int64_t>(duration, 0);
    _startedTimestampMs = CurrentTimeMs() - elapsedTimeMs;
    _isStopped = false;
}

std::int64_t GameTimer::ElapsedTimeMs() const {
    // Started at 500000 with duration 30000 and 10000 gone, the stamp is 490000; at 505000 this
    // gives 15000, and from 520000 on 0.
    return _isStopped ? 0 : std::max<std::int64_t>(_duration - (CurrentTimeMs() - _startedTimestampMs), 0);
}

std::int64_t GameTimer::CurrentTimeMs() {
    return std::llround(Clock::Current().RealTime() * 1000);
}

}  // namespace mg::battle
