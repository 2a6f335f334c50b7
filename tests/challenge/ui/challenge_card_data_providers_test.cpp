/*
 * Checks the small objects that stand between a card record and its view: one carries selection
 * and a one-time mark, the other shares the record and compares cards.
 */
#include "challenge/ui/providers/challenge_card_data_providers.hpp"

#include <gmock/gmock.h>

namespace mg::challenge {
namespace {

TEST(SelectableCard, EverySelectionIsToldAndTheAppliedMarkShowsOnce) {
    SelectableChallengeCardDataProvider provider(std::make_shared<ChallengeCardData>("Knight", CardType::UNIT));
    std::vector<bool> told;
    std::vector<Subscription> listening;
    listening.push_back(provider.OnSelectedChanged.Subscribe(
        [&](SelectableChallengeCardDataProvider& changed) { told.push_back(changed.IsSelected()); }));
    // From unselected, the toggle tells true, setting true again still tells true, and the last
    // toggle tells false. A listener must therefore expect repeats.
    provider.ToggleSelected();
    provider.ChangeSelected(true);
    provider.ToggleSelected();
    EXPECT_EQ(told, (std::vector{true, true, false}));

    EXPECT_FALSE(provider.ActionAppliedTrigger().Check());
    // Marking twice before a check still gives one true, since Check uses the trigger up.
    // IsActionApplied is the lasting answer.
    provider.MarkActionApplied();
    provider.MarkActionApplied();
    EXPECT_TRUE(provider.IsActionApplied());
    EXPECT_TRUE(provider.ActionAppliedTrigger().Check());
    EXPECT_FALSE(provider.ActionAppliedTrigger().Check());
}

TEST(CardProviders, ShareTheRecordAndMatchACardByTypeAndExactName) {
    const auto knight = std::make_shared<ChallengeCardData>("Knight", CardType::UNIT);
    CollectionChallengeCardDataProvider provider(knight);
    // The health is changed after the provider was made and is still seen through it, because both
    // hold the same record.
    knight->Health = 3;
    EXPECT_EQ(provider.Data()->Health, 3);
    EXPECT_FALSE(provider.InDeck());
    EXPECT_EQ(provider.SortingWeight(), 0);
    EXPECT_TRUE(provider.IsSameCard(ChallengeCardData("Knight", CardType::UNIT)));
    EXPECT_FALSE(provider.IsSameCard(ChallengeCardData("knight", CardType::UNIT)));
    EXPECT_FALSE(provider.IsSameCard(ChallengeCardData("Knight", CardType::SPELL)));
}

}  // namespace
}  // namespace mg::challenge
