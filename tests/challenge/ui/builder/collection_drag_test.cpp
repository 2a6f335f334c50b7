/*
 * Checks which cards of the builder's collection can be dragged out and in which direction. A
 * small data source feeds three cards to a scrolling list; the test then presses, pulls and
 * releases a cell with a simulated pointer and reads whether its drag became active.
 */
#include <gtest/gtest.h>

#include "challenge/net/data/challenge_card_data.hpp"
#include "challenge/ui/cards/challenge_card_lists.hpp"
#include "ui/kit/gestures/drag_and_drop.hpp"
#include "ui/kit/kit_fixture.hpp"

namespace mg::challenge {
namespace {

// Feeds the list a fixed set of cards and wraps each in the provider that the list's items are
// made of.
class Cards : public ui::IScrollItemsDataSource<CollectionChallengeCardDataProvider, ChallengeCardDataPtr> {
public:
    explicit Cards(std::vector<ChallengeCardDataPtr> cards) : _cards(std::move(cards)) {}
    std::vector<ChallengeCardDataPtr> FetchNewItemsDataList() override { return _cards; }
    std::shared_ptr<CollectionChallengeCardDataProvider> CreateItem(const ChallengeCardDataPtr& card) override {
        return std::make_shared<CollectionChallengeCardDataProvider>(card);
    }

private:
    std::vector<ChallengeCardDataPtr> _cards;
};

// Health 0 makes a fallen card and owned false a locked one. IsHumanOwned is set on all of them,
// so it cannot be what decides a row.
ChallengeCardDataPtr Unit(std::string name, int health, bool owned) {
    auto card = std::make_shared<ChallengeCardData>(std::move(name), CardType::UNIT);
    card->Health = health;
    card->MaxHealth = 6;
    card->IsUnlocked = owned;
    card->IsHumanOwned = true;
    return card;
}

// The builder's unit list: a living card, a fallen one and one the player does not own.
class CollectionDrag : public ui::KitTest {
protected:
    // The order here gives the indexes used in the table: 0 Knight, 1 Golem, 2 Wisp. The steps let
    // the cells appear before they are looked up.
    CollectionDrag() {
        list.Get<ChallengeCollectionCardsList>().Construct(
            std::make_shared<Cards>(
                std::vector{Unit("Knight", 6, true), Unit("Golem", 0, true), Unit("Wisp", 6, false)}),
            {}, {});
        Step(2);
    }

    // Whether pulling the card by so many pixels of the window makes it a drag.
    bool Starts(int index, Vec2 pull) {
        SceneObject& cell = *list.FindChild("Cells")->Children()[std::size_t(index)];
        const Vec2 from = driver.Aim(cell.Path());
        driver.Press(from);
        driver.Move(from + pull);
        // Read before the release, which ends the drag.
        const bool started = cell.Get<ui::DragAndDrop>().IsDragActivated();
        driver.Release();
        return started;
    }

    SceneObject& list = Spawn(R"(
        <Use template="kit/widgets/recycling_list" size="520 800" cellSize="216 280" spacing="16" lanes="0"
             cellTemplate="challenge/cards/collection_unit_cell">
          <ChallengeCollectionCardsList scrollList="."/>
        </Use>)");
};

TEST_F(CollectionDrag, ALivingOwnedCardLeavesTheListOnlyWhenPulledToTheRight) {
    // A pull must go right at least as far as it goes up or down: (60, 60) still starts a drag and
    // (60, 61) does not. Cards 1 and 2 fail on the very pull that works for card 0.
    const struct {
        int card;
        Vec2 pull;
        bool starts;
    } pulls[] = {
        {0, {60, 0}, true},  {0, {60, -60}, true}, {0, {60, 60}, true}, {0, {60, 61}, false},
        {0, {0, 60}, false}, {0, {-60, 0}, false}, {1, {60, 0}, false}, {2, {60, 0}, false},
    };
    for (const auto& each : pulls) {
        EXPECT_EQ(Starts(each.card, each.pull), each.starts)
            << "card " << each.card << " pulled by " << each.pull.x << ", " << each.pull.y;
    }
}

}  // namespace
}  // namespace mg::challenge
