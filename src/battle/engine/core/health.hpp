// Sums of health values. They come from the server, so they must not be able to overflow.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace mg::battle {

constexpr int AddHealth(std::int64_t health, std::int64_t change) {
    using Limits = std::numeric_limits<int>;
    return int(std::clamp<std::int64_t>(health + change, -Limits::max(), Limits::max()));
}

}  // namespace mg::battle
