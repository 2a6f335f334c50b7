/*
 * Drives the card collection and the choice of decks as a player would, from the lobby through
 * taps, keys and waits, and compares what is on screen with the cards manager. The fixture enters
 * an account before each test. State is prepared through the manager, the card service or server
 * commands, and since their answers arrive later, a wait stands between a change and its check.
 * Where the scene no longer offers a control, a test calls the window directly.
 */
#include "cards/collection/collection_window.hpp"

#include "account/account_test.hpp"
#include "cards/collection/animated_scroll.hpp"
#include "cards/collection/choose_hero_plate.hpp"
#include "cards/collection/create_new_deck.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "game/card_views/collection_item.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "support/listening_tutorial.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::cards {
namespace {

using testing::ElementsAre;
using ui::WindowType;

class Collection : public account::AccountTest {
protected:
    Collection() { Enter(); }

    static game::CardsManager& Manager() { return game::CardsManager::Current(); }
    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    static WindowType Top() { return Windows().GetTopWindow()->Type(); }

    // Begins by waiting for the lobby, so a test that opens the collection twice has to go back
    // there in between.
    CollectionWindow& Open() {
        Do("await-window Lobby\ntap LobbyWindow/Collection\nawait-window CardCollection\nwait 0.5");
        return The<CollectionWindow>();
    }
    // Goes by the cells in the scene, not by the list's data, and leaves out those that are
    // inactive.
    static std::vector<std::string> Shown(std::string_view list) {
        std::vector<std::string> names;
        for (const game::CollectionItem* item : Visible(list).FindAllInChildren<game::CollectionItem>())
            if (item->Object().Active()) names.push_back(item->Name());
        return names;
    }
    // The entry for a new deck also has a Name, so it is part of the result; a row without one is
    // skipped.
    static std::vector<std::string> DeckNames() {
        std::vector<std::string> names;
        for (const SceneObject* row : Visible("Decks/List/Rows").Children())
            if (const SceneObject* name = row->FindChild("Name")) names.push_back(name->Get<Text>().PlainText());
        return names;
    }
    // Giving a hero to an unused deck number is what creates the deck; the wait lets the change
    // come back before a test looks at it.
    void CreateDeck(int number, const char* hero) {
        Manager().AddCardToDeck(*Manager().GetDeck(number), game::CardType::HERO, hero, 0);
        Wait(0.3);
    }
};

TEST_F(Collection, TheLobbyOpensTheHeroesAndTheNewestDeckComesFirstAfterTheNewDeckEntry) {
    CreateDeck(5, "cleric");
    CollectionWindow& window = Open();
    EXPECT_EQ(window.CurrentScroll()->Type(), game::CardType::HERO);
    EXPECT_EQ(Shown("Heroes").size(), Manager().HeroCards().size());
    EXPECT_FALSE(IsVisible("Lists/Units"));
    // Decks 2 to 4 have no cards and so get no row, and Deck 5 stands before the starter.
    EXPECT_THAT(DeckNames(), ElementsAre("New deck", "Deck 5", "Deck 1"));
    Do("expect Decks/Count 2 / 12");
}

// Decks that failed to come at the login are asked for again when the collection opens.
TEST_F(Collection, DecksRefusedAtTheLoginAreAskedForAgain) {
    // The refusal is set before the restart, so that it meets the request which the new login
    // sends.
    Do("await-window Lobby\nserver refuse CardDecksRequest\nrestart\nawait-window Lobby");
    // Without this check the row of Deck 1 below could have come from the login and not from the
    // second request.
    ASSERT_EQ(Manager().CreatedDecksCount(), 0);
    Open();
    Do("wait 0.5");
    EXPECT_THAT(DeckNames(), ElementsAre("New deck", "Deck 1"));
}

TEST_F(Collection, TabsSlideTheirListsInAndAFilterShowsOnlyItsKindUntilAPush) {
    CollectionWindow& window = Open();
    Do("tap Tabs/UnitsTab\nwait 0.5");
    EXPECT_EQ(window.CurrentScroll()->Type(), game::CardType::UNIT);
    EXPECT_FALSE(IsVisible("Lists/Heroes"));
    // Looked up at each call, because the tab, the filter and the push all change what the list
    // holds.
    const auto count = [] { return The<AnimatedScroll>("Lists/Units").Scroll()->totalCount; };
    EXPECT_EQ(count(), int(Manager().UnitCards().size()));

    Do("tap Filters/Melee\nwait 0.3");
    EXPECT_EQ(count(), int(Manager().MeleeUnits().size()));
    for (const std::string& name : Shown("Lists/Units"))
        EXPECT_TRUE(game::CardsManager::IsMelee(Manager().GetUnitCardInfo(name)->unitCard->attackType)) << name;
    // A push shows the whole list again, while the filter stays on.
    Do("server card Wisp\nwait 0.5");
    // The manager is asked after the push, so the expected number already takes Wisp into account.
    EXPECT_EQ(count(), int(Manager().UnitCards().size()));

    Do("tap Tabs/SpellsTab\nwait 0.5\ntap Tabs/HeroesTab\nwait 0.5");
    EXPECT_EQ(window.CurrentScroll()->Type(), game::CardType::HERO);
    EXPECT_FALSE(IsVisible("Lists/Spells"));
}

TEST_F(Collection, ANewDeckIsLedByAnOwnedHeroAndOpensInTheConstructorOnceTheServerMadeIt) {
    CollectionWindow& window = Open();
    Do("tap Decks/List/Rows/NewDeck\nawait HeroPlate/Choose\nwait 0.3");
    EXPECT_TRUE(window.IsChoosingHero());
    auto& plate = The<ChooseHeroPlate>();
    // Without a hero the button does nothing; an unowned hero only says so.
    plate.Object().FindChild("Choose")->Get<Button>().OnClick.Raise();
    EXPECT_TRUE(window.IsChoosingHero());
    Do("tap Heroes/~Bracken\nwait 0.3");
    EXPECT_EQ(plate.HeroCardInfo(), nullptr);
    Do("tap Heroes/~Tallow\nwait 0.3");
    ASSERT_NE(plate.HeroCardInfo(), nullptr);

    // A refusal leaves the plate open with its hero.
    Do("server refuse AddCardDeckRequest\ntap HeroPlate/Choose\nwait 0.5");
    EXPECT_TRUE(window.IsChoosingHero());
    EXPECT_EQ(Manager().CreatedDecksCount(), 1);
    // The refusal held for one request only: the same tap now gets through, and the count goes
    // from 1 to 2.
    Do("tap HeroPlate/Choose\nawait-window DeckConstructor");
    EXPECT_EQ(Manager().CreatedDecksCount(), 2);
    EXPECT_FALSE(window.IsChoosingHero());
}

TEST_F(Collection, TheBackKeyFirstPutsThePlateAwayAndAHeroIsThenOnlyLookedAt) {
    CollectionWindow& window = Open();
    Do("tap Decks/List/Rows/NewDeck\nawait HeroPlate/Choose\nwait 0.3\nkey back\nawait-gone HeroPlate\nwait 0.3");
    EXPECT_FALSE(window.IsChoosingHero());
    EXPECT_EQ(Top(), WindowType::CardCollection);
    // With the plate gone, a tap on a hero opens its page and chooses nothing. Each back key then
    // takes away one layer, first the page and then the collection.
    Do("tap Heroes/~Vesper\nawait-window Info\nkey back\nawait-window CardCollection\nkey back\nawait-window Lobby");
}

TEST_F(Collection, WithTwelveDecksTheNewDeckEntryGoesAndTheCreationIsRefused) {
    // The starter is deck 1, so the loop makes numbers 2 to 12, which is 11 more and fills the
    // limit of 12.
    for (int number = 2; number <= game::CardsManager::MaxDecksCount; ++number) CreateDeck(number, "cleric");
    CollectionWindow& window = Open();
    EXPECT_FALSE(IsVisible("Decks/List/Rows/NewDeck"));
    // The entry can't be tapped any more, so the handler is called directly: it has to keep the
    // limit by itself and answer with a dialog.
    window.OnCreateDeckButtonClicked();
    Do("await-window Dialog");
    EXPECT_FALSE(window.IsChoosingHero());
}

TEST_F(Collection, ADeckOfTheListOpensInTheConstructorAndTheCollectionIsThereAgainAfterIt) {
    Open();
    // The starter is the only deck here, so deck_item can mean no other row.
    Do("tap Decks/List/Rows/deck_item\nawait-window DeckConstructor\nkey back\nawait-window CardCollection\nwait 0.5");
    EXPECT_TRUE(IsVisible("Heroes/~Vesper"));
}

TEST_F(Collection, TheDeckTutorialHearsWhetherTheMusketeerMayLevelUp) {
    // Registered before the window opens, so that it is there to hear what the opening reports.
    auto& tutorial = ui::ListeningTutorial::Register(ui::TutorialStep{.tutorial = ui::TutorialType::Deck});
    Open();
    EXPECT_EQ(tutorial.memory["Units.Musketeer.UpdateAvailable"], "True");
}

TEST_F(Collection, AScrollToACardStopsAtTheFirstOfItsRow) {
    Open();
    auto& heroes = The<AnimatedScroll>("Heroes");
    std::vector<game::CardRecord> many;
    // The account's heroes are repeated by index modulo their number, which makes 40 entries,
    // enough rows to scroll through.
    for (int i = 0; i < 40; ++i) many.emplace_back(Manager().HeroCards()[std::size_t(i) % Manager().HeroCards().size()]);
    heroes.RefillScroll(many, true);
    Step();
    const int lanes = heroes.Scroll()->LanesCount();
    // With a single lane each card would be a row of its own, and the comparisons within a row
    // would mean nothing.
    ASSERT_GT(lanes, 1);
    // From the top each time: a card whose row is in view already leaves the list where it is.
    const auto offsetAt = [&](int index) {
        heroes.Scroll()->ScrollToCell(0, 0);
        heroes.ScrollToCell(index, 0);
        return heroes.Scroll()->content->position.y;
    };
    // A card's row is its index divided by the lanes. With 3 lanes, cards 6, 7 and 8 share the row
    // that starts at 6 and must give one offset, while card 9 begins the next row and must lie
    // further down.
    const float rowStart = offsetAt(2 * lanes);
    EXPECT_GT(rowStart, 0);
    EXPECT_EQ(offsetAt(2 * lanes + 1), rowStart);
    EXPECT_EQ(offsetAt(3 * lanes - 1), rowStart);
    EXPECT_GT(offsetAt(3 * lanes), rowStart);
}

// At 4:3 the spells tab shows two rows from its top; the new Frostbite lies in the third, which comes to the top whole.
TEST_F(Collection, ATabOpensAtItsTopUnlessItsFirstNewCardIsOutOfSightAndThenCutsNoRowAtTheTop) {
    Do("resize 1024x768");
    // Opens the collection from the lobby every time, so the position is the one that a fresh
    // opening chooses.
    const auto spells = [&] {
        Open();
        Do("tap Tabs/SpellsTab\nwait 0.5");
        return The<AnimatedScroll>("Lists/Spells").Scroll();
    };
    const std::vector<game::SpellCardPtr>& cards = Manager().SpellCards();
    const auto frostbite =
        std::ranges::find(cards, "Frostbite", [](const game::SpellCardPtr& card) { return card->title; });
    ASSERT_NE(frostbite, cards.end());
    ASSERT_TRUE((*frostbite)->isNewCard);
    const ui::ScrollList* list = spells();
    const auto index = std::size_t(frostbite - cards.begin());
    const auto lanes = std::size_t(list->LanesCount());
    // Rows count from 0, so 2 or more is the third row or a later one. If the cards' order changes
    // and Frostbite moves up, the test stops here, since nothing would need to scroll.
    ASSERT_GE(index / lanes, 2u);

    // The match may be a part inside the cell, so the loop climbs the parents to the object with
    // the CollectionItem, whose bounds are those of the whole card.
    const SceneObject* card = &Visible("Lists/Spells/~Frostbite");
    while (!card->Find<game::CollectionItem>()) card = card->Parent();
    const Rect shown = card->WorldBounds();
    const Rect view = list->Viewport().WorldBounds();
    // The intersection equals the card's own rectangle only when no part of it lies outside the
    // view.
    EXPECT_EQ(view.Intersection(shown), shown) << "the new card is wholly in view";
    for (const auto* item : list->content->FindAllInChildren<game::CollectionItem>()) {
        const Rect cell = item->Object().WorldBounds();
        // The upper edge is max.y. A row may stick out below the view but not above it; the half
        // unit allows for rounding.
        if (cell.Overlaps(view)) EXPECT_LE(cell.max.y, view.max.y + 0.5f) << "a row cut at the top";
    }
    Do("key back\nawait-window Lobby");

    // A new card that the top shows already leaves the list there.
    game::SpellCardInfo sooner = *cards[lanes];
    // Index lanes is the first card of the second row, which is in sight from the top. It comes
    // before Frostbite, so it is the first new card whether or not Frostbite still counts as new.
    // The flag is set on a copy and reaches the manager through the notification.
    sooner.isNewCard = true;
    Receive<game::GameCardService>(protocol::Wrap(game::UpdateCardCollectionNotify{.spellCardInfo = sooner}));
    Step();
    EXPECT_EQ(spells()->content->position.y, 0);
    EXPECT_TRUE(IsVisible("Lists/Spells/~" + cards.front()->title));
}

TEST_F(Collection, TheChoiceOfDecksShowsAllTwelvePlacesWithTheDecksInTheFirst) {
    CreateDeck(3, "cleric");
    Windows().OpenWindow(WindowType::ChooseDeck);
    Do("await-window ChooseDeck\nwait 0.5");
    // Decks 1 and 3 take places 1 and 2: the places are filled in a row, not by deck number, and
    // the free ones show their Mark.
    EXPECT_TRUE(IsVisible("Slots/Slot1/deck_item"));
    EXPECT_TRUE(IsVisible("Slots/Slot2/deck_item"));
    EXPECT_FALSE(IsVisible("Slots/Slot3/deck_item"));
    EXPECT_TRUE(IsVisible("Slots/Slot3/Mark"));
    EXPECT_TRUE(IsVisible("Slots/Slot12/Mark"));
    EXPECT_FALSE(IsVisible("Empty"));
}

TEST_F(Collection, WithoutADeckTheChoiceOfDecksOffersTheHeroesAndAnOwnedOneBeginsTheFirst) {
    // Clears the starter, the only deck, since the heroes are offered only when no deck is left.
    net::Service<game::GameCardService>().ClearDeckRequest(1);
    Wait(0.5);
    ASSERT_EQ(Manager().CreatedDecksCount(), 0);
    Windows().OpenWindow(WindowType::ChooseDeck);
    Do("await-window ChooseDeck\nawait Empty/NewDeckHeroes\nwait 0.5");
    EXPECT_FALSE(IsVisible("Slots/Slot1")) << "the heroes take the places' room";
    int chosen = 0;
    const Subscription heard = The<CreateNewDeck>().OnHeroChoosedEvent.Subscribe([&] { ++chosen; });
    Do("tap NewDeckHeroes/~Bracken\nwait 0.3");
    // Bracken is not owned, so the event stays silent and the window stays open; the owned Tallow
    // below raises it once and creates the deck.
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(Top(), WindowType::ChooseDeck);
    Do("tap NewDeckHeroes/~Tallow\nawait-window DeckConstructor");
    EXPECT_EQ(chosen, 1);
    EXPECT_EQ(Manager().CreatedDecksCount(), 1);
}

}  // namespace
}  // namespace mg::cards
