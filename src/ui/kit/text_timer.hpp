// A label that counts down by the date, so that it stays right however long it was hidden.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {

// All times are milliseconds.
class TextTimer : public Component {
public:
    // UTC, since the year 1.
    static std::int64_t CurTimeInMillis();

    // With no time to count, it only raises OnTimerRunOut.
    void StartTimer(std::int64_t duration);
    std::int64_t Duration() const { return _endTimeInMillis - _startTimeInMillis; }
    // Counts from now, without an event.
    void SetDuration(std::int64_t duration);
    std::int64_t TimeLeftInMillis() const;

    bool Active() const { return Object().Active(); }
    void SetActive(bool active) { Object().SetActive(active); }

    std::string localizedPrefixKey;  // of a text with {0} for the time; read by StartTimer
    bool showZero = true;            // hours, minutes and seconds, always
    bool showHours = false;
    bool show2DigitsForHours = false;
    bool showMinutes = false;
    bool roundUpSeconds = true;

    Event<> OnTimerStarted;
    Event<> OnTimerRunOut;

private:
    void OnUpdate() override;
    void UpdateTimerLabel();
    std::string TimeText() const;

    Handle<Text> _timer;  // the object's own if empty
    std::string _timerLabelKey;
    std::int64_t _startTimeInMillis = 0;
    std::int64_t _endTimeInMillis = 0;
};

}  // namespace mg::ui
