// Converts between the server's times, which are milliseconds since 1970, and dates and durations.
#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace mg::core::inline Utils {

// A calendar date and time of day that belongs to no time zone.
using DateTime = std::chrono::local_time<std::chrono::milliseconds>;

// No time zone is applied in either direction.
constexpr DateTime JavaMillisToDateTime(std::int64_t millis) {
    return DateTime(std::chrono::milliseconds(millis));
}
constexpr std::int64_t ToJavaMillis(DateTime dateTime) {
    return dateTime.time_since_epoch().count();
}
constexpr std::chrono::milliseconds JavaMillisToTimeSpan(std::int64_t millis) {
    return std::chrono::milliseconds(millis);
}
constexpr std::int64_t SecondsToMillis(float seconds) {
    return std::int64_t(double(seconds) * 1000);
}

// The local wall clock counted from 1970, which is not Unix time. Stored stamps rely on that.
double CurrentTimeInSeconds();

// The local date of a server instant, as "dd.MM.yyyy".
std::string DateSimpleFromTimestamp(std::int64_t timestamp);

}  // namespace mg::core::inline Utils
