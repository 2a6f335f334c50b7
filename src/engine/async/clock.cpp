/*
 * Keeps game time and real time as sums of the steps given to Advance, and derives the date from
 * the real time passed since the start.
 */
#include "engine/async/clock.hpp"

#include <algorithm>
#include <ctime>

#include "engine/scene/world.hpp"

namespace mg::inline engine {

using namespace std::chrono;

Clock& Clock::Current() {
    return World::Current().Local<Clock>();
}

Clock::Clock() : _utcAtStart(floor<milliseconds>(system_clock::now())) {
    const std::time_t now = system_clock::to_time_t(_utcAtStart);
    // If the conversion fails, the offset stays at zero, which is UTC.
    if (std::tm local{}; localtime_r(&now, &local)) _utcOffset = seconds(local.tm_gmtoff);
}

void Clock::SetTimeScale(float scale) {
    // A negative scale counts as 0, so the scale cannot make game time run backwards.
    _timeScale = std::max(scale, 0.f);
}

Clock::UtcTime Clock::UtcNow() const {
    return _utcAtStart + round<milliseconds>(duration<double>(_realTime));
}

void Clock::SetUtcNow(UtcTime now) {
    // Shifts the start instead of the real time, so waits measured in real time are not disturbed.
    _utcAtStart += now - UtcNow();
}

void Clock::Advance(double realSeconds, double unscaledGameSeconds) {
    ++_frame;
    _realDelta = float(realSeconds);
    _realTime += realSeconds;
    _delta = float(unscaledGameSeconds * _timeScale);
    _time += unscaledGameSeconds * _timeScale;
}

}  // namespace mg::inline engine
