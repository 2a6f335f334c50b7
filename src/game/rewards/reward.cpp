/*
 * Builds the account, amplification and artifact rewards from the data handed in, the latter two
 * keeping their own shared copy of the protocol message.
 */
#include "game/rewards/reward.hpp"

#include "account/profile/user_profile.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/quest.hpp"

namespace mg::game {

// Doubling needs both the flag and some silver: with the flag set and 0 silver, CanDoubleSilver is
// false. _userInfo is made from the shared profile and the address of its UserInfo, and Dismiss
// later reports through it.
AccountReward::AccountReward(const AccountAmounts& amounts)
    : Title(amounts.title),
      GoldReward(amounts.gold),
      SilverReward(amounts.silver),
      GemReward(amounts.gem),
      CoinsReward(amounts.challengeCoins),
      Experience(amounts.experience),
      BattlePassWinPoints(amounts.bpWinPoints),
      Energy(amounts.energy),
      CanDoubleSilver(amounts.canDoubleSilver && amounts.silver > 0),
      _userInfo(account::UserProfile::Shared(), &account::UserProfile::Instance().UserInfo) {}

void AccountReward::Dismiss() {
    _userInfo->OnUpdateExperienceAnimationShown();
}

AmplificationReward::AmplificationReward(const protocol::shop::AmplificationInfo& info, AmplificationSource source,
                                         int durationInHours)
    : AmplificationInfo(std::make_shared<protocol::shop::AmplificationInfo>(info)),
      Source(source),
      AmpDurationInHours(durationInHours) {}

ArtifactReward::ArtifactReward(const protocol::quest::ArtifactInfo& info)
    : ArtifactInfo(std::make_shared<protocol::quest::ArtifactInfo>(info)) {}

}  // namespace mg::game
