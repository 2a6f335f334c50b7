// What WindowType::Safe is opened with.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "game/rewards/reward.hpp"
#include "protocol/cards/shop_fwd.hpp"

namespace mg::game {

struct SafeWindowParameters {
    // Which safe the rewards come out of. Simple has none.
    enum class RewardType {
        Simple,
        SafeTutorial,
        SafeArena,
        SafeAdventure,
        SafeMissionComplete,
        SafeAllMissionsComplete,
        SafeBonus,
        SafeCommon,
        SafeRare,
        SafeEpic,
        SafeLegendary,
    };

    // Throws for the video safe.
    static RewardType ToRewardType(protocol::shop::SafeType safeType);
    // Simple for whatever is not exactly the name of a safe with a look of its own.
    static RewardType SafeNameToRewardType(std::string_view safeName);

    bool IsTutorialResult() const { return Type == RewardType::SafeTutorial; }

    std::string Title{};  // localized already
    RewardList Rewards{};
    RewardType Type = RewardType::Simple;
    // Called once, when the window is destroyed. That may be with the whole scene, so bind it to its owner.
    std::function<void()> OnComplete{};
};

}  // namespace mg::game
