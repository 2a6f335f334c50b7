/*
 * Drives the deck builder window with textual commands aimed at its scene and counts the requests
 * it sends, while the test answers in the server's place. The path to a battle is checked step by
 * step: a tap on Fight sends the deck and raises the progress overlay, and the battle request
 * follows once the deck is accepted. Closing the window is the other way a deck gets sent, and
 * there it depends on whether the slots differ from the saved deck. A second fixture opens the
 * same window over a saved deck that has no hero.
 */
#include <gtest/gtest.h>

#include "challenge/net/service/challenge_micro_services.hpp"
#include "challenge/net/service/challenge_test.hpp"
#include "challenge/ui/builder/challenge_window.hpp"
#include "challenge/ui/builder/deck_presenter.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {
namespace {

// The deck builder over a run under way: a hero, units at places 2 and 3 and a spell in slot 1; the next opponent
// has a hero and a unit at place 2.
class ChallengeWindowTest : public ChallengeTest {
public:
    using ChallengeTest::Answer;
    using ChallengeTest::Deck;
    using GameTest::ExpectError;
    using GameTest::Wait;

    // The run is described before the window opens, so that the builder has both decks to show
    // when it appears.
    ChallengeWindowTest() {
        Describe(Info());
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::Challenge);
        Do("await-window Challenge");
    }

    // Takes the fixture's running challenge and replaces just the opponent's deck. The unit goes
    // to place 2 and place 1 stays free, which the tap test relies on for its filled and its empty
    // slot.
    wire::ChallengeInfo Info() const {
        wire::ChallengeInfo info = Running();
        info.enemyDeck = {Card(heroes.back(), wire::CardType::HERO, 0), Card(units[0], wire::CardType::UNIT, 2, 5, 5)};
        return info;
    }
    static ChallengeWindow& Window() { return The<ChallengeWindow>(); }
    static DeckPresenter& PlayerDeck() { return The<DeckPresenter>("ChallengeWindow/Player"); }
    // Steps three times first, so that a request caused by the last action has been recorded
    // before the count is taken.
    int DeckUpdates() {
        Step(3);
        return int(Heard("UpdateDeckRequest").size());
    }
    int Starts() {
        Step(3);
        return int(Heard("StartChallengeBattleRequest").size());
    }
    // Searches the text listing of the windows for the progress mark, so it tells that an overlay
    // is up but not which window raised it.
    bool Overlay() { return Do("windows").find("[progress]") != std::string::npos; }
    // Slot ids count from 1 and the row from 0, so Unit(2) reads UnitsSlots()[1]. An id below 1
    // would wrap round to a huge index.
    static UnitSlot& Unit(int id) { return *PlayerDeck().UnitsSlots()[std::size_t(id - 1)]; }
};

TEST_F(ChallengeWindowTest, ClosingSendsTheDeckOnlyWhenItDiffersFromTheServersAndThenAlsoWhenItIsIncomplete) {
    EXPECT_EQ(Unit(2).Data()->Name, units[0]);
    EXPECT_EQ(Unit(3).Data()->Name, units[1]);
    Do("key back");
    Do("await-gone ChallengeWindow/Player");
    EXPECT_TRUE(Logged("isUserDeckModified: False"));
    EXPECT_EQ(DeckUpdates(), 0);

    ui::WindowsManager::Current().OpenWindow(ui::WindowType::Challenge);
    // Places 2 and 3 hold units[0] and units[1]. The first drag swaps them and the second takes
    // units[1], now at place 2, back to the collection, so the deck both differs from the saved
    // one and is a unit short.
    Do("await-window Challenge\ndrag Player/Units/Unit2 Player/Units/Unit3\ndrag Player/Units/Unit2 Collection");
    EXPECT_EQ(Unit(2).Data(), nullptr);
    EXPECT_EQ(Unit(3).Data()->Name, units[0]);
    Do("tap Back\nawait-gone ChallengeWindow/Player");
    EXPECT_TRUE(Logged("isUserDeckModified: True"));
    EXPECT_EQ(DeckUpdates(), 1);
    // Nothing has answered the deck request yet, so closing neither waits for the answer nor
    // covers the screen.
    EXPECT_FALSE(Overlay());
}

// Each row taps Fight on an untouched deck and answers the deck request differently; starts is the
// number of battle requests that may follow. The rows share one window, so each has to leave Fight
// tappable for the next.
TEST_F(ChallengeWindowTest, FightSendsTheDeckEvenUnchangedAndStartsOnlyOnItsAcceptance) {
    const struct {
        const char* what;
        std::function<void(ChallengeWindowTest&)> answer;
        int starts;
    } answers[] = {
        {"accepted",
         [](ChallengeWindowTest& t) { t.Answer(wire::UpdateDeckResponse{.result = Result(), .userDeck = t.Deck()}); },
         1},
        {"refused",
         [](ChallengeWindowTest& t) { t.Answer(wire::UpdateDeckResponse{.result = Result(Code::USER_DECK_INVALID)}); },
         0},
        {"unanswered",
         [](ChallengeWindowTest& t) {
             // The error is announced before the wait because the timeout is reported while the
             // wait runs.
             t.ExpectError("Request error (TIMEOUT)");
             t.Wait(net::EXTENDED_TIMEOUT + 1);
         },
         0},
    };
    for (const auto& each : answers) {
        SCOPED_TRACE(each.what);
        const int updates = DeckUpdates();
        const int starts = Starts();
        Do("tap Fight");
        EXPECT_EQ(DeckUpdates(), updates + 1);
        EXPECT_TRUE(Overlay());
        // Checked before the answer is given: a window that sent both requests at once would pass
        // the accepted row without this line.
        EXPECT_EQ(Starts(), starts);
        each.answer(*this);
        EXPECT_FALSE(Overlay());
        EXPECT_EQ(Starts(), starts + each.starts);
        EXPECT_EQ(Unit(2).Data()->Name, units[0]) << "the player's slots stay as they were";
        Do("await-tappable Fight");
    }
}

// A refusal says why; a lost answer says nothing, since the battle may still come.
TEST_F(ChallengeWindowTest, AStartThatIsRefusedOrUnansweredLeavesThePlayerInTheBuilder) {
    // The deck is accepted in both rows, so the battle request goes out and its answer alone
    // differs. A refusal's toast is a fixed sentence followed by the server's errorText; nullptr
    // means that no toast may be visible.
    const struct {
        const char* what;
        std::function<void(ChallengeWindowTest&)> answer;
        const char* toast;
    } answers[] = {
        {"refused",
         [](ChallengeWindowTest& t) {
             wire::OperationResult refusal = Result(Code::ERROR_START_CHALLENGE_BATTLE);
             refusal.errorText = "A battle is running already.";
             t.Answer(wire::StartChallengeBattleResponse{.result = refusal});
         },
         "The battle could not start. A battle is running already."},
        {"unanswered",
         [](ChallengeWindowTest& t) {
             t.ExpectError("Request error (TIMEOUT)");
             // The battle request runs out after DEFAULT_TIMEOUT, whereas the deck request above
             // is waited for with EXTENDED_TIMEOUT.
             t.Wait(net::DEFAULT_TIMEOUT + 1);
         },
         nullptr},
    };
    for (const auto& each : answers) {
        SCOPED_TRACE(each.what);
        const int starts = Starts();
        Do("tap Fight");
        Answer(wire::UpdateDeckResponse{.result = Result(), .userDeck = Deck()});
        EXPECT_EQ(Starts(), starts + 1);
        each.answer(*this);
        EXPECT_FALSE(Overlay());
        EXPECT_EQ(ui::WindowsManager::Current().GetTopWindow()->Type(), ui::WindowType::Challenge);
        if (each.toast) {
            Do(fmt::format("await-text Toast/Message \"{}\"", each.toast));
        } else {
            // Both rows use one screen, so this also needs the refused row's toast to have gone
            // during the timeout wait.
            EXPECT_FALSE(IsVisible("Toast/Message"));
        }
        Do("await-tappable Fight");
    }
}

// With both units dragged out, a hero and a spell remain. The window itself turns the fight down,
// before any request or overlay, yet closing still sends the same incomplete deck.
TEST_F(ChallengeWindowTest, ADeckWithoutUnitsCannotFightButIsStillSavedOnClosing) {
    Do("drag Player/Units/Unit2 Collection\ndrag Player/Units/Unit3 Collection\ntap Fight");
    Do("await-text Toast/Message \"Your deck needs a hero and at least one unit\"");
    EXPECT_EQ(DeckUpdates(), 0);
    EXPECT_FALSE(Overlay());
    Do("key back\nawait-gone ChallengeWindow/Player");
    EXPECT_EQ(DeckUpdates(), 1);
}

// No key or tap is used here; the server's notice alone closes the window.
TEST_F(ChallengeWindowTest, ABattleResultClosesTheBuilder) {
    Answer(wire::ChallengeBattleResultNotify{.result = wire::ChallengeBattleResult::WIN,
                                             .currentCheckpoint = 2,
                                             .enemyDeck = Info().enemyDeck,
                                             .userDeck = Deck()});
    Do("await-gone ChallengeWindow/Player");
    EXPECT_EQ(DeckUpdates(), 0) << "the deck came with the result, so nothing differs";
}

TEST_F(ChallengeWindowTest, ATapOnAFilledSlotShowsItsCardAndOnAnEmptyOneNothing) {
    // The half second gives a card window time to open if the empty slot wrongly reacted.
    Do("tap Opponent/Units/Unit1\nwait 0.5");
    EXPECT_EQ(ui::WindowsManager::Current().GetTopWindow()->Type(), ui::WindowType::Challenge);
    Do("tap Opponent/Units/Unit2\nawait-window Info\nkey back\nawait-window Challenge\ntap "
       "Player/Units/Unit2\nawait-window Info");
}

}  // namespace
}  // namespace mg::challenge

namespace mg::challenge {
namespace {

// A run whose saved deck has no hero.
class ChallengeWindowWithoutHero : public ChallengeTest {
protected:
    // Removes the hero from the saved deck and leaves its other cards. The wait after opening
    // gives the carousel time to put its hero into the slot before the test looks.
    ChallengeWindowWithoutHero() {
        wire::ChallengeInfo info = Running();
        info.userDeck.EraseIf([](const wire::ChallengeCard& card) { return card.type == wire::CardType::HERO; });
        info.enemyDeck = {Card(heroes.back(), wire::CardType::HERO, 0), Card(units[0], wire::CardType::UNIT, 2, 5, 5)};
        Describe(std::move(info));
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::Challenge);
        Do("await-window Challenge\nwait 0.5");
    }
};

// The slot holds heroes[0] although the saved deck has no hero. That alone makes the deck differ,
// so closing sends it without any edit by the player.
TEST_F(ChallengeWindowWithoutHero, TheDeckTakesTheHeroThatTheCarouselShowsAndSoIsSavedOnClosing) {
    const HeroSlot& hero = The<DeckPresenter>("ChallengeWindow/Player").GetHeroSlot();
    ASSERT_TRUE(hero.HasData());
    EXPECT_EQ(hero.Data()->Name, heroes[0]);
    Do("key back\nawait-gone ChallengeWindow/Player\nwait 0.2");
    EXPECT_EQ(Heard("UpdateDeckRequest").size(), 1u);
}

}  // namespace
}  // namespace mg::challenge
