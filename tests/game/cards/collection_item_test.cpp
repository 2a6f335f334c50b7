/*
 * Takes one collection item through its uses: filled from a card alone, filled with drag data,
 * long tapped, released, given a card the player lacks, and cleared. The item is the same
 * throughout, so each Init has to replace what the previous one left.
 */
#include "game/card_views/collection_item.hpp"

#include "account/account_test.hpp"
#include "game/cards/cards_manager.hpp"

namespace mg::game {
namespace {

class CollectionItems : public account::AccountTest {
protected:
    CollectionItems() { Enter(); }

    static CardsManager& Manager() { return CardsManager::Current(); }
};

TEST_F(CollectionItems, AnItemDrawsItsCardAndMayBeDraggedOnlyWhenItsDataAllowsIt) {
    auto& item = Spawn(R"(<Use template="cards/constructor/unit_item"/>)").Get<UnitCollectionItem>();
    const UnitCardPtr railGun = Manager().GetUnitCardInfo("RailGun");
    item.Init(CardRecord(railGun));
    EXPECT_EQ(item.Name(), "RailGun");
    EXPECT_FALSE(item.CanStartDrag());
    EXPECT_TRUE(item.Object().FindChild("NewGlow")->ActiveInHierarchy());

    int asked = 0;
    std::optional<Vec2> liftedAt;
    // The checker counts its calls and refuses, so the long tap must ask once and lift nothing.
    auto data = std::make_shared<CollectionItem::ItemData>(CollectionItem::ItemData{
        .CardName = "RailGun",
        .Data = railGun,
        .DragModeAvailabilityChecker = [&] { return ++asked, false; },
        .OnLongTap = [&](Vec2 at) { liftedAt = at; },
        .IsDraggable = true,
    });
    item.Init(data);
    item.OnLongTap();
    EXPECT_EQ(asked, 1);
    EXPECT_FALSE(item.IsDragModeActivated());
    EXPECT_FALSE(liftedAt);

    // The item shares this data, so the change reaches it without another Init. With no checker
    // nothing forbids the drag.
    data->DragModeAvailabilityChecker = {};
    item.OnLongTap();
    EXPECT_EQ(liftedAt, item.Object().WorldPosition());
    EXPECT_EQ(item.Object().scale, Vec2(1.1f));
    item.OnPointerUp({});
    EXPECT_EQ(item.Object().scale, Vec2(1));

    const auto unowned =
        std::ranges::find_if(Manager().UnitCards(), [](const auto& unit) { return !unit->isUserOwned; });
    // Stops the test here if every card is owned, as the next line dereferences the iterator.
    ASSERT_NE(unowned, Manager().UnitCards().end());
    item.Init(CardRecord(*unowned));
    EXPECT_TRUE(item.IsLocked());
    EXPECT_FALSE(item.Object().FindChild("Level")->Active());
    item.Clear();
    EXPECT_FALSE(item.IsLocked());
    EXPECT_FALSE(item.Object().FindChild("NewGlow")->ActiveInHierarchy());
}

}  // namespace
}  // namespace mg::game
