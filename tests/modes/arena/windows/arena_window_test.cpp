/*
 * Plays the arena from end to end in the running game against the local server: the hall, the
 * search for an opponent, the battle, the awards and the ranking table. Steps are text commands
 * given to Do, one per line, and the results are read from live windows and scene objects or from
 * the requests that the server heard. ArenaGame makes sure that the arena service is registered
 * before anything else runs. ArenaHall and ArenaTable build on it with a route into the hall and
 * into the table. A "server" command has to come before the tap whose request it is meant to
 * affect.
 */
#include "modes/arena/windows/arena_window.hpp"

#include <gmock/gmock.h>

#include "app/localization/l10n.hpp"
#include "engine/text/text.hpp"
#include "account/account_test.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "client/modes_seams.hpp"
#include "core/text/string_extensions.hpp"
#include "modes/arena/service/game_arena_service.hpp"
#include "modes/arena/windows/arena_top_window.hpp"
#include "modes/preview/deck_preview.hpp"
#include "protocol/modes/arena.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

namespace wire = protocol::arena;
using ResultCode = wire::OperationResult::ResultCode;
using ui::WindowType;

// Starts from an open hall and ends with the first slot's deck chosen and the window gone. The
// adjacent literals join into one script, so the newline that ends the first one is needed:
// without it "wait 0.3" and "tap Preview/Choose" would run together as a single command.
constexpr std::string_view kChooseDeck =
    "tap Gate/Start\nawait-window ChooseDeck\nwait 0.5\ntap Slot1/deck_item\nawait Preview/Choose\nwait 0.3\n"
    "tap Preview/Choose\nawait-gone ChooseDeck\nwait 0.5";

// The whole game with the arena in the hub, against the local server's arena. The game may not put it there yet.
class ArenaGame : public account::AccountTest {
protected:
    // Looks for the arena among the service factories by its id and stops there if it is found, so
    // it is not registered twice. Otherwise it adds the factory and then reloads the main scene,
    // in that order, so that the scene starts with the arena already listed. The reload leads to
    // the agreement window, and the constructor returns only once that is up.
    ArenaGame() {
        auto& factories = World::Current().Local<net::ServiceFactories>().all;
        const auto isArena = [](const net::ServiceFactory& each) { return each.serviceId == GameArenaService::Id; };
        if (std::ranges::any_of(factories, isArena)) return;
        factories.push_back(client::ArenaServiceFactory());
        Reload([] { app::SceneLoadingManager::LoadMainScene(); });
        Do("await-window AcceptAgreement");
    }
};

class ArenaHall : public ArenaGame {
protected:
    // Goes through the login, so it suits only a game that has not entered yet. A test that
    // returns to the lobby and wants the hall again has to tap LobbyWindow/Arena itself.
    void OpenHall() {
        Enter();
        Do("await-window Lobby\ntap LobbyWindow/Arena\nawait-window Arena\nwait 1");
    }
    static ArenaWindow& Hall() { return The<ArenaWindow>(); }
    static WindowType Top() { return ui::WindowsManager::Current().GetTopWindow()->Type(); }
    // The hall as it is between battles: the gate, and no team of the player's.
    void ExpectIdleAndLeavable() {
        // Gives closing animations and late answers time to settle, since the checks below look at
        // the scene once and do not wait.
        Do("wait 1");
        EXPECT_TRUE(IsVisible("Gate/Start"));
        EXPECT_TRUE(IsVisible("ArenaWindow/Standing/Buttons/LeagueAwards"));
        EXPECT_TRUE(IsVisible("ArenaWindow/Best/ArenaTop"));
        EXPECT_FALSE(The<DeckPreview>().IsActive()) << "the player's team is still shown";
        // Leaving is part of the check: the back key must work again after whatever the test did.
        // The hall is therefore closed when this returns, and a caller has to open it anew before
        // it looks at it again.
        Do("key back\nawait-window Lobby");
    }
};

// The lobby stays among the opened windows the whole time. It is only inactive while the hall
// covers it, and the back key makes it active again.
TEST_F(ArenaHall, OpensOverTheLobbyAndStopsBeingAPopupOnceItHasArrived) {
    OpenHall();
    EXPECT_FALSE(Hall().isPopup);
    EXPECT_FALSE(ui::WindowsManager::Current().GetOpenedWindow(WindowType::Lobby)->Active());
    Do("key back\nawait-window Lobby");
    EXPECT_TRUE(ui::WindowsManager::Current().GetOpenedWindow(WindowType::Lobby)->Active());
}

TEST_F(ArenaHall, ChoosingNoDeckSendsNoJoin) {
    OpenHall();
    // Forgetting first means that Heard reports only what is sent from here on, so an empty result
    // speaks for this visit to the deck window alone.
    Do("server forget\ntap Gate/Start\nawait-window ChooseDeck\nwait 0.5\nkey back\nawait-gone ChooseDeck\nwait 0.5");
    EXPECT_THAT(Heard("JoinGameArena"), testing::IsEmpty());
    ExpectIdleAndLeavable();
}

TEST_F(ArenaHall, AJoinWaitsForAnOpponentWithTheTeamShownAndTheBackKeyIgnored) {
    OpenHall();
    // The opponent is put 15 away while the fixed waits that follow add up to 2.8 at most, so the
    // search is still running at each check and no battle cuts in.
    Do("server arena opponent-in 15");
    Do(kChooseDeck);
    // A picture is taken only when MG_SHOTS names a folder. It is for looking at and decides
    // nothing in the test; without the variable the extra wait is skipped too.
    if (const char* folder = std::getenv("MG_SHOTS")) Do(fmt::format("wait 1\nshot {}/arena_searching.png", folder));
    EXPECT_TRUE(IsVisible("Match/Searching/Cancel"));
    EXPECT_TRUE(The<DeckPreview>().IsActive());
    // The teams take the hall's place: nothing of the standing or the season's best shows through or lies under them.
    EXPECT_FALSE(IsVisible("ArenaWindow/Standing"));
    EXPECT_FALSE(IsVisible("ArenaWindow/Best"));
    Do("key back\nwait 0.5");
    EXPECT_EQ(Top(), WindowType::Arena);
    EXPECT_TRUE(IsVisible("Match/Searching"));
}

// Every refusal, not only the one that the arena names, hands the hall back.
TEST_F(ArenaHall, EveryRefusedJoinGivesTheHallBack) {
    // The first code doubles as the mark of the first pass, so it has to stay first in the list.
    // That pass logs in through OpenHall. The later ones start in the lobby, where
    // ExpectIdleAndLeavable left the game, and a second login would not fit there.
    for (const char* code : {"ERROR_JOIN_TO_ARENA", "USER_ACTIVE_DECK_NOT_FULL", "ACCESS_NOT_ALLOWED"}) {
        SCOPED_TRACE(code);
        if (std::string_view(code) == "ERROR_JOIN_TO_ARENA") OpenHall();
        else Do("tap LobbyWindow/Arena\nawait-window Arena\nwait 1");
        // Set anew on each pass, before the deck is chosen, because choosing the deck is what
        // sends the join.
        Do(fmt::format("server refuse JoinGameArenaRequest {}", code));
        Do(kChooseDeck);
        ExpectIdleAndLeavable();
    }
}

// The server may still be looking after its answer was lost: the player waits on, and can leave by cancelling, even when
// the cancel is lost too.
TEST_F(ArenaHall, AfterAJoinTimesOutThePlayerWaitsAndACancelThatFailsEndsTheWait) {
    OpenHall();
    // Announced before the silence begins, because the error comes up later, during one of the
    // waits.
    ExpectError("Request error (TIMEOUT)");
    Do("server silence 31");
    Do(kChooseDeck);
    // Long enough for the join to time out. The search must still be on screen afterwards, with
    // the team and the cancel button.
    Do("wait 16");
    EXPECT_TRUE(IsVisible("Match/Searching/Cancel"));
    EXPECT_TRUE(The<DeckPreview>().IsActive());
    // The second wait of 16 does for the cancel what the first did for the join: it outlasts the
    // request. The server answers again only after that, so the hall comes back without any answer
    // to the cancel.
    Do("tap Match/Searching/Cancel\nwait 16\nserver behave");
    ExpectIdleAndLeavable();
}

TEST_F(ArenaHall, ACancelThatTheServerAcceptsSaysSoAndGivesTheHallBack) {
    OpenHall();
    Do("server arena opponent-in 15");
    Do(kChooseDeck);
    // The expected words are looked up by their key rather than written out, so the check follows
    // the language that the game runs in.
    Do(fmt::format("tap Match/Searching/Cancel\nawait-text Toast/Message \"{}\"", app::L10n("arena_window_fight_cancel_success_toast")));
    ExpectIdleAndLeavable();
}

TEST_F(ArenaHall, ARefusedCancelEndsTheWaitToo) {
    OpenHall();
    Do("server arena opponent-in 15");
    Do(kChooseDeck);
    // The refusal is set once the search is running and names the cancel request, so the join
    // before it goes through as usual.
    Do("server refuse CancelJoinGameArenaRequest ERROR_JOIN_TO_ARENA\ntap Match/Searching/Cancel");
    ExpectIdleAndLeavable();
}

// The opponent's team shows over the battle, which is then uncovered: the hall lets every touch through to it.
TEST_F(ArenaHall, AnOpponentIsShownAndThenTheBattleIsUncovered) {
    OpenHall();
    Do("server arena opponent-in 1");
    Do(kChooseDeck);
    // The order matters: the opponent is awaited first, while the hall still shows the teams, and
    // the battle window after it.
    Do("await Match/Opponent\nawait-window Battle");
    if (const char* folder = std::getenv("MG_SHOTS")) Do(fmt::format("wait 0.6\nshot {}/arena_versus.png", folder));
    EXPECT_TRUE(Hall().IsInBattle());
    EXPECT_TRUE(IsVisible("Match/Versus"));
    // Time for the teams to leave the screen. Before it Match/Versus is visible over the battle;
    // after it Match/Opponent must be gone.
    Do("wait 2");
    EXPECT_FALSE(IsVisible("Match/Opponent"));
    Do("key back\nwait 0.5");
    EXPECT_EQ(Top(), WindowType::Battle) << "the battle has the back key";
}

TEST_F(ArenaHall, ABattleThatClosesWithoutAResultGivesTheHallBack) {
    OpenHall();
    Do("server arena opponent-in 1");
    Do(kChooseDeck);
    Do("await-window Battle\nwait 2");
    // Closed straight through the window manager, so no result comes with it. The hall has to
    // notice the closing itself, drop its battle state and show the gate again.
    ui::WindowsManager::Current().CloseWindow(WindowType::Battle);
    Do("await-window Arena");
    EXPECT_FALSE(Hall().IsInBattle());
    ExpectIdleAndLeavable();
}

// The arena takes the season's awards at login; its result then waits for the lobby, and is clicked through to its end.
TEST_F(ArenaHall, ANewSeasonShowsItsResultOverTheLobbyAfterLogin) {
    Enter();
    Do("await-window Lobby\nserver season next");
    // The season is moved on first and the scene loaded again afterwards, because the result
    // belongs to a login that finds a new season.
    Reload([] { app::SceneLoadingManager::LoadMainScene(); });
    AwaitData();
    Do("await-window ArenaSeasonResult");
    // Each turn waits and then deals with whatever is on top, until the result window is gone. The
    // limit of six turns keeps a window that never closes from holding the test forever; the wait
    // for the lobby then fails instead.
    for (int click = 0; click < 6 && ui::WindowsManager::Current().GetOpenedWindow(WindowType::ArenaSeasonResult); ++click) {
        Do("wait 2");
        // A safe may open over the result. It is closed directly, not played through, so that the
        // next turn can tap the result again.
        if (ui::WindowsManager::Current().GetOpenedWindow(WindowType::Safe)) {
            ui::WindowsManager::Current().CloseWindow(WindowType::Safe);
        } else if (IsVisible("ArenaSeasonResultWindow/Anywhere")) {
            Do("tap ArenaSeasonResultWindow/Anywhere");
        }
    }
    Do("await-window Lobby");
}

TEST_F(ArenaHall, TheBackKeyPutsTheLeagueAwardsAwayAndLeavesTheHallOpen) {
    OpenHall();
    Do("tap LeagueAwards\nawait Awards/Panel/Close\nkey back\nwait 0.5");
    // The awards lie inside the arena window and are not a window of their own, so the arena is on
    // top both before and after the key. What shows that the key worked is that the awards are no
    // longer visible.
    EXPECT_EQ(Top(), WindowType::Arena);
    EXPECT_FALSE(IsVisible("ArenaWindow/Awards"));
    ExpectIdleAndLeavable();
}

TEST_F(ArenaHall, TheLeagueAwardsAddUpTheLeaguesFromThePlayersDown) {
    Enter();
    // The rank has to be set before the reload, so that the login after it brings the player in
    // with that rank.
    Do("await-window Lobby\nserver arena rank 7 2");
    Reload([] { app::SceneLoadingManager::LoadMainScene(); });
    AwaitData();
    Do("await-window Lobby\ntap LobbyWindow/Arena\nawait-window Arena\nwait 1\ntap LeagueAwards\nwait 0.5");
    if (const char* folder = std::getenv("MG_SHOTS")) Do(fmt::format("shot {}/arena_awards.png", folder));
    const auto& awards = The<SeasonLeagueAwards>();
    // Guards the sum: with only a few leagues listed there would be little or nothing from league
    // 7 on to add up.
    ASSERT_GT(awards.Items().size(), 8u);
    int silver = 0, gold = 0;
    for (const auto& item : awards.Items()) {
        // Both additions hang on the one condition through the comma. With the player in league 7,
        // the awards of 7, 8 and so on are added, and those of leagues 1 to 6 are left out.
        if (item->League() >= 7) silver += item->Silver(), gold += item->Gold();
    }
    Do(fmt::format("expect Total/Silver/Amount +{}", core::ToStringGrouped(silver)));
    // Leagues that give no gold show none, rather than "+0".
    Do(gold > 0 ? fmt::format("expect Total/Gold/Amount +{}", core::ToStringGrouped(gold))
                : std::string("expect-gone Total/Gold/Amount"));
}

}  // namespace
}  // namespace mg::modes

namespace mg::modes {
namespace {

class ArenaTable : public ArenaGame {
protected:    void OpenTable(std::string_view arrange = "wait 0") {
        // The arrange commands run after the login and before the arena is opened, so a rank or an
        // answer set there already applies to the table's first request. The default does nothing.
        // Requests are forgotten just before the tap on ArenaTop, which leaves Heard with those of
        // the table alone.
        Enter();
        Do(arrange);
        Do("await-window Lobby\ntap LobbyWindow/Arena\nawait-window Arena\nwait 1\nserver forget\ntap ArenaTop\n"
           "await-window ArenaTop\nwait 1");
    }
    static ui::ScrollList& List(std::string_view page) { return *The<Scroll>(page).List(); }
    // The places of the rows that the list shows now.
    static std::vector<int> ShownPlaces(std::string_view page) {
        std::vector<int> places;
        // Rows may be present without a record or switched off; both kinds are skipped. The places
        // are sorted because the order of the child objects need not be the order on screen, so
        // front() is the best place shown.
        for (const auto* row : List(page).Object().FindAllInChildren<ArenaTopListItem>()) {
            if (row->TopRec() && row->Object().Active()) places.push_back(row->TopRec()->place);
        }
        std::ranges::sort(places);
        return places;
    }
    // The separate row for the player. It stays in the scene when it is not needed, so ask whether
    // its object is active before relying on its record.
    static const ArenaTopListItem& Own(std::string_view page) {
        return Visible(page).FindChild("Own")->Get<ArenaTopListItem>();
    }
};

TEST_F(ArenaTable, ThisSeasonOpensFirstAndAPlayerOutsideItsPageHasARowOfItsOwn) {
    OpenTable();
    EXPECT_TRUE(The<ui::ToggleButtonGroup>("Tabs").GetActiveToggle()->tag == "CurrentSeasonPage");
    EXPECT_EQ(List("CurrentSeasonPage").totalCount, ArenaTopWindow::kPlacesPerRequest);
    EXPECT_EQ(ShownPlaces("CurrentSeasonPage").front(), 1);
    // A new player is at the bottom of the table.
    ASSERT_TRUE(Own("CurrentSeasonPage").Object().Active());
    EXPECT_GT(Own("CurrentSeasonPage").TopRec()->place, ArenaTopWindow::kPlacesPerRequest);
    EXPECT_EQ(Own("CurrentSeasonPage").TopRec()->userNick, Profile().Nickname.Value());
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
}

TEST_F(ArenaTable, MyPlaceShowsThePlacesFromFiftyAboveThePlayerAndBothViewsComeFromTheirCachesAfterwards) {
    OpenTable();
    // Read before the tap, because the player's own row is switched off in the view that follows.
    const int place = Own("CurrentSeasonPage").TopRec()->place;
    Do("tap CurrentSeasonPage/MyPlace\nwait 1");
    const auto& list = List("CurrentSeasonPage");
    ASSERT_GT(list.totalCount, 0);
    // With 50 places above the player, someone at place 320 gets a list that starts at 270, and
    // someone at place 20 one that starts at 1, never at a negative place. The cast throws if the
    // adapter holds another type.
    EXPECT_EQ(std::any_cast<protocol::arena::UserRankTopRec>(list.adapter.itemAt(0)).place,
              std::max(1, place - ArenaTopWindow::kPlacesAbovePlayer));
    const auto places = ShownPlaces("CurrentSeasonPage");
    EXPECT_THAT(places, testing::Contains(place)) << "the player is among them, and scrolled to";
    EXPECT_FALSE(Own("CurrentSeasonPage").Object().Active());
    // Two more taps go back to the top of the table and then to the player's place again. An
    // unchanged count shows that neither view was requested a second time.
    const auto asked = Heard("CurrentSeasonRankTop").size();
    Do("tap CurrentSeasonPage/MyPlace\nwait 1\ntap CurrentSeasonPage/MyPlace\nwait 1");
    EXPECT_EQ(Heard("CurrentSeasonRankTop").size(), asked);
}

TEST_F(ArenaTable, APlayerInThePageIsLitAndScrolledToWithoutARowBelow) {
    OpenTable("server arena rank 0 0 9999");
    const auto rows = List("CurrentSeasonPage").Object().FindAllInChildren<ArenaTopListItem>();
    // Matched by user id, not by place, and rows without a record are passed over. The assertion
    // that follows must hold before the iterator is used.
    const auto own = std::ranges::find_if(rows, [&](const auto* row) {
        return row->TopRec() && row->TopRec()->userId == Profile().UserId.Value();
    });
    ASSERT_NE(own, rows.end());
    EXPECT_TRUE((*own)->Object().FindChild("HighlightBg")->Active());
    EXPECT_FALSE(Own("CurrentSeasonPage").Object().Active());
}

TEST_F(ArenaTable, TheLastSeasonIsAskedForOnceItsTabIsShown) {
    OpenTable();
    EXPECT_THAT(Heard("PreviousSeasonRankTop"), testing::IsEmpty());
    Do("tap Tabs/PrevTab\nwait 1");
    EXPECT_THAT(Heard("PreviousSeasonRankTop"), testing::SizeIs(1));
    EXPECT_FALSE(IsVisible("CurrentSeasonPage"));
    EXPECT_EQ(ShownPlaces("PrevSeasonPage").front(), 1);
    // Heard still counts from the opening of the table, so a size of one after the second visit
    // means that the first answer was kept.
    Do("tap Tabs/CurrentTab\nwait 0.5\ntap Tabs/PrevTab\nwait 0.5");
    EXPECT_THAT(Heard("PreviousSeasonRankTop"), testing::SizeIs(1));
}

// Neither a refusal nor silence leaves the player behind the overlay.
TEST_F(ArenaTable, ARefusedOrUnansweredTableEndsTheOverlayAndLeavesTheListAsItWas) {
    Enter();
    ExpectError("Request error (TIMEOUT)");
    Do("await-window Lobby\ntap LobbyWindow/Arena\nawait-window Arena\nwait 1");
    // The request goes out as the table opens, so the refusal is set before the tap.
    Do("server refuse CurrentSeasonRankTopRequest\ntap ArenaTop\nawait-window ArenaTop\nwait 1");
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    EXPECT_EQ(List("CurrentSeasonPage").totalCount, 0);
    // The other tab sends a request of its own, this time without an answer. The wait lasts past
    // its timeout, after which the overlay must be gone.
    Do("server silence 31\ntap Tabs/PrevTab\nwait 16");
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    Do("server behave\nkey back\nawait-window Arena");
}

}  // namespace
}  // namespace mg::modes
