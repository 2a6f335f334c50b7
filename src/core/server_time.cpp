#include "core/server_time.hpp"

#include <fmt/format.h>

#include "engine/async/clock.hpp"

namespace mg::core::inline Utils {

using namespace std::chrono;

double CurrentTimeInSeconds() {
    return duration<double>(Clock::Current().LocalNow().time_since_epoch()).count();
}

std::string DateSimpleFromTimestamp(std::int64_t timestamp) {
    const year_month_day date(
        floor<days>(floor<seconds>(JavaMillisToDateTime(timestamp)) + Clock::Current().UtcOffset()));
    return fmt::format("{:02}.{:02}.{:04}", unsigned(date.day()), unsigned(date.month()), int(date.year()));
}

}  // namespace mg::core::inline Utils
