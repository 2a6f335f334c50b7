/*
 * Checks the rules for what a drop, a tap or a direct change does to the deck's slots, by calling
 * their handlers without a pointer or a window. The fixture is itself the drag handler: Drop
 * stores an item, CreateDragData hands it to the drag source, and the target decides by the item's
 * type what to do. A card from the list is placed, while a handle to a slot moves or swaps that
 * slot's card. The modifier is set up over the same slots and reads the finished deck from them.
 */
#include <gtest/gtest.h>

#include "challenge/net/data/challenge_card_data.hpp"
#include "challenge/ui/builder/deck_slots.hpp"
#include "challenge/ui/builder/deck_slots_modifier.hpp"
#include "challenge/ui/providers/challenge_card_data_providers.hpp"
#include "ui/kit/gestures/drag_and_drop.hpp"
#include "ui/kit/kit_fixture.hpp"

namespace mg::challenge {
namespace {

using protocol::challenge::ChallengeCard;

// Sets no place on the card, so the places in a built deck can come from the slots alone.
ChallengeCardDataPtr Card(std::string name, CardType type) {
    auto card = std::make_shared<ChallengeCardData>(std::move(name), type);
    card->Health = 5;
    card->IsUnlocked = true;
    card->IsHumanOwned = true;
    return card;
}

// The player's rows: a hero slot, three unit slots and two spell slots, with ids as on the window, an eraser, and a
// stand-in for whatever a drag comes from.
class DeckSlots : public ui::KitTest, public ui::IDragAndDropHandler {
public:
    // The slots are passed in row order, which is also the order in which BuildUserDeck lists
    // their cards.
    DeckSlots() {
        modifier.Init(&hero, {&unit1, &unit2, &unit3}, {&spell1, &spell2});
        source.SetDragHandler(this);
    }

    // Drags whatever the item is from the stand-in onto the target and lets go there.
    void Drop(std::any item, IDropHandler& target) {
        // The item is stored before the drag begins, because CreateDragData hands out whatever is
        // stored when it is called. The target's OnDrop runs before the source's OnEndDrag, while
        // the drag is still on.
        _item = std::move(item);
        source.OnBeginDrag({});
        source.OnDrag({.position = {100, 0}});
        target.OnDrop({.dragged = &source.Object()});
        source.OnEndDrag({.position = {100, 0}});
    }
    // Wraps the card in a provider, the form in which a card of the collection list travels.
    static std::any FromList(const ChallengeCardDataPtr& card) {
        return std::make_shared<CollectionChallengeCardDataProvider>(card);
    }
    template <class SlotT>
    static std::any FromSlot(SlotT& slot) {
        // The form in which a card dragged out of a slot travels; the target reaches the card
        // through the slot.
        return Handle<SlotT>(&slot);
    }

    // Names of the row's cards, "-" for an empty slot.
    static std::string Row(std::initializer_list<ChallengeCardSlot*> slots) {
        std::string row;
        for (const ChallengeCardSlot* slot : slots) {
            row += (row.empty() ? "" : " ") + (slot->HasData() ? slot->Data()->Name : std::string("-"));
        }
        return row;
    }
    std::string Units() const { return Row({&unit1, &unit2, &unit3}); }
    std::string Spells() const { return Row({&spell1, &spell2}); }

    // Returns a copy of the stored item, so the fixture keeps its own until the next Drop replaces
    // it.
    ui::DragData CreateDragData(SceneObject&) override { return {nullptr, _item, {}}; }
    void OnDragActivationRejected(ui::DragAndDrop&) override {}

    HeroSlot& hero = Spawn("<Object><challenge.HeroSlot id=\"1\"/></Object>").Get<HeroSlot>();
    UnitSlot& unit1 = Spawn("<Object><challenge.UnitSlot id=\"1\"/><DragAndDrop/></Object>").Get<UnitSlot>();
    UnitSlot& unit2 = Spawn("<Object><challenge.UnitSlot id=\"2\"/><DragAndDrop/></Object>").Get<UnitSlot>();
    // The third slot has the id 4, so that a place taken from the id can be told from one counted
    // by position.
    UnitSlot& unit3 = Spawn("<Object><challenge.UnitSlot id=\"4\"/><DragAndDrop/></Object>").Get<UnitSlot>();
    SpellSlot& spell1 = Spawn("<Object><challenge.SpellSlot id=\"1\"/><DragAndDrop/></Object>").Get<SpellSlot>();
    SpellSlot& spell2 = Spawn("<Object><challenge.SpellSlot id=\"2\"/><DragAndDrop/></Object>").Get<SpellSlot>();
    SlotEraser& eraser = Spawn("<Object><SlotEraser/></Object>").Get<SlotEraser>();
    ui::DragAndDrop& source = Spawn("<Object><DragAndDrop/></Object>").Get<ui::DragAndDrop>();
    DeckSlotsModifier modifier;

    ChallengeCardDataPtr knight = Card("Knight", CardType::UNIT);
    ChallengeCardDataPtr golem = Card("Golem", CardType::UNIT);
    ChallengeCardDataPtr cinder = Card("Cinder", CardType::SPELL);
    ChallengeCardDataPtr assassin = Card("assassin", CardType::HERO);

private:
    std::any _item;
};

// A card stands in the row once: knight dropped from the list onto slot 3 leaves slot 1 empty.
// Golem dropped from the list onto knight replaces it, and knight does not move elsewhere. Items
// that hold no unit change nothing.
TEST_F(DeckSlots, ADropOnAUnitSlotPlacesMovesReplacesOrSwapsAndIgnoresWhatIsNoUnit) {
    const struct {
        const char* what;
        std::function<void(DeckSlots&)> drop;
        const char* units;
    } cases[] = {
        {"a listed unit onto an empty slot", [](DeckSlots& t) { t.Drop(FromList(t.golem), t.unit2); },
         "Knight Golem -"},
        {"a listed unit that is in the row already", [](DeckSlots& t) { t.Drop(FromList(t.knight), t.unit3); },
         "- - Knight"},
        {"a listed unit onto an occupied slot", [](DeckSlots& t) { t.Drop(FromList(t.golem), t.unit1); }, "Golem - -"},
        {"a bare card", [](DeckSlots& t) { t.Drop(t.golem, t.unit3); }, "Knight - Golem"},
        {"a slot onto an empty slot", [](DeckSlots& t) { t.Drop(FromSlot(t.unit1), t.unit2); }, "- Knight -"},
        {"a slot onto itself", [](DeckSlots& t) { t.Drop(FromSlot(t.unit1), t.unit1); }, "Knight - -"},
        {"a spell slot", [](DeckSlots& t) { t.Drop(FromSlot(t.spell1), t.unit2); }, "Knight - -"},
        {"a listed spell", [](DeckSlots& t) { t.Drop(FromList(t.cinder), t.unit2); }, "Knight - -"},
        {"a hero", [](DeckSlots& t) { t.Drop(FromList(t.assassin), t.unit2); }, "Knight - -"},
        {"nothing", [](DeckSlots& t) { t.unit2.OnDrop({}); }, "Knight - -"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        unit1.ChangeData(knight);
        unit2.ClearData();
        unit3.ClearData();
        // The spell slot is filled so that dragging it onto a unit slot offers a real card, which
        // has to be turned down for its type and must stay where it was.
        spell1.ChangeData(cinder);
        each.drop(*this);
        EXPECT_EQ(Units(), each.units);
        EXPECT_EQ(Spells(), "Cinder -");
    }
}

TEST_F(DeckSlots, TwoFilledSlotsSwapTheirCardsAndTheSpellRowKeepsItsOwnRules) {
    unit1.ChangeData(knight);
    unit2.ChangeData(golem);
    // Between two filled slots the cards trade places, unlike a drop from the list, which pushes
    // the old card out.
    Drop(FromSlot(unit2), unit1);
    EXPECT_EQ(Units(), "Golem Knight -");

    Drop(FromList(cinder), spell2);
    // A unit is refused by the spell row in both forms, from the list and out of a slot, and slot
    // unit1 keeps its card.
    Drop(FromList(knight), spell1);
    Drop(FromSlot(unit1), spell1);
    EXPECT_EQ(Spells(), "- Cinder");
    Drop(FromSlot(spell2), spell1);
    EXPECT_EQ(Spells(), "Cinder -");
    EXPECT_EQ(Units(), "Golem Knight -");
}

TEST_F(DeckSlots, EveryChangeIsHeardAlsoToTheCardTheSlotHolds) {
    std::vector<std::string> heard;
    unit1.OnDataChanged.Subscribe(this,
                                  [&](const ChallengeCardDataPtr& card) { heard.push_back(card ? card->Name : "-"); });
    unit1.ChangeData(knight);
    // Setting the same card again is announced again: ChangeData does not compare it with the one
    // held.
    unit1.ChangeData(knight);
    EXPECT_EQ(heard, (std::vector<std::string>{"Knight", "Knight"}));

    heard.clear();
    Drop(FromList(knight), unit1);
    // A listed card is first taken out of the slot where it stands, here the target itself, and
    // then placed. Listeners thus see the slot empty for a moment although it ends with the same
    // card.
    EXPECT_EQ(heard, (std::vector<std::string>{"-", "Knight"}));
    EXPECT_EQ(unit1.Data(), knight);

    heard.clear();
    // Stands in for a preview, to show that CleanUp removes what hangs under the slot as well as
    // its card. The step lets the removal happen before the children are counted.
    Spawn("<Object name=\"Preview\"/>", &unit1.ContentRoot());
    unit1.CleanUp();
    Step();
    EXPECT_EQ(heard, (std::vector<std::string>{"-"}));
    EXPECT_EQ(unit1.ContentRoot().ChildCount(), 0);
}

TEST_F(DeckSlots, TheEraserTakesOutOnlyACardDraggedOutOfAUnitOrSpellSlot) {
    unit1.ChangeData(knight);
    spell1.ChangeData(cinder);
    hero.ChangeData(assassin);
    // Knight is in slot 1 and the same card comes from the list, yet it stays: the eraser goes by
    // the slot that was dragged, not by the card. A hero slot and a drop without an item change
    // nothing either.
    Drop(FromList(knight), eraser);
    Drop(FromSlot(hero), eraser);
    eraser.OnDrop({});
    EXPECT_EQ(Units(), "Knight - -");
    EXPECT_TRUE(hero.HasData());

    Drop(FromSlot(unit1), eraser);
    Drop(FromSlot(spell1), eraser);
    EXPECT_EQ(Units(), "- - -");
    EXPECT_EQ(Spells(), "- -");
}

TEST_F(DeckSlots, ATapThatEndsADragIsNoClick) {
    int clicks = 0;
    unit1.OnClick.Subscribe(this, [&] { ++clicks; });
    unit1.OnPointerClick({});
    unit1.OnBeginDrag({});
    // This click falls between the start and the end of a drag and is not passed on. The ones
    // before and after count, which makes two.
    unit1.OnPointerClick({});
    unit1.OnEndDrag({});
    unit1.OnPointerClick({});
    EXPECT_EQ(clicks, 2);
}

// An entry reads as name, type number and slot id, so "Golem2@4" is a unit in the slot with id 4.
TEST_F(DeckSlots, TheDeckIsReadFromTheSlotsWithTheirIdsAsPlaces) {
    const auto places = [this] {
        std::string text;
        for (const ChallengeCard& card : modifier.BuildUserDeck()) {
            text += fmt::format("{}{}@{} ", card.name, int(card.type), card.placeOrIndex);
        }
        return text;
    };
    hero.ChangeData(assassin);
    EXPECT_EQ(places(), "assassin1@1 ");

    hero.ClearData();
    // Slot 3 is filled before slot 1, yet Knight comes first: the deck follows the order of the
    // slots. Empty slots add no entry, so without a hero the list starts with the units.
    unit3.ChangeData(golem);
    unit1.ChangeData(knight);
    spell2.ChangeData(cinder);
    EXPECT_EQ(places(), "Knight2@1 Golem2@4 Cinder3@2 ");
}

}  // namespace
}  // namespace mg::challenge
