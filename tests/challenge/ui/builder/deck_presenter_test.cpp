/*
 * Checks how a deck's cards get into the rows of slots with their previews, and how they leave
 * them again. A change of the deck reaches the presenter, which gives each slot the card whose
 * place matches the slot's id. Slots can also be edited by themselves, directly or by a drag that
 * DeckSlotsModifier handles, and such edits last until the deck changes again. The modifier also
 * reads the slots back into the list of cards to send.
 */
#include <gtest/gtest.h>

#include "challenge/net/data/challenge_card_data.hpp"
#include "challenge/net/data/challenge_deck.hpp"
#include "challenge/ui/builder/deck_presenter.hpp"
#include "challenge/ui/builder/deck_slots_modifier.hpp"
#include "challenge/ui/cards/card_controllers.hpp"
#include "challenge/ui/cards/challenge_card_preview_factory.hpp"
#include "engine/input/input.hpp"
#include "ui/kit/gestures/drag_and_drop.hpp"
#include "ui/kit/kit_fixture.hpp"

namespace mg::challenge {
namespace {

// Makes a living, owned card. The place is matched against the slot ids, which count from 1.
ChallengeCardDataPtr Card(std::string name, CardType type, int place) {
    auto card = std::make_shared<ChallengeCardData>(std::move(name), type);
    card->PlaceOrIndexInDeck = place;
    card->Health = card->MaxHealth = 6;
    card->IsHumanOwned = card->IsUnlocked = true;
    return card;
}

// A deck's rows as the window has them, with real previews, over a deck of its own.
class DeckRows : public ui::KitTest {
protected:
    // The deck is still empty when the presenter gets it. Each test fills it afterwards, so the
    // slots are filled by the deck's change and not by Construct.
    DeckRows() {
        presenter.Construct(&rows.Get<ChallengeCardPreviewFactory>(), deck);
        Step();
    }

    // Takes the names from the previews and not from the slots, then checks that both hold the
    // same card. A slot without a preview, or with an empty one, gives a dash, so cards at places
    // 1 and 3 read "Knight - Golem".
    std::string Shown() const {
        std::string shown;
        for (const auto& slot : presenter.UnitsSlots()) {
            const auto* preview = slot->ContentRoot().FindInChildren<UnitChallengeCardController>();
            const ChallengeCardDataPtr& card = preview ? preview->ChallengeCard() : nullptr;
            shown += (shown.empty() ? "" : " ") + (card ? card->Name : std::string("-"));
            EXPECT_EQ(card, slot->Data()) << "the preview of slot " << slot->Id() << " shows another card";
        }
        return shown;
    }

    SceneObject& rows = Spawn(R"(
        <Object size="1200 600">
          <DeckPresenter heroSlot="Hero" unitsSlots="U1, U2, U3" spellsSlots="S1"/>
          <ChallengeCardPreviewFactory heroPreviewPrefab="challenge/cards/hero_preview"
                                       unitPreviewPrefab="challenge/cards/unit_preview"
                                       spellPreviewPrefab="challenge/cards/spell_preview"/>
          <Object name="Hero"><challenge.HeroSlot id="1"/></Object>
          <Use template="challenge/builder/unit_slot" name="U1" id="1" pos="-300 0"><DragAndDrop/></Use>
          <Use template="challenge/builder/unit_slot" name="U2" id="2" pos="0 0"><DragAndDrop/></Use>
          <Use template="challenge/builder/unit_slot" name="U3" id="3" pos="300 0"><DragAndDrop/></Use>
          <Use template="challenge/builder/spell_slot" name="S1" id="1" pos="0 -250"><DragAndDrop/></Use>
        </Object>)");
    // Found through rows, so it has to be declared after it.
    DeckPresenter& presenter = rows.Get<DeckPresenter>();
    ChallengeDeck deck;
    ChallengeCardDataPtr hero = Card("assassin", CardType::HERO, 1);
    ChallengeCardDataPtr knight = Card("Knight", CardType::UNIT, 1);
    ChallengeCardDataPtr golem = Card("Golem", CardType::UNIT, 3);
    // Shares place 3 with golem on purpose, so that two cards compete for one slot.
    ChallengeCardDataPtr wisp = Card("Wisp", CardType::UNIT, 3);
    // No slot has the id 7.
    ChallengeCardDataPtr stray = Card("Rocketman", CardType::UNIT, 7);
};

TEST_F(DeckRows, EachSlotShowsTheFirstCardAtItsPlaceAndACardWithoutASlotStaysOut) {
    // Golem is listed before wisp and so gets slot 3. Otherwise the order does not matter: knight
    // comes third in the list and still lands in slot 1.
    deck.UpdateCardsData({hero}, {stray, golem, knight, wisp}, {});
    EXPECT_EQ(Shown(), "Knight - Golem");
    EXPECT_EQ(presenter.GetHeroSlot().Data(), hero);

    // The deck to send is read from the slots, so wisp and stray, which got none, are missing from
    // it.
    DeckSlotsModifier modifier;
    modifier.Init(&presenter.GetHeroSlot(), presenter.UnitsSlots(), presenter.SpellsSlots());
    std::string sent;
    for (const auto& card : modifier.BuildUserDeck()) sent += fmt::format("{}@{} ", card.name, card.placeOrIndex);
    EXPECT_EQ(sent, "assassin@1 Knight@1 Golem@3 ");
}

TEST_F(DeckRows, AChangeOfTheDeckReplacesWhatWasEditedAndNotSent) {
    deck.UpdateCardsData({hero}, {knight}, {});
    // Golem belongs at place 3 but stays in slot 2, since ChangeData does not look at the card's
    // place. The next change of the deck puts it in slot 3 and brings knight back.
    presenter.UnitsSlots()[1]->ChangeData(golem);
    presenter.UnitsSlots()[0]->ClearData();
    EXPECT_EQ(Shown(), "- Golem -");

    deck.UpdateCardsData({}, {knight, golem}, {});
    EXPECT_EQ(Shown(), "Knight - Golem");
    EXPECT_EQ(presenter.GetHeroSlot().Data(), nullptr);
}

TEST_F(DeckRows, GoingAwayEmptiesEverySlotOnceAndTakesItsPreviews) {
    deck.UpdateCardsData({hero}, {knight}, {});
    std::vector<std::string> heard;
    // Fetched while the presenter is still there, because the slots are checked after it has been
    // destroyed.
    const auto slots = presenter.UnitsSlots();
    for (const auto& slot : slots) {
        slot->OnDataChanged.Subscribe(this, [&heard, id = slot->Id()](const ChallengeCardDataPtr& card) {
            heard.push_back(fmt::format("{}:{}", id, card ? card->Name : "-"));
        });
    }
    presenter.DestroyComponent();
    Step();
    // Slots 2 and 3 were empty already and still announce it once, so a listener must expect an
    // empty card more than once in a row.
    EXPECT_EQ(heard, (std::vector<std::string>{"1:-", "2:-", "3:-"}));
    for (const auto& slot : slots) EXPECT_EQ(slot->ContentRoot().ChildCount(), 0);
    // The deck no longer reaches the slots.
    deck.UpdateCardsData({hero}, {knight}, {});
    EXPECT_EQ(heard.size(), 3u);
}

TEST_F(DeckRows, ACardDraggedOutOfASlotFloatsAboveAllUntilItIsLetGoAndOnlyAFilledSlotLetsGo) {
    deck.UpdateCardsData({hero}, {knight}, {});
    DeckSlotsModifier modifier;
    modifier.Construct(&rows.Get<ChallengeCardPreviewFactory>());
    modifier.Init(&presenter.GetHeroSlot(), presenter.UnitsSlots(), presenter.SpellsSlots());
    UnitSlot& from = *presenter.UnitsSlots()[0];
    // The previews in the three slots, and one more while a card floats.
    const auto floating = [] { return int(World::Current().FindAll<UnitChallengeCardController>().size()); };
    const int before = floating();

    // Slot 2 has no card, so pulling it must not create a floating preview.
    driver.Press(driver.Aim("U2"));
    driver.Move(driver.Aim("U3"));
    EXPECT_EQ(floating(), before) << "an empty slot was dragged";
    driver.Release();

    driver.Press(driver.Aim("U1"));
    driver.Move(driver.Aim("U3"));
    ASSERT_EQ(floating(), before + 1);
    const auto* dragged = rows.Get<DeckPresenter>().UnitsSlots()[0]->Object().Find<ui::DragAndDrop>();
    ASSERT_TRUE(dragged->IsDragActivated());
    // The drag carries a handle to the slot and not the card itself, so the target knows which
    // slot to empty or to swap with. The cast throws if the item has any other type.
    EXPECT_EQ(std::any_cast<Handle<UnitSlot>>(*dragged->ItemData()), &from);
    const auto previews = World::Current().FindAll<UnitChallengeCardController>();
    // The floating preview is the one with no unit slot among its parents.
    const auto lifted = std::ranges::find_if(
        previews, [&](UnitChallengeCardController* each) { return !each->Object().FindInParents<UnitSlot>(); });
    ASSERT_NE(lifted, previews.end());
    EXPECT_EQ((*lifted)->ChallengeCard(), knight);
    EXPECT_EQ((*lifted)->Object().order, std::numeric_limits<int>::max()) << "it must be drawn above everything";
    EXPECT_EQ(from.Data(), knight) << "the slot lets its card go before the drop";
    // The pointer is over U3, so letting go drops knight there. The floating preview is gone after
    // the step that follows.
    driver.Release();
    Step();
    EXPECT_EQ(floating(), before);
    EXPECT_EQ(Shown(), "- - Knight");
}

}  // namespace
}  // namespace mg::challenge
