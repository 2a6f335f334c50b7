/*
 * Opens the challenge lobby over a state that the tests feed as the server would, with full
 * descriptions of a run and with battle results. From there it checks the road of checkpoints, the
 * window's theme, the countdowns and the dialog for a new difficulty. The state outlives the
 * window and keeps changing while the window is closed or covered, so several tests change it
 * first and look afterwards. Helpers turn what is on screen into short strings and numbers that
 * can be compared at once.
 */
#include "challenge/ui/lobby/challenge_lobby_window.hpp"

#include <gmock/gmock.h>

#include "account/profile/user_profile.hpp"
#include "app/themes/theme_switcher.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/text/text.hpp"
#include "support/game_test.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {
namespace {

using protocol::challenge::ChallengeBattleResult;
using protocol::challenge::ChallengeBattleResultNotify;
using protocol::challenge::ChallengeInfo;
using testing::ElementsAre;
using testing::IsEmpty;
using Type = ChallengeCheckpointType;

// The gold grows with the number, so an award tells which checkpoint it came from: number 2 gives
// 20.
ChallengeCheckpointInfo Checkpoint(int number, Type type = Type::COMMON) {
    return {.number = number, .goldAward = 10 * number, .type = type};
}

// A ladder of this many checkpoints, the last of them the final one.
ChallengeInfo Ladder(int checkpoints, int current, int difficulty = 1, std::int64_t timeout = 3'600'000) {
    // The timeout is in milliseconds, an hour by default. With zero checkpoints the loop adds
    // nothing and the run has an empty road.
    ChallengeInfo info{.isRunning = true, .stateChangeTimeout = timeout, .currentCheckpoint = current,
                       .difficulty = difficulty};
    for (int number = 1; number <= checkpoints; ++number)
        info.checkpoints.push_back(Checkpoint(number, number == checkpoints ? Type::FINAL : Type::COMMON));
    return info;
}

// Sets just the result and the next checkpoint. Tests that finish a run or climb add the other
// fields themselves.
ChallengeBattleResultNotify Win(int nextCheckpoint) {
    return {.result = ChallengeBattleResult::WIN, .currentCheckpoint = nextCheckpoint};
}

class ChallengeLobby : public GameTest {
protected:
    // The state is provided to the world before any window opens, so the lobby works with the one
    // that the tests hold in _state.
    ChallengeLobby() : _state(std::make_shared<ChallengeState>(account::UserProfile::Instance().ChallengeCoins)) {
        World::Current().Provide<IChallengeState>(_state);
        Template("WindowsManager").Instantiate();
        Step();
    }

    // The thirty steps give the window time to open and the road time to be walked before anything
    // is read.
    ChallengeLobbyWindow& Open() {
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::ChallengeLobby);
        Step(30);
        return Lobby();
    }
    static ChallengeLobbyWindow& Lobby() { return The<ChallengeLobbyWindow>(); }
    static ChallengeMapPresenter& Map() { return The<ChallengeMapPresenter>(); }

    // Each placed checkpoint's looks, in road order; "-" for one that is left off.
    static std::vector<std::string> Looks() {
        // Joins a checkpoint's themes with spaces, its type and then its condition, as in "COMMON
        // Passed". A checkpoint left off keeps its "-", so the indices still match the order of
        // the run.
        std::vector<std::string> looks;
        for (const auto& checkpoint : Map().Checkpoints()) {
            looks.push_back(checkpoint ? core::ToStringAllSimple(checkpoint->Object().Find<app::ThemeSwitcher>()
                                                                     ->CurrentThemes(),
                                                                 [](auto& id) { return id; }, " ")
                                       : "-");
        }
        return looks;
    }
    // How far the road is lit, and the slot at which its marker stands, once it has walked there.
    static std::pair<int, int> Road() {
        // Each active segment adds one. The marker counts as standing at a slot only if their x
        // positions are equal, and the slot is given from 1; a marker still between two slots
        // gives 0, so a walk that has not ended fails the comparison.
        int lit = 0;
        for (auto* segment : Visible("Road/Lit").Children()) lit += segment->Active();
        const float markerX = Visible("Map/Marker").position.x;
        const auto slots = Visible("Map/Slots").Children();
        const auto at = std::ranges::find_if(slots, [&](auto* slot) { return slot->position.x == markerX; });
        return {lit, at == slots.end() ? 0 : int(at - slots.begin()) + 1};
    }
    static std::vector<std::string> Themes() { return Lobby().Object().Find<app::ThemeSwitcher>()->CurrentThemes(); }
    // Counts the active dialogs instead of looking for one, so a second announcement on top of the
    // first would be noticed.
    static int DialogsShown() {
        int shown = 0;
        for (auto* child : Lobby().Object().Children())
            if (child->Find<ChallengeNewDifficultyDialog>() && child->Active()) ++shown;
        return shown;
    }

    std::shared_ptr<ChallengeState> _state;
};

TEST_F(ChallengeLobby, TheRoadShowsPassedCurrentAndLockedCheckpointsAndWalksToTheCurrentOne) {
    struct Case {
        int current;
        std::vector<std::string> looks;
        std::pair<int, int> road;
    };
    // At checkpoint 2 one segment is lit and the marker is at slot 2; at 3 it is two segments and
    // slot 3. At 0 nothing is lit, yet the marker still stands at slot 1.
    const Case cases[] = {
        {0, {"COMMON Locked", "COMMON Locked", "FINAL Locked"}, {0, 1}},
        {2, {"COMMON Passed", "COMMON Current", "FINAL Locked"}, {1, 2}},
        {3, {"COMMON Passed", "COMMON Passed", "FINAL Current"}, {2, 3}},
        // Past the end every checkpoint is passed, and the marker stops at the last slot of the map.
        {40, {"COMMON Passed", "COMMON Passed", "FINAL Passed"}, {5, 6}},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.current);
        _state->InitState(Ladder(3, each.current));
        Open();
        EXPECT_EQ(Looks(), each.looks);
        EXPECT_EQ(Road(), each.road);
        // Closing the window makes the next round go through a new opening with its own ladder.
        Lobby().Close();
        Step(30);
    }
}

TEST_F(ChallengeLobby, CheckpointsWithoutASlotOrWithANumberOffTheMapAreLeftOutAndTheRestShown) {
    ChallengeInfo info = Ladder(8, 2);
    info.checkpoints[1].number = 0;  // a number that matches no place
    _state->InitState(info);
    Open();
    // The list keeps an entry for each of the eight checkpoints, and those left off are null. Six
    // are placed, so a caller has to test an entry before using it.
    EXPECT_EQ(Map().Checkpoints().size(), 8u);
    EXPECT_EQ(std::ranges::count_if(Map().Checkpoints(), [](auto& each) { return bool(each); }), 6);
    EXPECT_TRUE(Logged("has no slot; it is left off the map"));
    EXPECT_TRUE(Logged("Checkpoint number 0 is outside 1 to 8"));
    EXPECT_EQ(Looks()[0], "COMMON Passed");
    EXPECT_EQ(Looks()[2], "COMMON Locked");
}

TEST_F(ChallengeLobby, TheWindowLooksFollowTheRunAndTheCountdownKeepsFallingBetweenOpenings) {
    _state->InitState(Ladder(3, 1, 1, 600'000));
    // The two minutes pass before the window opens, so the countdown has to run from the moment
    // the state was told: 600'000 - 120'000 = 480'000. Another minute with the window closed
    // leaves 420'000. The tolerance of 2'000 covers the time spent on opening and closing.
    Wait(120);
    Open();
    EXPECT_THAT(Themes(), ElementsAre("Running"));
    EXPECT_NEAR(The<ui::TextTimer>("ChallengeLobbyWindow/Info/EndsIn").TimeLeftInMillis(), 480'000, 2'000);
    Lobby().Close();
    Step(30);

    Wait(60);
    Open();
    EXPECT_NEAR(The<ui::TextTimer>("ChallengeLobbyWindow/Info/EndsIn").TimeLeftInMillis(), 420'000, 2'000);

    // The run ends: the road empties and the next run is counted down to.
    ChallengeBattleResultNotify finished = Win(2);
    // A battle result can also end the run. Its startTimeout then feeds the other timer, the one
    // that counts down to the next run.
    finished.isFinished = true;
    finished.startTimeout = 90'000;
    _state->InitState(finished);
    Step();
    EXPECT_THAT(Themes(), ElementsAre("NotRunning"));
    EXPECT_THAT(Map().Checkpoints(), IsEmpty());
    EXPECT_NEAR(The<ui::TextTimer>("ChallengeLobbyWindow/Info/StartsIn").TimeLeftInMillis(), 90'000, 2'000);

    // Not running, with no checkpoints and a timeout of -1, the run is shown as unavailable,
    // unlike the finished run above that has a next start to wait for.
    ChallengeInfo none = Ladder(0, 0, 1, -1);
    none.isRunning = false;
    _state->InitState(none);
    Step();
    EXPECT_THAT(Themes(), ElementsAre("Unavailable"));
}

// Until the server has described the run the lobby knows neither its difficulty nor its countdown, and says so.
TEST_F(ChallengeLobby, BeforeTheRunIsDescribedTheLobbyClaimsNoDifficultyOrCountdown) {
    // InitState has not been called yet, so the window opens over a state without a description.
    Open();
    EXPECT_THAT(Themes(), ElementsAre("Waiting"));
    EXPECT_FALSE(IsVisible("ChallengeLobbyWindow/Info/Difficulty"));
    EXPECT_FALSE(IsVisible("ChallengeLobbyWindow/Info/StartsIn"));
    Do("expect ChallengeLobbyWindow/Info/Waiting \"The run's news has not come yet. Look in again in a moment.\"\n"
       "expect-fit");

    // The window is already open here and has to pick the description up without being opened
    // again.
    _state->InitState(Ladder(3, 1, 2));
    Step();
    EXPECT_THAT(Themes(), ElementsAre("Running"));
    EXPECT_FALSE(IsVisible("ChallengeLobbyWindow/Info/Waiting"));
    EXPECT_EQ(The<Text>("ChallengeLobbyWindow/Info/Difficulty").text, "Difficulty 2");
}

TEST_F(ChallengeLobby, AFinishedRunStillShowsItsRoadWhenTheLobbyOpensButNoCheckpointOpensTheBuilder) {
    // The run has stopped at checkpoint 3 with a minute on the clock. The road is read from the
    // checkpoints that the description still carries.
    ChallengeInfo over = Ladder(3, 3, 1, 60'000);
    over.isRunning = false;
    _state->InitState(over);
    Open();
    EXPECT_THAT(Themes(), ElementsAre("NotRunning"));
    EXPECT_EQ(Looks().size(), 3u);
    // Where it stopped is lit, but leads to no deck builder: there is no run to build a deck for.
    Do("tap Slot3\nwait 0.5");
    EXPECT_FALSE(ui::WindowsManager::Current().GetOpenedWindow(ui::WindowType::Challenge));
}

TEST_F(ChallengeLobby, OnlyAClimbInADescribedRunAnnouncesTheNewDifficulty) {
    Open();
    // The first description, while the lobby is open, is no climb.
    _state->InitState(Ladder(3, 1, 2));
    Step();
    EXPECT_EQ(DialogsShown(), 0);
    EXPECT_EQ(The<Text>("ChallengeLobbyWindow/Info/Difficulty").text, "Difficulty 2");

    // One message both ends the old run and describes the next: difficulty 3, its checkpoints, and
    // the road starting again at 1.
    ChallengeBattleResultNotify climb = Win(1);
    climb.isFinished = true;
    climb.isNewDifficultyReached = true;
    climb.difficulty = 3;
    climb.checkpoints = {Checkpoint(1), Checkpoint(2), Checkpoint(3, Type::FINAL)};
    _state->InitState(climb);
    Step();
    EXPECT_EQ(DialogsShown(), 1);
    EXPECT_EQ(The<Text>("ChallengeLobbyWindow/new_difficulty_dialog/Difficulty").text, "Difficulty 3");
    EXPECT_EQ(Looks(), (std::vector<std::string>{"COMMON Current", "COMMON Locked", "FINAL Locked"}));

    // The same difficulty again, and a new run that starts lower, say nothing.
    _state->InitState(climb);
    _state->InitState(Ladder(3, 1, 1));
    Step();
    // The one dialog counted here is still the first, which nobody has closed. Neither the repeat
    // of difficulty 3 nor the drop to 1 has added another.
    EXPECT_EQ(DialogsShown(), 1);
    Do("tap new_difficulty_dialog/Ok");
    Step(2);
    EXPECT_EQ(DialogsShown(), 0);
}

TEST_F(ChallengeLobby, HearsTheRunWhileABattleCoversIt) {
    _state->InitState(Ladder(3, 1, 1));
    Open();
    // The other window covers the lobby and makes it inactive, which the assertion below confirms
    // before the news arrives.
    ui::WindowsManager::Current().OpenWindow(ui::WindowType::ChallengeTop);
    Step(30);
    ASSERT_FALSE(Lobby().Active());

    ChallengeBattleResultNotify climb = Win(1);
    climb.isFinished = true;
    climb.isNewDifficultyReached = true;
    climb.difficulty = 2;
    climb.checkpoints = {Checkpoint(1), Checkpoint(2, Type::FINAL)};
    _state->InitState(climb);
    // The second message carries neither checkpoints nor a difficulty, so the two checkpoints of
    // the climb must remain while the current one moves from 1 to 2. That gives one lit segment
    // and the marker at slot 2, and the climb is still announced once.
    _state->InitState(Win(2));
    Step();

    ui::WindowsManager::Current().CloseWindow(ui::WindowType::ChallengeTop);
    Step(30);
    ASSERT_TRUE(Lobby().Active());
    EXPECT_EQ(Looks(), (std::vector<std::string>{"COMMON Passed", "FINAL Current"}));
    EXPECT_EQ(DialogsShown(), 1);
    EXPECT_EQ(Road(), std::pair(1, 2));
}

TEST_F(ChallengeLobby, OnlyTheCurrentCheckpointOpensTheDeckBuilder) {
    // Asking the window manager for the builder is the lobby's part. The builder itself needs the challenge's service,
    // which a lobby on its own has not, so it comes up empty and says so.
    const auto builderAsked = [] { return ui::WindowsManager::Current().GetOpenedWindow(ui::WindowType::Challenge); };
    // The complaints are announced before the tap on Slot2 that causes them.
    for (const char* complaint : {"The deck builder opens before the challenge", "was not given a data source",
                                  "the deck presenter starts before its Construct",
                                  "was not given the challenge's state"}) {
        ExpectError(complaint);
    }
    _state->InitState(Ladder(3, 2));
    Open();
    // With the current checkpoint at 2, Slot1 is passed and Slot3 is locked. The wait gives a
    // window opened by mistake the time to show up.
    Do("tap Slot1\ntap Slot3\nwait 0.5");
    EXPECT_FALSE(builderAsked());
    Do("tap Slot2\nwait 0.5");
    EXPECT_TRUE(builderAsked());
}

TEST_F(ChallengeLobby, TheAwardHintListsTheAwardsAboveNothingInTheirOrder) {
    struct Case {
        ChallengeCheckpointInfo info;
        const char* text;
    };
    // The order of the lines is the hint's own: gems come before experience although the
    // experience field is declared first. Awards of zero or less get no line, so the last case
    // leaves the heading alone.
    const Case cases[] = {
        {{.unitExpAward = 10, .gemAward = 5},
         "<b>Awards</b>\n<nobr><sprite name=gem> 5 gems</nobr>\n"
         "<nobr><sprite name=experience> 10 experience for each unit</nobr>"},
        {{.goldAward = 1, .silverAward = 2, .coinsAward = 3},
         "<b>Awards</b>\n<nobr><sprite name=gold> 1 gold</nobr>\n<nobr><sprite name=silver> 2 silver</nobr>\n"
         "<nobr><sprite name=challenge/boosters/coin> 3 challenge coins</nobr>"},
        {{.goldAward = 0, .silverAward = -4}, "<b>Awards</b>\n"},
    };
    for (const Case& each : cases) EXPECT_EQ(CheckpointAwardsHint::BuildDescription(each.info), each.text);

    _state->InitState(Ladder(3, 1));
    Open();
    // Checkpoint 2 of the ladder gives 10 * 2 = 20 gold and nothing else, hence a single line. A
    // tap elsewhere closes the hint again.
    Do("tap Slot2/Awards");
    EXPECT_TRUE(IsVisible("AwardsHint"));
    EXPECT_EQ(The<Text>("AwardsHint/Message").text,
              "<b>Awards</b>\n<nobr><sprite name=gold> 20 gold</nobr>");
    Do("tap 5 5");
    Step();
    EXPECT_FALSE(IsVisible("AwardsHint"));
}

}  // namespace
}  // namespace mg::challenge
