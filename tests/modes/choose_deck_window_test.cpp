/*
 * Opens the deck window in the running game and checks its slots, its preview and what it tells
 * its opener. The account has two decks: number 1, which is complete, and number 4, which the
 * fixture gives a hero and nothing else. The tests tap through the window with Do, then compare
 * the card manager, the requests heard by the server and the recorded answers.
 */
#include "modes/preview/choose_deck_window.hpp"

#include "account/account_test.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/deck.hpp"
#include "game/cards/game_card_service.hpp"
#include "modes/preview/deck_preview.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using game::CardType;
using testing::ElementsAre;
using ui::WindowType;

class ChooseDeck : public account::AccountTest {
protected:
    ChooseDeck() {
        Enter();
        // A second deck, of a hero alone: it cannot go to battle.
        Manager().AddCardToDeck(*Manager().GetDeck(4), CardType::HERO, "cleric", 0);
        // Adding a card takes a moment to settle; a window opened at once might not list deck 4
        // yet.
        Wait(0.3);
    }

    static game::CardsManager& Manager() { return game::CardsManager::Current(); }
    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    static WindowType Top() { return Windows().GetTopWindow()->Type(); }

    // Each answer of the window lands in the fixture's list. The flag says whether the window
    // closes itself or leaves that to the opener, and the tests depend on both ways.
    ChooseDeckWindow& Open(bool closeWhenChoosed) {
        Windows().OpenWindow(WindowType::ChooseDeck,
                             game::ChooseDeckWindowParameters{
                                 .ChooseDeckCallback = [this](bool chosen) { answers.push_back(chosen); },
                                 .CloseWhenChoosed = closeWhenChoosed});
        Do("await-window ChooseDeck\nwait 0.5");
        return The<ChooseDeckWindow>();
    }
    static std::vector<std::string> SlotNames() {
        std::vector<std::string> names;
        // Slots without a deck are skipped, so the result gives the names in slot order but not
        // the slot numbers.
        for (int slot = 1; slot <= 12; ++slot) {
            if (const SceneObject* name = Visible(fmt::format("Slot{}", slot)).FindChild("deck_item/Name"))
                names.push_back(name->Get<Text>().PlainText());
        }
        return names;
    }

    // A completed choice adds true. The back key adds false if the window was told to stay open,
    // and nothing if it closes itself.
    std::vector<bool> answers;
};

TEST_F(ChooseDeck, TheCreatedDecksFillThePlacesInOrderAndAFullOneIsChosenOnTheServer) {
    ChooseDeckWindow& window = Open(true);
    EXPECT_THAT(SlotNames(), ElementsAre("Deck 1", "Deck 4"));
    EXPECT_FALSE(IsVisible("ChooseDeck/Empty"));

    // Deck 4 is made active first, so that choosing deck 1 is a real change that has to reach the
    // server.
    Manager().SetActiveDeck(4);
    Wait(0.3);
    ASSERT_EQ(Manager().ActiveDeck()->Number, 4);
    Do("tap Slot1/deck_item\nawait Preview/Choose\nwait 0.3");
    EXPECT_EQ(window.ShownDeck(), Manager().GetDeck(1));
    Do("server forget\ntap Preview/Choose\nawait-gone ChooseDeck\nwait 0.3");
    EXPECT_THAT(Heard("SelectActive"), ElementsAre("SelectActiveCardDeckRequest"));
    EXPECT_EQ(Manager().ActiveDeck()->Number, 1);
    EXPECT_THAT(answers, ElementsAre(true));
}

TEST_F(ChooseDeck, AnIncompleteSquadGetsTheDialogAndARefusalLeavesTheWindowAsItWas) {
    Open(true);
    // Deck 4 is in the second slot. Its missing units are noticed before anything is sent, hence
    // the dialog and no request.
    Do("tap Slot2/deck_item\nawait Preview/Choose\nwait 0.3\nserver forget\ntap Preview/Choose\nawait-window Dialog");
    EXPECT_TRUE(Heard("SelectActive").empty());
    // One key press for the dialog and another for the preview; the window itself stays open for
    // the second half.
    Do("key back\nawait-gone Dialog\nwait 0.3\nkey back\nawait-gone Preview\nwait 0.3");

    Do("tap Slot1/deck_item\nwait 0.3\nserver refuse SelectActiveCardDeckRequest\ntap Preview/Choose\nwait 0.5");
    EXPECT_EQ(Top(), WindowType::ChooseDeck);
    EXPECT_TRUE(answers.empty());
}

TEST_F(ChooseDeck, TheBackKeyHidesThePreviewFirstAndThenFollowsTheOpenersWish) {
    // Left open after a choice, the window hands the way back to its opener.
    Open(false);
    Do("tap Slot1/deck_item\nawait Preview/Choose\nwait 0.3\nkey back\nawait-gone Preview\nwait 0.3");
    EXPECT_TRUE(answers.empty());
    Do("key back\nwait 0.3");
    // The window has only reported that nothing was chosen. It is still on top, so the test closes
    // it and clears the answers before opening it the other way.
    EXPECT_THAT(answers, ElementsAre(false));
    EXPECT_EQ(Top(), WindowType::ChooseDeck);

    Windows().CloseWindow(WindowType::ChooseDeck);
    Wait(0.3);
    answers.clear();
    Open(true);
    Do("key back\nawait-gone ChooseDeck");
    EXPECT_TRUE(answers.empty());
}

TEST_F(ChooseDeck, AClearedDeckLeavesThePreviewAndTheLaterDecksMoveUp) {
    ChooseDeckWindow& window = Open(true);
    // Pushes that name no deck, or a deck that is not shown, change nothing.
    Manager().DeckUpdated.Raise(nullptr);
    Manager().DeckUpdated.Raise(Manager().GetDeck(4));
    Do("tap Slot1/deck_item\nawait Preview/Choose\nwait 0.3");

    // The deck is cleared through the service and not in the window, so the window learns of it
    // only from the update. It must then drop the preview of that deck and close the gap in its
    // slots.
    net::Service<game::GameCardService>().ClearDeckRequest(1);
    Do("await-gone Preview\nwait 0.3");
    EXPECT_EQ(window.ShownDeck(), nullptr);
    EXPECT_THAT(SlotNames(), ElementsAre("Deck 4"));
}

}  // namespace
}  // namespace mg::modes
