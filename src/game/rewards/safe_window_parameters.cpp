/*
 * Maps a safe's type or name to the window's reward type by shifting one enum range onto another.
 */
#include "game/rewards/safe_window_parameters.hpp"

#include <stdexcept>

#include "protocol/cards/shop.hpp"

namespace mg::game {
namespace {

using protocol::shop::SafeType;

bool HasOwnLook(SafeType type) {
    return SafeType::BONUS <= type && type <= SafeType::LEGENDARY;
}

}  // namespace

SafeWindowParameters::RewardType SafeWindowParameters::ToRewardType(SafeType safeType) {
    if (!HasOwnLook(safeType)) throw std::out_of_range("safeType");
    // Both enums must keep these safes in the same unbroken order. One step above BONUS gives 6 +
    // 1 = 7, SafeCommon.
    return RewardType(int(RewardType::SafeBonus) + int(safeType) - int(SafeType::BONUS));
}

SafeWindowParameters::RewardType SafeWindowParameters::SafeNameToRewardType(std::string_view safeName) {
    const auto type = protocol::ParseEnum<SafeType>(safeName);
    return type && HasOwnLook(*type) ? ToRewardType(*type) : RewardType::Simple;
}

}  // namespace mg::game
