// Turns each message that carries an award into the list that the safe window shows. An empty award gives an empty
// list.
#pragma once

#include <span>

#include "game/rewards/reward.hpp"
#include "protocol/account/action_fwd.hpp"
#include "protocol/cards/shop_fwd.hpp"
#include "protocol/modes/adventure_fwd.hpp"
#include "protocol/modes/arena_fwd.hpp"
#include "protocol/modes/challenge_fwd.hpp"
#include "protocol/modes/quest_fwd.hpp"

namespace mg::game::RewardsCreators {

// The values of UserBattlePassAward.newCardType.
constexpr int UserBattlePassAwardNewCardTypeUnit = 1;
constexpr int UserBattlePassAwardNewCardTypeSpell = 2;

RewardList CreateRewardsList(const protocol::adventure::TutorialResultNotify& result);
RewardList CreateRewardsList(const protocol::adventure::BattleResultNotify& result);
RewardList CreateRewardsList(const protocol::adventure::StartAutoBattleResponse& response);
RewardList CreateRewardsList(const protocol::arena::GameArenaResultNotify& result);
RewardList CreateRewardsList(const protocol::arena::UserBattlePassAward& award);
RewardList CreateRewardsList(std::span<const protocol::arena::UserBattlePassAward> awards);
RewardList CreateRewardsList(const protocol::quest::PickUpQuestAwardResponse& response);
RewardList CreateRewardsList(const protocol::quest::MissionsCompletedNotification& notification);
RewardList CreateRewardsList(const protocol::challenge::ChallengeBattleResultNotify& result);

RewardList CreateRewardsList(const protocol::shop::SafeInfo& safe);
RewardList CreateRewardsList(const protocol::shop::BuySafeResponse& response);
RewardList CreateRewardsList(const protocol::shop::OpenAdvertisimentSafeResponse& response);
// Throws for an unknown type.
RewardList CreateRewardsList(const protocol::shop::CollectibleStoreItemInfo& item);

RewardList CreateRewardsList(const protocol::action::UserLoginAwardPickupResponse& response);
// Picks among the store's amplifications, and leaves the message's ampType without its "_AMP".
RewardList CreateRewardsList(protocol::action::ReturnUserBonusInfoResponse& bonus,
                             std::span<const protocol::shop::AmplificationInfo> amplifications);
RewardList CreateRewardsList(const protocol::action::BeginnerSetOfferResult& offer);
RewardList CreateRewardsList(const protocol::action::ReturnNoviceUserAwardTakeResponse& response);
RewardList CreateRewardsList(const protocol::action::AdvProgressOfferResult& offer);
RewardList CreateRewardsList(const protocol::action::CollectAdsViewingAwardResponse& response);

}  // namespace mg::game::RewardsCreators
