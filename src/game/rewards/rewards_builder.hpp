// Collects rewards, leaving out the empty ones: no amount, no card name, no record, no id above 0.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/rewards/reward.hpp"
#include "protocol/cards/cards_fwd.hpp"
#include "protocol/codec/fields.hpp"
#include "protocol/modes/adventure_fwd.hpp"

namespace mg::game {

// The Add methods return the builder itself, so calls can be chained on a temporary as long as
// Build ends the same expression.
class RewardsBuilder {
public:
    RewardsBuilder& AddAccountReward(const AccountAmounts& amounts);

    RewardsBuilder& AddHeroCardLevel(const std::string& cardName, int cardLevel);
    RewardsBuilder& AddNewHeroCardWithLevel(const std::string& cardName, int cardLevel);
    // Experience for a unit that isn't new; calls for the same card are summed in Build.
    RewardsBuilder& AddUnitCardExperience(const std::string& cardName, int cardExperience);
    RewardsBuilder& AddUnitCardsExperience(const std::vector<std::string>& cardNames, int cardExperience);
    // At the level that the collection has, or 1.
    RewardsBuilder& AddNewUnitCardWithExperience(const std::string& cardName, int cardExperience);
    // Takes the level as given and does not ask the collection.
    RewardsBuilder& AddNewUnitCard(const std::string& cardName, int cardLevel, int cardExperience);
    RewardsBuilder& AddSpellCardLevel(const std::string& cardName, int cardLevel);
    RewardsBuilder& AddNewSpellCardWithLevel(const std::string& cardName, int cardLevel);
    RewardsBuilder& AddGoldSpellCard(const std::string& cardName);
    // Throws for the skin of a spell.
    RewardsBuilder& AddSkin(protocol::cards::CardType cardType, const std::string& skinCardName, int skinNumber);
    // Picks the reward for each card by its type and by whether it is new.
    RewardsBuilder& AddBattleResultCards(const protocol::List<protocol::adventure::BattleResultCard>& cards);

    RewardsBuilder& AddAmplification(const protocol::shop::AmplificationInfo* amplificationInfo,
                                     AmplificationReward::AmplificationSource source, int ampDurationInHours);
    RewardsBuilder& AddArtifact(const protocol::quest::ArtifactInfo* artifactInfo);
    // The three id lists each become one bundle per call; bundles from separate calls are not
    // merged.
    RewardsBuilder& AddAvatars(std::vector<int> avatarIds);
    RewardsBuilder& AddAvatarFrames(std::vector<int> avatarFrameIds);
    RewardsBuilder& AddCardBacks(std::vector<int> cardBackIds);

    // The way in for a reward built elsewhere. Throws on null, and the reward's kind needs a place
    // in the showing order.
    RewardsBuilder& AddReward(std::shared_ptr<IReward> reward);
    // Keeps a condition inside a chain; the builder comes back whether or not the action ran.
    RewardsBuilder& When(bool when, const std::function<void()>& action);
    RewardsBuilder& WhenCardNameIsValid(const std::string& cardName, const std::function<void()>& action);

    // Levels and experience merged into bundles, and all in the order of showing.
    RewardList Build() const;

private:
    // This template and AddIds are defined in the .cpp file, so they can be used only there.
    template <class Reward, class... Details>
    RewardsBuilder& AddCard(const std::string& cardName, Details... details);
    template <class Bundle>
    RewardsBuilder& AddIds(std::vector<int> ids);
    void AddBattleResultCard(const protocol::adventure::BattleResultCard& card);

    // In the order of adding, not yet merged, and without nulls.
    RewardList _rewards;
};

}  // namespace mg::game
