/*
 * Gives time points as plain millisecond counts and measures waits that stop at zero once the
 * moment has passed.
 */
#pragma once

#include <chrono>

namespace mg::server {

using Duration = std::chrono::milliseconds;
using Time = std::chrono::sys_time<Duration>;

inline std::int64_t UnixMillis(Time time) {
    return time.time_since_epoch().count();
}

// Never negative.
inline Duration TimeUntil(Time then, Time now) {
    return then > now ? then - now : Duration{};
}

}  // namespace mg::server
