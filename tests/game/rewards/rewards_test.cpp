/*
 * Checks how single awards turn into the list of rewards that is shown. The builder gathers parts,
 * drops the empty ones, merges cards of one kind into a bundle and orders the list by kind and not
 * by call. The creators turn server responses into such lists, so the later tests feed them
 * responses and look at the types and amounts that come out.
 */
#include <gtest/gtest.h>

#include "game/rewards/rewards_builder.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "protocol/account/action.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/adventure.hpp"
#include "support/game_test.hpp"

namespace mg::game {
namespace {

std::vector<RewardType> Types(const RewardList& rewards) {
    std::vector<RewardType> types;
    for (const auto& reward : rewards) types.push_back(reward->Type());
    return types;
}

// The items take the player's profile, which lives in the game's world.
class Rewards : public GameTest {};

template <class T>
const T& As(const std::shared_ptr<IReward>& reward) {
    // The cast to a reference throws on a wrong type, so a mismatch fails the test instead of
    // giving a null pointer.
    return dynamic_cast<const T&>(*reward);
}

TEST_F(Rewards, EmptyPartsAreDroppedAndLikeCardsMergeIntoOneBundleInRankOrder) {
    using enum RewardType;
    // The first four calls add nothing: a negative amount, avatar numbers that are not positive,
    // an empty card name and a null artifact.
    const auto rewards = RewardsBuilder()
                             .AddAccountReward({.gold = -5})
                             .AddAvatars({0, -3})
                             .AddUnitCardExperience("", 4)
                             .AddArtifact(nullptr)
                             .AddUnitCardExperience("Golem", 10)
                             .AddUnitCardExperience("Capling", 5)
                             .AddHeroCardLevel("Warden", 3)
                             .AddUnitCardExperience("Golem", 7)
                             .AddUnitCardExperience("golem", 1)
                             .AddHeroCardLevel("Warden", 5)
                             .AddAvatars({5, 0, 7})
                             .AddAccountReward({.silver = 40, .canDoubleSilver = true})
                             .Build();
    // The account reward leads although its silver was added last.
    EXPECT_EQ(Types(rewards), (std::vector{Account, HeroNewLevelBundle, AvatarBundle, UnitExperienceBundle}));
    EXPECT_TRUE(As<AccountReward>(rewards[0]).CanDoubleSilver);
    // The two levels for Warden become one entry with 5; levels are not added up as experience is.
    EXPECT_EQ(As<HeroNewLevelRewardBundle>(rewards[1]).Entries.at(0).Level, 5);
    // The zero between 5 and 7 is dropped without losing its neighbours.
    EXPECT_EQ(As<AvatarRewardBundle>(rewards[2]).Entries, (std::vector{5, 7}));

    std::vector<std::pair<std::string, int>> units;
    for (const auto& unit : As<UnitExperienceRewardBundle>(rewards[3]).Entries)
        units.emplace_back(unit.CardName, unit.Experience);
    // Golem's 10 and 7 add up to 17, while "golem" stays apart because names are matched with
    // their case.
    EXPECT_EQ(units, (std::vector<std::pair<std::string, int>>{{"Golem", 17}, {"Capling", 5}, {"golem", 1}}));
}

TEST_F(Rewards, SilverCanBeDoubledOnlyWhenThereIsSomeAndBuildingTwiceGivesTheSameItems) {
    RewardsBuilder builder;
    builder.AddAccountReward({.gold = 10, .canDoubleSilver = true}).AddSpellCardLevel("Fireball", 2);
    const auto first = builder.Build(), second = builder.Build();
    // The request to double is ignored, since this reward has gold but no silver.
    EXPECT_FALSE(As<AccountReward>(first[0]).CanDoubleSilver);
    ASSERT_EQ(first.size(), 2u);
    // Shared pointers compare by address, so the second build must hand out the very same object
    // and not an equal one.
    EXPECT_EQ(first[0], second[0]);
    EXPECT_EQ(As<SpellCardNewLevelRewardBundle>(first[1]).Entries.at(0).CardName, "Fireball");
}

TEST_F(Rewards, ANewUnitThatTheCollectionDoesNotKnowComesAtLevelOne) {
    const auto rewards = RewardsBuilder().AddNewUnitCardWithExperience("Stranger", 12).Build();
    ASSERT_EQ(rewards.size(), 1u);
    // With no record in the collection to take a level from, the level falls back to 1 and the
    // experience is kept.
    EXPECT_EQ(As<NewUnitReward>(rewards[0]).Level, 1);
    EXPECT_EQ(As<NewUnitReward>(rewards[0]).ExperiencePoints, 12);
}

// The responses are left at their defaults, so no award is set, and the list must be empty rather
// than hold an empty reward.
TEST_F(Rewards, AnAwardThatIsNotThereGivesNothing) {
    EXPECT_TRUE(RewardsCreators::CreateRewardsList(protocol::shop::BuySafeResponse{}).empty());
    EXPECT_TRUE(RewardsCreators::CreateRewardsList(protocol::shop::OpenAdvertisimentSafeResponse{}).empty());
    EXPECT_TRUE(RewardsCreators::CreateRewardsList(protocol::action::UserLoginAwardPickupResponse{}).empty());
}

TEST_F(Rewards, VideoMoneyGoesToTheCurrencyItNamesGemsIncluded) {
    const struct {
        const char* moneyName;
        // Name and expected amounts: "coins" means silver, and the names are matched whatever
        // their case.
        std::int64_t gold, silver, gem;
    } cases[] = {{"GOLD", 25, 0, 0}, {"coins", 0, 25, 0}, {"Gem", 0, 0, 25}};
    for (const auto& [moneyName, gold, silver, gem] : cases) {
        protocol::action::CollectAdsViewingAwardResponse response;
        response.award = 25;
        response.moneyName = moneyName;
        const auto rewards = RewardsCreators::CreateRewardsList(response);
        ASSERT_EQ(rewards.size(), 1u) << moneyName;
        const auto& account = As<AccountReward>(rewards[0]);
        // All three amounts are compared, so an award that also reached a second currency would
        // fail.
        EXPECT_EQ(std::tuple(account.GoldReward, account.SilverReward, account.GemReward),
                  std::tuple(gold, silver, gem))
            << moneyName;
    }
}

TEST_F(Rewards, ABattleResultGivesDoublableSilverAndItsCards) {
    protocol::adventure::BattleResultNotify result;
    result.silverAward = 50;
    auto& unit = result.cards.emplace_back();
    unit.type = protocol::adventure::CardType::UNIT;
    unit.cardName = "Golem";
    unit.expOrLevel = 9;
    auto& again = result.cards.emplace_back();
    again = unit;
    const auto rewards = RewardsCreators::CreateRewardsList(result);
    using enum RewardType;
    ASSERT_EQ(Types(rewards), (std::vector{Account, UnitExperienceBundle}));
    EXPECT_EQ(As<AccountReward>(rewards[0]).SilverReward, 50);
    // The result sets no flag for doubling; the silver of a battle gets it from the creator.
    EXPECT_TRUE(As<AccountReward>(rewards[0]).CanDoubleSilver);
    EXPECT_EQ(As<UnitExperienceRewardBundle>(rewards[1]).Entries.at(0).Experience, 18);
}

}  // namespace
}  // namespace mg::game
