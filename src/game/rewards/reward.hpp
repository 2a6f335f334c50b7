// What the player is given, as small unchanging records that the safe window shows one after another.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "protocol/cards/shop_fwd.hpp"
#include "protocol/modes/quest_fwd.hpp"

namespace mg::account {
class UserInfo;
}

namespace mg::game {

// A kind also fixes when the reward is shown: Fitness in rewards_builder.cpp looks it up in
// RewardTypeSortingOrder and throws for one that isn't there. A new kind therefore needs a place
// in that order too. HeroNewLevel, UnitExperience and SpellCardNewLevel have none, because Build
// replaces them with their bundles before it sorts.
enum class RewardType {
    Deprecated,
    Account,
    NewHero,
    HeroSkin,
    HeroNewLevel,
    HeroNewLevelBundle,
    NewUnit,
    UnitSkin,
    UnitExperience,
    UnitExperienceBundle,
    NewSpellCard,
    GoldSpellCard,
    SpellCardNewLevel,
    SpellCardNewLevelBundle,
    CardBackBundle,
    Amplification,
    Artifact,
    AvatarBundle,
    AvatarFrameBundle,
};

// Lists hold rewards through this base, so code that needs the details asks Type() or casts down
// to the class.
class IReward {
public:
    virtual ~IReward() = default;
    virtual RewardType Type() const = 0;
};

using RewardList = std::vector<std::shared_ptr<IReward>>;

class IDismissableReward : public IReward {
public:
    // What has to happen whether the reward was watched or skipped.
    virtual void Dismiss() = 0;
};

// A kind of reward that has a class to itself.
template <RewardType Kind, class Base = IReward>
struct RewardOfType : Base {
    // The kind without an object at hand: RewardView returns it as its own reward type, and
    // PackRewardsToBundle compares against it.
    static constexpr RewardType kType = Kind;

    using Base::Base;
    // Final, so that a class derived from this one cannot report a kind that differs from kType.
    RewardType Type() const final { return Kind; }
};

// All amounts start at 0, so a caller names just the ones it has. Designated initializers must
// follow the order of declaration, so moving a field here breaks the calls that name it together
// with its neighbours.
struct AccountAmounts {
    std::int64_t gold = 0;
    std::int64_t silver = 0;
    std::int64_t gem = 0;
    std::int64_t experience = 0;
    int energy = 0;
    int bpWinPoints = 0;
    std::string title{};  // localized already
    bool canDoubleSilver = false;
    std::int64_t challengeCoins = 0;
};

class AccountReward : public RewardOfType<RewardType::Account, IDismissableReward> {
public:
    explicit AccountReward(const AccountAmounts& amounts);

    // Marks the player's level and experience as shown.
    void Dismiss() override;

    const std::string Title;
    // The amounts are fixed once the reward is built, so two account rewards are never added up
    // later; whoever wants one sum must add before building, as the battle pass creator does.
    const std::int64_t GoldReward, SilverReward, GemReward, CoinsReward, Experience, BattlePassWinPoints;
    const int Energy;
    const bool CanDoubleSilver;

private:
    // Shared ownership: a user record held here lives at least as long as the reward does.
    std::shared_ptr<account::UserInfo> _userInfo;
};

// Leaves Type() open, so it cannot be created by itself. RewardOfType takes it as Base and
// inherits this constructor, which is how a kind with nothing but a card name, such as
// GoldSpellCardReward, needs no code of its own.
struct CardRewardBase : IReward {
    explicit CardRewardBase(std::string cardName) : CardName(std::move(cardName)) {}

    // Also the key by which the builder merges rewards, compared exactly.
    const std::string CardName;  // as the server spells it
};

// Each Kind makes a separate class, so a dynamic_cast tells a hero's new level from a spell's
// although both hold the same fields.
template <RewardType Kind>
struct CardLevelReward : RewardOfType<Kind, CardRewardBase> {
    CardLevelReward(std::string cardName, int level)
        : RewardOfType<Kind, CardRewardBase>(std::move(cardName)), Level(level) {}

    // Being const, it makes the record copyable but not assignable; code that wants to replace one
    // in place has to build it anew, as MergeSameRewards does.
    const int Level;
};

using NewHeroReward = CardLevelReward<RewardType::NewHero>;
using HeroNewLevelReward = CardLevelReward<RewardType::HeroNewLevel>;
using NewSpellCardReward = CardLevelReward<RewardType::NewSpellCard>;
using SpellCardNewLevelReward = CardLevelReward<RewardType::SpellCardNewLevel>;
using GoldSpellCardReward = RewardOfType<RewardType::GoldSpellCard, CardRewardBase>;

// Keeps the kind NewUnit from its base and is not merged by the builder: two of them for one card
// stay two rewards.
struct NewUnitReward : CardLevelReward<RewardType::NewUnit> {
    NewUnitReward(std::string cardName, int level, int experiencePoints)
        : CardLevelReward(std::move(cardName), level), ExperiencePoints(experiencePoints) {}

    const int ExperiencePoints;
};

struct UnitExperienceReward : RewardOfType<RewardType::UnitExperience, CardRewardBase> {
    UnitExperienceReward(std::string cardName, int experience)
        : RewardOfType(std::move(cardName)), Experience(experience) {}

    // Points gained, not a total, so two rewards for one card can be added up.
    const int Experience;
};

// One class for two kinds, so the kind is a value given at run time and there is no kType.
// Templates that read T::kType, such as RewardView, cannot be used with it.
class SkinCardReward : public CardRewardBase {
public:
    // HeroSkin or UnitSkin.
    SkinCardReward(RewardType type, std::string cardName, int skinNumber)
        : CardRewardBase(std::move(cardName)), SkinNumber(skinNumber), _type(type) {}

    RewardType Type() const override { return _type; }

    const int SkinNumber;

private:
    RewardType _type;
};

struct AmplificationReward : RewardOfType<RewardType::Amplification> {
    enum class AmplificationSource { DailyMissionsComplete, ReturnUserBonus };

    AmplificationReward(const protocol::shop::AmplificationInfo& info, AmplificationSource source, int durationInHours);

    // A shared_ptr may point to a type that is only declared, so the full definition is needed
    // just where the record is built or read.
    const std::shared_ptr<const protocol::shop::AmplificationInfo> AmplificationInfo;
    const AmplificationSource Source;
    const int AmpDurationInHours;
};

struct ArtifactReward : RewardOfType<RewardType::Artifact> {
    explicit ArtifactReward(const protocol::quest::ArtifactInfo& info);

    const std::shared_ptr<const protocol::quest::ArtifactInfo> ArtifactInfo;
};

// Like rewards that are shown side by side: at least one, and at most one for each card.
template <RewardType Kind, class Entry>
struct RewardBundle : RewardOfType<Kind> {
    // Takes the entries as they are and checks nothing. The builder keeps bundles from being
    // empty: PackRewardsToBundle and AddIds both return before they would make one without
    // entries.
    explicit RewardBundle(std::vector<Entry> entries) : Entries(std::move(entries)) {}

    const std::vector<Entry> Entries;
};

using HeroNewLevelRewardBundle = RewardBundle<RewardType::HeroNewLevelBundle, HeroNewLevelReward>;
using UnitExperienceRewardBundle = RewardBundle<RewardType::UnitExperienceBundle, UnitExperienceReward>;
using SpellCardNewLevelRewardBundle = RewardBundle<RewardType::SpellCardNewLevelBundle, SpellCardNewLevelReward>;
// These hold ids.
using AvatarRewardBundle = RewardBundle<RewardType::AvatarBundle, int>;
using AvatarFrameRewardBundle = RewardBundle<RewardType::AvatarFrameBundle, int>;
using CardBackRewardBundle = RewardBundle<RewardType::CardBackBundle, int>;

}  // namespace mg::game
