/*
 * Plays through the deck constructor: filling slots by tap, drag and swipe, random fills,
 * renaming, removing, filters, and the layout in each language. A test usually frees places on the
 * server, opens the starter deck, acts through the driver, and then compares three things: the
 * deck's data, what the slots show, and which requests the server heard. Opening clears the record
 * of requests, so the lists of requests hold only what the test itself caused. The waits matter,
 * because answers and card movements take time.
 */
#include "cards/constructor/deck_window.hpp"

#include "account/account_test.hpp"
#include "app/localization/locale_data.hpp"
#include "app/startup/application_options.hpp"
#include "cards/constructor/card_toggles.hpp"
#include "cards/constructor/collection_panel.hpp"
#include "cards/constructor/deck_panel.hpp"
#include "cards/constructor/slots.hpp"
#include "engine/widgets/text_field.hpp"
#include "game/card_views/collection_item.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "server/store/records.hpp"
#include "ui/kit/lists/scroll_list.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::cards {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ui::WindowType;
using enum game::CardType;

// The starter deck: the assassin, Knight, Golem, Rocketman and Lamplighter in places 1 to 4, and eight spells.
class Constructor : public account::AccountTest {
protected:
    Constructor() { Enter(); }

    static game::CardsManager& Manager() { return game::CardsManager::Current(); }
    static game::Deck& Starter() { return *Manager().GetDeck(1); }
    static DeckWindow& Window() { return The<DeckWindow>(); }

    // Frees these unit places on the server, and opens the starter deck.
    void Open(std::initializer_list<int> freePlaces = {}) {
        // Places count from 1 and the server's units from 0, so place 4 is units[3]. Only the
        // server's record changes here, and the client still holds the decks from its login.
        Arrange([&](server::Call& call) {
            for (const int place : freePlaces) call.Me().decks.at(1).units.at(std::size_t(place - 1)).clear();
        });
        // Asks for the decks again so that the client learns of the freed places before the window
        // shows them. Without freed places both sides already agree.
        if (freePlaces.size() > 0) {
            net::Service<game::GameCardService>().UpdateCardDecks();
            Wait(0.3);
        }
        ui::WindowsManager::Current().OpenWindow(WindowType::DeckConstructor, &Starter());
        // Forgets the requests made so far, so that an exact list in a test is not upset by those
        // of the setup.
        Do("await-window DeckConstructor\nserver forget");
    }
    // Reads the deck's data and not the slot. A place without an entry gives "?", while a freed
    // place keeps its entry and gives an empty name, so the two can be told apart.
    static std::string UnitAt(int place) {
        const game::UserUnitCardsDeck* entry = Starter().UnitAt(place);
        return entry ? entry->unitCardName : "?";
    }
    // Reads what the slot displays, which can differ from UnitAt when the window has not followed
    // the data.
    static std::string ShownAt(std::string_view slot) { return The<UnitSlot>(slot).CardName(); }
    // A card of the panels' lists, found by its name.
    static SceneObject& Cell(std::string_view card) {
        // Searches the cells of all visible panels. A card without a cell throws with its name,
        // which tells more than a tap in the wrong place.
        for (game::CollectionItem* item : Visible("Panels").FindAllInChildren<game::CollectionItem>()) {
            if (item->Name() == card) return item->Object();
        }
        throw std::runtime_error(fmt::format("no cell shows {}", card));
    }
    void TapCell(std::string_view card) {
        driver.Tap(Cell(card).WorldPosition());
        Wait(0.3);
    }
    // Holds for half a second, which makes it a long press that picks the card up. The finger
    // stays down, so the caller has to move it and release it.
    void PressCell(std::string_view card) {
        driver.Press(Cell(card).WorldPosition());
        Wait(0.5);
    }
    // Through the rename button, as a player would.
    void Rename(const std::string& typed) {
        Do("tap Header/Rename\nkey end");
        // The length is taken once, before the field shrinks, and one backspace is sent for each
        // step. With an empty name nothing is typed, and Enter confirms the empty field.
        for (auto left = The<TextField>("Header/DeckName").Value().size(); left > 0; --left) Do("key backspace");
        if (!typed.empty()) Do("type " + typed);
        Do("key enter\nwait 0.3");
    }
    // Keeps the window's own order of slots, which is Slot3, Slot1, Slot4, Slot2 and not by
    // number, so exact comparisons must follow it.
    static std::vector<std::string> Highlighted() {
        std::vector<std::string> names;
        for (const UnitSlot* slot : Window().UnitSlots()) {
            if (slot->IsReadyForChange()) names.push_back(slot->Object().name);
        }
        return names;
    }
};

TEST_F(Constructor, ShowsTheDeckInTheSlotsOfItsPlacesAndIndexes) {
    Open();
    EXPECT_EQ(ShownAt("Slot1"), "Knight");
    EXPECT_EQ(ShownAt("Slot4"), "Lamplighter");
    EXPECT_EQ(The<SpellSlot>("Spell1").CardName(), "Cinder");
    EXPECT_EQ(The<SpellSlot>("Spell8").CardName(), "BearTrap");
    EXPECT_EQ(game::CardNameOf(The<HeroSlot>("Hero").Data()), "assassin");
    EXPECT_EQ(The<TextField>("Header/DeckName").Value(), Starter().ShownName());
    // The hero's own page, never a list.
    Do("tap Hero\nawait-window Info");
    EXPECT_FALSE(IsVisible("Panels/Units/Body"));
}

TEST_F(Constructor, WithoutADeckEverySlotStaysEmptyAndNothingIsSent) {
    // Opened without a deck as its argument, which is why Open() is not used and the requests are
    // forgotten by hand.
    ui::WindowsManager::Current().OpenWindow(WindowType::DeckConstructor);
    Do("await-window DeckConstructor\nserver forget");
    for (const UnitSlot* slot : Window().UnitSlots()) EXPECT_TRUE(slot->IsEmpty());
    Do("tap Corner/RandomUnits\ntap Corner/Remove\ntap Slot1\nawait Panels/Units/Body\nwait 0.3");
    EXPECT_EQ(The<ui::ScrollList>("Panels/Units/List").totalCount, 0);
    // The pattern is a part that the request names share, so the taps above may not have sent any
    // of them.
    EXPECT_THAT(Heard("Request"), IsEmpty());
}

TEST_F(Constructor, AnEntryOfAPlaceWithoutASlotIsLeftOut) {
    Open();
    // The entry is added to the client's deck only, so the window has to be told by UpdateDeck.
    // There is no slot for place 9, and the entries that have one must still be shown.
    Starter().Units.push_back({.place = 9, .unitCardName = "Bonebow"});
    Window().UpdateDeck(&Starter());
    EXPECT_EQ(ShownAt("Slot1"), "Knight");
    EXPECT_EQ(Window().GetSlotByCardName(UNIT, "bonebow"), nullptr);
}

TEST_F(Constructor, ASlotAndThenACardFillsTheSlot) {
    // The place has to be empty: a tap on a filled slot opens the page of its card, and only an
    // empty one leads straight to the list.
    Open({4});
    EXPECT_TRUE(The<UnitSlot>("Slot4").IsEmpty());
    Do("tap Slot4\nawait Panels/Units/Body\nwait 0.5");
    EXPECT_EQ(Window().SelectedSlot(), &The<UnitSlot>("Slot4"));
    // A slot is already selected, so the card's page offers Use at once and needs no further
    // choice. Using the card also ends the selection.
    TapCell("RailGun");
    Do("await Panels/UnitInfo/Body/Actions/Use\ntap Panels/UnitInfo/Body/Actions/Use\nwait 0.5");
    EXPECT_EQ(UnitAt(4), "RailGun");
    EXPECT_EQ(ShownAt("Slot4"), "RailGun");
    EXPECT_THAT(Heard("AddCardDeck"), ElementsAre("AddCardDeckRequest"));
    EXPECT_EQ(Window().SelectedSlot(), nullptr);
}

TEST_F(Constructor, ACardAndThenASlotFillsTheSlot) {
    // Place 4 is freed to reach the list and is filled first, and place 1 is then filled the other
    // way round, card before slot.
    Open({1, 4});
    Do("tap Slot4\nawait Panels/Units/Body\nwait 0.5");
    TapCell("RailGun");
    Do("tap Panels/UnitInfo/Body/Actions/Use\nwait 0.5");
    // The list stays, and no slot is chosen any more: a card that the deck lacks asks for one.
    ASSERT_EQ(Window().SelectedSlot(), nullptr);
    TapCell("Bonebow");
    Do("await Panels/UnitInfo/Body/Actions/ChooseSlot");
    // All four slots are offered, the filled ones too, because a card may also replace another.
    // Use appears only after a slot has been tapped.
    EXPECT_THAT(Highlighted(), ElementsAre("Slot3", "Slot1", "Slot4", "Slot2"));
    EXPECT_FALSE(IsVisible("Panels/UnitInfo/Body/Actions/Use"));
    Do("tap Slot1\nawait Panels/UnitInfo/Body/Actions/Use\ntap Panels/UnitInfo/Body/Actions/Use\nwait 0.5");
    EXPECT_EQ(UnitAt(1), "Bonebow");
    EXPECT_EQ(UnitAt(4), "RailGun");
    EXPECT_THAT(Highlighted(), IsEmpty());
}

TEST_F(Constructor, ACardDraggedOutOfTheListLandsOnTheSlotUnderTheFingerAndOnlyOnItsKind) {
    Open({4});
    Do("tap Slot4\nawait Panels/Units/Body\nwait 0.5");
    PressCell("RailGun");
    // The finger crosses Slot2 on its way, so the check below also shows that the highlight
    // follows the finger and doesn't stay on slots it has left.
    Do("move Slot2\nmove Slot3\nwait 0.1");
    EXPECT_TRUE(IsVisible("DraggedUnit"));
    EXPECT_THAT(Highlighted(), ElementsAre("Slot3"));
    Do("release\nwait 0.5");
    EXPECT_FALSE(IsVisible("DraggedUnit"));
    EXPECT_EQ(UnitAt(3), "RailGun");
    // Rocketman left place 3 for the list.
    EXPECT_EQ(UnitAt(4), "");

    // A unit let go over a spell slot goes nowhere.
    Do("server forget");
    PressCell("Bonebow");
    Do("move Spell2\nrelease\nwait 0.5");
    EXPECT_THAT(Heard("AddCardDeck"), IsEmpty());
}

TEST_F(Constructor, AUnitDraggedOntoAnotherSwapsThemAndTheClickAfterALongPressIsIgnored) {
    Open();
    // The half second turns the press into a long one, which lifts the card, before the finger
    // moves on to Slot2.
    Do("press Slot1/Card\nwait 0.5\nmove Slot2\nwait 0.3");
    EXPECT_THAT(Highlighted(), ElementsAre("Slot2"));
    Do("release\nwait 0.5");
    EXPECT_EQ(UnitAt(1), "Golem");
    EXPECT_EQ(UnitAt(2), "Knight");
    EXPECT_EQ(ShownAt("Slot1"), "Golem");
    // The exchange is a single swap request, not one request for each of the two places.
    EXPECT_THAT(Heard("SwapUnitCards"), ElementsAre("SwapUnitCardsDeckRequest"));

    // This long press ends where it began. It swallows the next click on Slot2, which only leaves
    // a line in the log, and the tap after that works again.
    Do("press Slot2/Card\nwait 0.5\nrelease\ntap Slot2\nwait 0.3");
    EXPECT_TRUE(Logged("Ignoring click for Slot2"));
    EXPECT_FALSE(IsVisible("Panels/UnitInfo/Body"));
    Do("tap Slot2\nawait Panels/UnitInfo/Body/Actions/Replace");
}

TEST_F(Constructor, ASwipeSwapsANeighbourOnceBothCardsHaveArrived) {
    Open();
    // A swipe to the right from Slot3 reaches Slot1. After 0.02 seconds the cards are still on
    // their way, so the deck is not changed yet and no swap may have been sent.
    Do("swipe Slot3/Card 240 0\nwait 0.02");
    EXPECT_TRUE(The<UnitSlot>("Slot3").IsContentMoving());
    EXPECT_THAT(Heard("SwapUnitCards"), IsEmpty());
    Do("wait 1");
    EXPECT_EQ(UnitAt(3), "Knight");
    EXPECT_EQ(UnitAt(1), "Rocketman");
    EXPECT_THAT(Heard("SwapUnitCards"), ElementsAre("SwapUnitCardsDeckRequest"));
    // The card's object must end up under the slot that now shows it, or it would go on following
    // its old one.
    EXPECT_EQ(The<UnitSlot>("Slot1").Item().Object().Parent(), &The<UnitSlot>("Slot1").Object());
}

TEST_F(Constructor, TheBackKeyFirstClosesThePanelsAndThenTheWindow) {
    Open();
    Do("tap Slot1\nawait Panels/UnitInfo/Body\nkey back\nawait-gone Panels/UnitInfo/Body");
    EXPECT_THAT(Highlighted(), IsEmpty());
    EXPECT_EQ(ui::WindowsManager::Current().GetTopWindow()->Type(), WindowType::DeckConstructor);
    Do("key back\nawait-window Lobby");
}

TEST_F(Constructor, ToBattleLeavesForTheAdventure) {
    Open();
    Do("tap Corner/ToBattle\nawait-window Adventure");
    // The constructor must be closed, not merely covered by the Adventure window.
    EXPECT_EQ(ui::WindowsManager::Current().GetOpenedWindow(WindowType::DeckConstructor), nullptr);
}

TEST_F(Constructor, ARandomFillIsAskedOfTheServerAndARefusalLeavesNoOverlay) {
    Open({2, 4});
    Do("tap Corner/RandomUnits\nwait 0.5");
    // The fill is random, so only the places being filled can be checked, and that the slot shows
    // the same unit as the data.
    EXPECT_NE(UnitAt(2), "");
    EXPECT_NE(UnitAt(4), "");
    EXPECT_EQ(ShownAt("Slot2"), UnitAt(2));
    Do("server refuse RandomizeUserDeckRequest\ntap Corner/RandomSpells\nwait 0.5");
    // The progress overlay has to go on a refusal as well, or it would stay over the window.
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
}

TEST_F(Constructor, ARenameSendsOnlyANewNameThatIsNotEmptyAndKeepingTheGamesOwnLeavesTheDeckUnnamed) {
    Open();
    ASSERT_EQ(Starter().Name, "");
    const std::string name = The<TextField>("Header/DeckName").Value();
    EXPECT_EQ(name, "Deck 1");
    // The field shows the made-up "Deck 1" while the stored name is empty. Confirming that text or
    // an empty field must send nothing, or the made-up name would become a real one.
    for (const std::string& typed : {name, std::string()}) {
        Rename(typed);
        EXPECT_EQ(The<TextField>("Header/DeckName").Value(), name);
    }
    EXPECT_THAT(Heard("ChangeDeckName"), IsEmpty());
    Rename("Marsh Lanterns");
    Wait(0.3);
    EXPECT_EQ(Starter().Name, "Marsh Lanterns");
    // The field can be edited only between the rename button and Enter, so it is locked again
    // here.
    EXPECT_FALSE(The<TextField>("Header/DeckName").interactable);
}

TEST_F(Constructor, TheLastDeckCannotBeRemovedAndAnotherIsRemovedAfterTheQuestion) {
    Open();
    Do("tap Corner/Remove\nwait 0.3");
    EXPECT_THAT(Heard("ClearCardDeck"), IsEmpty());
    EXPECT_EQ(ui::WindowsManager::Current().GetTopWindow()->Type(), WindowType::DeckConstructor);

    // A second deck makes the removal possible. The window still shows deck 1, so it is the
    // starter that goes.
    Manager().AddCardToDeck(*Manager().GetDeck(2), HERO, "cleric", 0);
    Wait(0.3);
    Do("tap Corner/Remove\nawait-window Dialog\ntap Ok\nawait-window Lobby");
    EXPECT_THAT(Heard("ClearCardDeck"), ElementsAre("ClearCardDeckRequest"));
    EXPECT_FALSE(Starter().IsCreated());
}

TEST_F(Constructor, AFilterShowsItsKindOfUnitsAndSwitchingItOffShowsAllAgain) {
    Open({4});
    Do("tap Slot4\nawait Panels/Units/Body\nwait 0.5");
    auto& panel = The<CollectionPanel>("Panels/Units");
    const auto shown = [&] { return The<ui::ScrollList>("Panels/Units/List").totalCount; };
    const int all = shown();
    // The panel's items and the list's count must agree before filtering, since the number of
    // melee units is taken from the items.
    ASSERT_EQ(all, int(panel.Items().size()));
    const int melee = int(std::ranges::count_if(panel.Items(), [](const auto& item) {
        const auto& unit = *std::get<game::UnitCardPtr>(item->Data);
        return game::CardsManager::IsMelee(unit.unitCard.OrDefault().attackType);
    }));
    // If all the units were melee, the filter would change nothing and the test would pass without
    // proving it.
    ASSERT_LT(melee, all);
    Do("tap Panels/Units/Filters/Melee\nwait 0.3");
    EXPECT_EQ(shown(), melee);
    Do("tap Panels/Units/Filters/Melee\nwait 0.3");
    EXPECT_EQ(shown(), all);
}

TEST_F(Constructor, HidingAHiddenPanelPlaysNothingButStillTellsTheWindow) {
    Open();
    auto& panel = The<ShortInfoPanel>();
    int hides = 0;
    const Subscription heard = panel.OnHide.Subscribe([&] { ++hides; });
    // The panel has not been shown yet, and still one Hide raises OnHide once, so a listener that
    // waits for it is not left hanging.
    panel.Hide();
    EXPECT_EQ(hides, 1);
    EXPECT_FALSE(panel.IsVisible());
}

// In each language, at three sizes: the lists' titles beside their filters, a spell's level under its words.
class ConstructorIn : public Constructor, public testing::WithParamInterface<const char*> {};

TEST_P(ConstructorIn, TheCardListsFitAtThreeSizes) {
    // The language is changed within a reload, so the data and the lobby are awaited again before
    // the deck is opened.
    Reload([&] { World::Current().Find<app::ApplicationOptions>()->ChangeLocale(app::LocaleData::Parse(GetParam())); });
    AwaitData();
    Do("await-window Lobby");
    Open();
    // A slot, the page of its card, and the list that replaces it.
    const struct {
        // The page and the list fill in the panel paths below: the slot leads to the page, and
        // Replace on it leads to the list. With three sizes and two slots that makes 6 layouts for
        // each language, 42 for the seven.
        const char *slot, *page, *list;
    } panels[] = {{"Slot1", "UnitInfo", "Units"}, {"Spell2", "SpellInfo", "Spells"}};
    for (const char* size : {"1024x768", "1280x720", "1920x1080"}) {
        SCOPED_TRACE(size);
        Do(fmt::format("resize {}", size));
        for (const auto& [slot, page, list] : panels) {
            Do(fmt::format("tap {0}\nawait Panels/{1}/Body/Actions/Replace\ntap Panels/{1}/Body/Actions/Replace", slot,
                           page));
            // The list is closed again, so that the next slot, or the next size, starts without an
            // open panel.
            Do(fmt::format("await Panels/{0}/Body\nwait 0.5\nexpect-fit\nkey back\nawait-gone Panels/{0}/Body", list));
        }
    }
}

// The languages also name the tests in place of plain indexes. GoogleTest allows only letters,
// digits and underscores in such names, so a new value has to keep to them.
INSTANTIATE_TEST_SUITE_P(Languages, ConstructorIn,
                         testing::Values("English", "Russian", "German", "French", "Italian", "Portuguese", "Spanish"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace mg::cards
