/*
 * Collects rewards through chained calls and turns them into the list that is shown. The Add
 * methods drop empty input and pass what is left to AddReward, which appends it to one list in the
 * order of the calls. Build works on a copy of that list: it merges hero levels, unit experience
 * and spell levels by card, puts each of the three groups into a bundle, and sorts the result by
 * kind. The builder itself stays as it was, so it can take more rewards and be built again.
 */
#include "game/rewards/rewards_builder.hpp"

#include <algorithm>
#include <stdexcept>

#include "engine/device/log.hpp"
#include "game/cards/cards_manager.hpp"
#include "protocol/modes/adventure.hpp"

namespace mg::game {
namespace {

namespace RewardsMerging {

// A level is the one reached, not a step, so the higher wins: levels 3 and 5 for one card give 5.
// The shared Kind keeps hero and spell levels from being mixed.
template <RewardType Kind>
CardLevelReward<Kind> RewardsMergeFunc(const CardLevelReward<Kind>& a, const CardLevelReward<Kind>& b) {
    return {a.CardName, std::max(a.Level, b.Level)};
}

// Experience is a gain, so it is summed: 30 and 20 for one card give 50.
UnitExperienceReward RewardsMergeFunc(const UnitExperienceReward& a, const UnitExperienceReward& b) {
    return {a.CardName, a.Experience + b.Experience};
}

// One for each card, in the order in which the cards first come.
template <class Reward>
std::vector<Reward> MergeSameRewards(const RewardList& rewards) {
    // The rewards have const fields and cannot be assigned. The optional gets round this: emplace
    // destroys the old reward and builds the merged one in its place.
    std::vector<std::optional<Reward>> groups;
    for (const auto& item : rewards) {
        // Rewards of other classes are passed over, so the whole mixed list can be given.
        const auto* reward = dynamic_cast<const Reward*>(item.get());
        if (!reward) continue;
        const auto group = std::ranges::find(groups, reward->CardName, [](auto& merged) { return merged->CardName; });
        // The first reward for a card opens a group, and a later one is merged into it. Experience
        // of 10 for A, 5 for B and 7 for A gives A 17, then B 5. The merged value is complete
        // before emplace destroys the reward it was made from.
        group == groups.end() ? void(groups.emplace_back(*reward))
                              : void(group->emplace(RewardsMergeFunc(**group, *reward)));
    }
    std::vector<Reward> merged;
    for (const auto& group : groups) merged.push_back(*group);
    return merged;
}

// Replaces the single rewards of one kind with one bundle, even if there is only one of them. The
// bundle is put at the end of the list; its proper place comes from the sort in Build.
template <class Reward, class Bundle>
void PackRewardsToBundle(RewardList& rewards) {
    auto merged = MergeSameRewards<Reward>(rewards);
    // Without this, a list with no such reward would get an empty bundle.
    if (merged.empty()) return;
    // Must follow the merge, which reads these rewards. Merging picks them by class and this line
    // by kind; the two agree because each of the merged kinds has a class to itself.
    std::erase_if(rewards, [](const auto& reward) { return reward->Type() == Reward::kType; });
    rewards.push_back(std::make_shared<Bundle>(std::move(merged)));
}

}  // namespace RewardsMerging

namespace RewardsSorting {

using enum RewardType;
// Position is rank: what stands earlier is shown earlier. Deprecated and the three kinds that
// Build packs into bundles are left out on purpose of the lookup below, which throws for them.
constexpr RewardType RewardTypeSortingOrder[] = {Account,
                                                 Artifact,
                                                 Amplification,
                                                 NewHero,
                                                 HeroNewLevelBundle,
                                                 NewUnit,
                                                 NewSpellCard,
                                                 UnitSkin,
                                                 HeroSkin,
                                                 GoldSpellCard,
                                                 AvatarBundle,
                                                 AvatarFrameBundle,
                                                 CardBackBundle,
                                                 UnitExperienceBundle,
                                                 SpellCardNewLevelBundle};

// Gives the index in the order above, such as 0 for Account and 3 for NewHero, so smaller comes
// first.
std::ptrdiff_t Fitness(const std::shared_ptr<IReward>& reward) {
    const auto* rank = std::ranges::find(RewardTypeSortingOrder, reward->Type());
    if (rank == std::end(RewardTypeSortingOrder)) {
        throw std::invalid_argument(fmt::format("A reward of type {} cannot be shown", int(reward->Type())));
    }
    return rank - RewardTypeSortingOrder;
}

}  // namespace RewardsSorting
}  // namespace

// The details go to the reward's constructor after the card name. Capturing by reference is fine
// because the action runs before this call returns.
template <class Reward, class... Details>
RewardsBuilder& RewardsBuilder::AddCard(const std::string& cardName, Details... details) {
    return WhenCardNameIsValid(cardName, [&] { AddReward(std::make_shared<Reward>(cardName, details...)); });
}

template <class Bundle>
RewardsBuilder& RewardsBuilder::AddIds(std::vector<int> ids) {
    // An id of 0 or less stands for no award, so callers may pass such fields on unchecked: {0,
    // 12, 0} becomes {12}, and {0} adds no reward. Order and duplicates stay as given.
    std::erase_if(ids, [](int id) { return id <= 0; });
    return ids.empty() ? *this : AddReward(std::make_shared<Bundle>(std::move(ids)));
}

RewardsBuilder& RewardsBuilder::AddAccountReward(const AccountAmounts& amounts) {
    // One amount above 0 is enough to keep the reward. The title and canDoubleSilver are not
    // looked at, so a title with no amounts adds nothing. The type is spelled out because int and
    // 64-bit amounts are mixed.
    const auto largest = std::max<std::int64_t>({amounts.gold, amounts.silver, amounts.gem, amounts.experience,
                                                 amounts.energy, amounts.bpWinPoints, amounts.challengeCoins});
    return largest > 0 ? AddReward(std::make_shared<AccountReward>(amounts)) : *this;
}

RewardsBuilder& RewardsBuilder::AddHeroCardLevel(const std::string& cardName, int cardLevel) {
    return AddCard<HeroNewLevelReward>(cardName, cardLevel);
}

RewardsBuilder& RewardsBuilder::AddNewHeroCardWithLevel(const std::string& cardName, int cardLevel) {
    return AddCard<NewHeroReward>(cardName, cardLevel);
}

RewardsBuilder& RewardsBuilder::AddUnitCardExperience(const std::string& cardName, int cardExperience) {
    return AddCard<UnitExperienceReward>(cardName, cardExperience);
}

RewardsBuilder& RewardsBuilder::AddUnitCardsExperience(const std::vector<std::string>& cardNames, int cardExperience) {
    // Each card gets the full amount, not a share: A and B with 20 give 20 to A and 20 to B. An
    // empty name in the list is skipped without stopping the others.
    for (const auto& cardName : cardNames) AddUnitCardExperience(cardName, cardExperience);
    return *this;
}

RewardsBuilder& RewardsBuilder::AddNewUnitCardWithExperience(const std::string& cardName, int cardExperience) {
    // AddCard tests the name again, but testing it here first spares the lookup and the warning
    // when there is no new unit at all.
    return WhenCardNameIsValid(cardName, [&] {
        const auto* collection = app::AllServices::Find<game::CardsManager>();
        // If the service or the card is missing, the reward is still given, at level 1.
        const auto info = collection ? collection->GetUnitCardInfo(cardName) : nullptr;
        if (!info) LogWarning("The awarded unit {} is not in the collection", cardName);
        AddNewUnitCard(cardName, info ? info->level : 1, cardExperience);
    });
}

RewardsBuilder& RewardsBuilder::AddNewUnitCard(const std::string& cardName, int cardLevel, int cardExperience) {
    return AddCard<NewUnitReward>(cardName, cardLevel, cardExperience);
}

RewardsBuilder& RewardsBuilder::AddSpellCardLevel(const std::string& cardName, int cardLevel) {
    return AddCard<SpellCardNewLevelReward>(cardName, cardLevel);
}

RewardsBuilder& RewardsBuilder::AddNewSpellCardWithLevel(const std::string& cardName, int cardLevel) {
    return AddCard<NewSpellCardReward>(cardName, cardLevel);
}

RewardsBuilder& RewardsBuilder::AddGoldSpellCard(const std::string& cardName) {
    return AddCard<GoldSpellCardReward>(cardName);
}

RewardsBuilder& RewardsBuilder::AddSkin(game::CardType cardType, const std::string& skinCardName, int skinNumber) {
    return WhenCardNameIsValid(skinCardName, [&] {
        const bool isHero = cardType == game::CardType::HERO;
        // Stands inside the action, so the card type matters only when there is a name: an empty
        // name adds nothing whatever the type.
        if (!isHero && cardType != game::CardType::UNIT) throw std::out_of_range("Only heroes and units have skins");
        AddReward(std::make_shared<SkinCardReward>(isHero ? RewardType::HeroSkin : RewardType::UnitSkin, skinCardName,
                                                   skinNumber));
    });
}

RewardsBuilder& RewardsBuilder::AddBattleResultCards(
    const protocol::List<protocol::adventure::BattleResultCard>& cards) {
    for (const auto& card : cards) AddBattleResultCard(card);
    return *this;
}

// The one number means two things: the level for heroes and spells, the experience for units. A
// new unit with 40 thus gets 40 experience, and its level comes from the collection. A card of
// another type adds nothing.
void RewardsBuilder::AddBattleResultCard(const protocol::adventure::BattleResultCard& card) {
    using enum protocol::adventure::CardType;
    const std::string& name = card.cardName;
    const int value = card.expOrLevel;
    if (card.type == HERO) card.isNewCard ? AddNewHeroCardWithLevel(name, value) : AddHeroCardLevel(name, value);
    if (card.type == UNIT)
        card.isNewCard ? AddNewUnitCardWithExperience(name, value) : AddUnitCardExperience(name, value);
    if (card.type == SPELL) card.isNewCard ? AddNewSpellCardWithLevel(name, value) : AddSpellCardLevel(name, value);
}

RewardsBuilder& RewardsBuilder::AddAmplification(const protocol::shop::AmplificationInfo* amplificationInfo,
                                                 AmplificationReward::AmplificationSource source,
                                                 int ampDurationInHours) {
    // Null means that there is no such award and is skipped, unlike a null reward in AddReward,
    // which throws.
    if (!amplificationInfo) return *this;
    return AddReward(std::make_shared<AmplificationReward>(*amplificationInfo, source, ampDurationInHours));
}

RewardsBuilder& RewardsBuilder::AddArtifact(const protocol::quest::ArtifactInfo* artifactInfo) {
    return artifactInfo ? AddReward(std::make_shared<ArtifactReward>(*artifactInfo)) : *this;
}

RewardsBuilder& RewardsBuilder::AddAvatars(std::vector<int> avatarIds) {
    return AddIds<AvatarRewardBundle>(std::move(avatarIds));
}

RewardsBuilder& RewardsBuilder::AddAvatarFrames(std::vector<int> avatarFrameIds) {
    return AddIds<AvatarFrameRewardBundle>(std::move(avatarFrameIds));
}

RewardsBuilder& RewardsBuilder::AddCardBacks(std::vector<int> cardBackIds) {
    return AddIds<CardBackRewardBundle>(std::move(cardBackIds));
}

RewardsBuilder& RewardsBuilder::AddReward(std::shared_ptr<IReward> reward) {
    // Merging and sorting read through the pointers without a test, so a null is stopped here, at
    // the call that brought it.
    if (!reward) throw std::invalid_argument("A reward is missing");
    _rewards.push_back(std::move(reward));
    return *this;
}

// Runs the action at once or not at all and never stores it, so it may hold references to the
// caller's locals. An empty function is ignored.
RewardsBuilder& RewardsBuilder::When(bool when, const std::function<void()>& action) {
    if (when && action) action();
    return *this;
}

// Valid means only not empty; whether such a card exists is not checked.
RewardsBuilder& RewardsBuilder::WhenCardNameIsValid(const std::string& cardName, const std::function<void()>& action) {
    return When(!cardName.empty(), action);
}

// A hero level 2 for A, then gold, then level 3 for A come out as the account reward followed by a
// bundle with A at 3.
RewardList RewardsBuilder::Build() const {
    RewardList rewards = _rewards;
    RewardsMerging::PackRewardsToBundle<HeroNewLevelReward, HeroNewLevelRewardBundle>(rewards);
    RewardsMerging::PackRewardsToBundle<UnitExperienceReward, UnitExperienceRewardBundle>(rewards);
    RewardsMerging::PackRewardsToBundle<SpellCardNewLevelReward, SpellCardNewLevelRewardBundle>(rewards);
    // Runs after the packing, since single levels and experience have no rank. It is stable, so
    // rewards of one kind stay in the order in which they were added.
    std::ranges::stable_sort(rewards, {}, RewardsSorting::Fitness);
    return rewards;
}

}  // namespace mg::game
