/*
 * Keeps a countdown as two moments, start and end, and works out the time left from the clock at
 * each call, so no sum of frame times can drift. OnUpdate rewrites the label and, once the time is
 * up, clears the span and raises OnTimerRunOut. An end that is not after its start means that
 * nothing is being counted.
 */
#include "ui/kit/text_timer.hpp"

#include <algorithm>
#include <chrono>

#include "app/localization/l10n.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::ui {

MG_COMPONENT(TextTimer, Component, _timer, localizedPrefixKey, showZero, showHours, show2DigitsForHours, showMinutes,
             roundUpSeconds, OnTimerStarted, OnTimerRunOut, StartTimer);

using namespace std::chrono_literals;

constexpr std::string_view NBSP = "\u00A0";

std::int64_t TextTimer::CurTimeInMillis() {
    return (Clock::Current().UtcNow() - std::chrono::sys_days(1y / 1 / 1)).count();
}

void TextTimer::StartTimer(std::int64_t duration) {
    if (duration <= 0) return OnTimerRunOut.Raise();
    SetDuration(duration);
    _timerLabelKey = localizedPrefixKey;
    UpdateTimerLabel();
    OnTimerStarted.Raise();
}

void TextTimer::SetDuration(std::int64_t duration) {
    // The start also serves as the cap on the duration. Counted from the year 1 it is about 64
    // trillion, so the end is at most twice that, far below the limit of 64 bits.
    _startTimeInMillis = CurTimeInMillis();
    // Durations come from the server, and the sum must not overflow.
    _endTimeInMillis = _startTimeInMillis + std::min(duration, _startTimeInMillis);
}

std::int64_t TextTimer::TimeLeftInMillis() const {
    return std::max<std::int64_t>(_endTimeInMillis - CurTimeInMillis(), 0);
}

void TextTimer::OnUpdate() {
    if (Duration() <= 0) return;
    UpdateTimerLabel();
    if (TimeLeftInMillis() > 0) return;
    // The span is cleared before the event, so that the event comes once and a listener may start
    // the next countdown, which would otherwise be wiped here.
    SetDuration(0);
    OnTimerRunOut.Raise();
}

void TextTimer::UpdateTimerLabel() {
    if (!_timer) _timer = Object().Find<Text>();
    if (!_timer) return;
    const std::string time = TimeText();
    _timer->SetText(_timerLabelKey.empty() ? fmt::format("<mspace=0.45em>{}</mspace>", time)
                                           : app::L10n(_timerLabelKey, time));
}

std::string TextTimer::TimeText() const {
    // Rounding up keeps a second on show until it is over: 1 ms left gives 1 second, 59001 gives
    // 60, and 0 stays 0.
    const std::chrono::seconds left((TimeLeftInMillis() + (roundUpSeconds ? 999 : 0)) / 1000);
    const auto days = std::chrono::floor<std::chrono::days>(left);
    const std::chrono::hh_mm_ss time(left - days);

    std::string text;
    if (days.count() != 0) text = app::L10n("text_timer_days", days.count()).append(NBSP);
    // The whole time left is compared, days included. With every flag off, a day and 5 seconds
    // still ends in "0:00:05", while 45 seconds is just "45".
    if (showZero || showHours || left >= 1h) {
        text += fmt::format("{:0{}}:", time.hours().count(), show2DigitsForHours ? 2 : 1);
    }
    if (showZero || showMinutes || left >= 1min) text += fmt::format("{:02}:", time.minutes().count());
    return text + fmt::format("{:02}", time.seconds().count());
}

}  // namespace mg::ui
