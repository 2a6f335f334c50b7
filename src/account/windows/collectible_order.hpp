// The order of the avatar and card-back grids: by the state of the item (what it takes to have it), then by its id.
#pragma once

#include <cstdint>
#include <limits>

namespace mg::account {

// Owned items rank first; those that can only be earned, last.
inline constexpr std::int64_t kOwnedRank = 1;
inline constexpr std::int64_t kEarnOnlyRank = std::numeric_limits<std::int32_t>::max();

// The sort key of an item: its rank above, its id below. The id keeps its sign, so a negative id sorts before all others.
constexpr std::int64_t CollectibleOrder(std::int64_t rank, std::int32_t id) {
    return rank << 32 | std::int64_t(id);
}

}  // namespace mg::account
