// The battle window's controls: the end-turn button with its countdown and iris.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/services/battle_game_state_restore_micro_service.hpp"
#include "battle/view/effects/vfx_effects_controller.hpp"
#include "battle/view/players/interface/action_arrow.hpp"
#include "battle/view/players/interface/player_ui.hpp"
#include "battle/view/players/player.hpp"
#include "battle/view/units/place/platform.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/units/unit.hpp"
#include "battle/view/window/battle_window.hpp"
#include "battle/view/window/controls/diafragm.hpp"
#include "battle/view/window/controls/end_move_button.hpp"
#include "battle/view/window/controls/progress_bar_with_animation.hpp"
#include "battle/view/window/results/mode_results.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/async/clock.hpp"
#include "engine/render/display.hpp"
#include "engine/render/group.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "modes/trials/service/trial_service.hpp"
#include "net/hub/app_service.hpp"
#include "support/game_test.hpp"
#include "support/listening_tutorial.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::battle {
namespace {

using State = EndMoveButton::State;

// Builds the button with a real bar, iris and lock from a small template. The clip moves
// fillAmount from 0 to 1 over its length, so the fill can be read as the share of the bar that has
// passed.
class EndMove : public GameTest {
protected:
    EndMove() {
        SceneObject& root = Spawn(R"(
            <Object>
              <EndMoveButton idle="Looks/Idle" yourMove="Looks/YourMove" endMove="Looks/EndMove"
                             endMoveWaitingCompletion="Looks/Waiting" enemyMove="Looks/EnemyMove" diafragm="Iris"
                             progressBarWithAnimation="Bar" timerDuration="10" lockItemManager="."/>
              <LockItemManager/>
              <Object name="Looks">
                <Object name="Idle"/><Object name="YourMove"/><Object name="EndMove"/><Object name="Waiting"/>
                <Object name="EnemyMove"/>
              </Object>
              <Object name="Bar">
                <ProgressBarWithAnimation animation="." animationName="Fill"/>
                <ClipPlayer><Clip name="Fill" length="1"><Curve path="Fill" fillAmount="0: 0; 1: 1"/></Clip></ClipPlayer>
                <Image name="Fill" fill="left" size="100 10"/>
              </Object>
              <Object name="Iris"><Skeleton figure="Iris"/><Diafragm/></Object>
            </Object>)");
        button = &root.Get<EndMoveButton>();
        // The bar may be hidden at this point, and a search without Inactive::Include could miss
        // it.
        bar = root.FindInChildren<ProgressBarWithAnimation>(Inactive::Include);
        fill = bar->Object().FindInChildren<Image>(Inactive::Include);
        iris = root.FindInChildren<Skeleton>();
        lock = &root.Get<ui::LockItemManager>();
        _changed = button->StateChanged.Subscribe([this](State from, State to) { changes.emplace_back(from, to); });
    }

    // Gives the animation on track 0, or nothing if the iris has not moved yet.
    std::string IrisAnimation() const {
        const TrackEntry* entry = iris->Current(0);
        return entry ? entry->Animation().name : "";
    }
    bool BarShown() const { return bar->Object().Active(); }

    Handle<EndMoveButton> button;
    Handle<ProgressBarWithAnimation> bar;
    Handle<Image> fill;
    Handle<Skeleton> iris;
    Handle<ui::LockItemManager> lock;
    std::vector<std::pair<State, State>> changes;

private:
    // Declared last and so destroyed first, which ends the subscription before the changes that
    // its handler writes to are gone.
    Subscription _changed;
};

TEST_F(EndMove, OnlyTheEndMoveStateUnlocksTheButtonAndOpensTheIrisWhichClosesWhenItIsLeft) {
    EXPECT_EQ(button->CurrentState(), State::Idle);
    EXPECT_TRUE(lock->Locked());

    button->ChangeState(State::YourMove);
    EXPECT_EQ(IrisAnimation(), "") << "a move that may not be ended yet leaves the iris shut";
    button->ChangeState(State::EndMove);
    EXPECT_FALSE(lock->Locked());
    EXPECT_EQ(IrisAnimation(), "open");
    EXPECT_TRUE(button->IsEligibleForEndMove());
    // Repeats the current state on purpose; the list of changes at the end shows that it raised
    // nothing.
    button->ChangeState(State::EndMove);

    button->ChangeState(State::YourMove);
    EXPECT_TRUE(lock->Locked());
    EXPECT_EQ(IrisAnimation(), "close");
    EXPECT_FALSE(button->IsEligibleForEndMove());

    EXPECT_TRUE(IsVisible("Looks/YourMove"));
    for (const char* other : {"Looks/Idle", "Looks/EndMove", "Looks/Waiting", "Looks/EnemyMove"}) {
        EXPECT_FALSE(IsVisible(other)) << other;
    }
    const std::vector<std::pair<State, State>> expected{{State::YourMove, State::EndMove},
                                                        {State::EndMove, State::YourMove}};
    // Four calls give three changes, because one repeats the state. The size is checked first,
    // since front and begin + 1 below need at least one element.
    ASSERT_GE(changes.size(), 3u);
    EXPECT_EQ(changes.front(), std::pair(State::Idle, State::YourMove));
    EXPECT_EQ(std::vector(changes.begin() + 1, changes.end()), expected) << "the same state again raises nothing";
}

TEST_F(EndMove, TheBarAppearsForTheLastSecondsFillsUpInRealTimeAndEndsFullAndHidden) {
    button->InitTimer();
    // The template's timerDuration of 10 seconds gives a bar of 10000, so the bar counts in
    // milliseconds.
    EXPECT_EQ(bar->MaxProgress(), 10000);
    // If the countdown followed the scaled clock, 19.5 seconds would count as almost 44 and the 30
    // would be over before the first check.
    Clock::Current().SetTimeScale(2.25f);  // the countdown does not hurry with the battle
    button->StartTimer(30000);
    Step();
    EXPECT_FALSE(BarShown());

    // The bar covers the last 10 of the 30 seconds. After 19.5 seconds it is still hidden; after
    // 20.5 it has 9.5 left and is 0.05 full; after 25.5 it has 4.5 left and is 0.55 full.
    Wait(19.5);
    EXPECT_FALSE(BarShown());
    Wait(1);
    EXPECT_TRUE(BarShown());
    EXPECT_NEAR(fill->fillAmount, 0.05f, 0.02f);
    Wait(5);
    EXPECT_NEAR(fill->fillAmount, 0.55f, 0.02f);
    EXPECT_NEAR(button->TimerValue(), 4.5, 0.1);

    // This brings the total to 30.5 seconds, just past the end, where the value stays at 0 and
    // does not go below it.
    Wait(5);
    EXPECT_FALSE(BarShown());
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    EXPECT_EQ(button->TimerValue(), 0);
    Clock::Current().SetTimeScale(1);
}

TEST_F(EndMove, AShortCountdownShowsAtOnceAndEndingTheMoveStopsIt) {
    button->InitTimer();
    // Four seconds are less than the bar's ten, so it shows without a wait and starts at 1 - 4/10
    // = 0.6.
    button->StartTimer(4000);
    EXPECT_TRUE(BarShown());
    EXPECT_NEAR(fill->fillAmount, 0.6f, 0.01f);

    button->ChangeState(State::EndMove);
    button->ChangeState(State::EndMoveWaitingCompletion);
    EXPECT_FALSE(BarShown());
    EXPECT_FLOAT_EQ(fill->fillAmount, 1);
    // Without a real stop, three seconds of the countdown would be left and the bar could come
    // back here.
    Wait(1);
    EXPECT_FALSE(BarShown());
}

// InitTimer is left out on purpose, so the bar has no length to divide by. Using it directly
// throws, while the button's own countdown must still show and hide it.
TEST_F(EndMove, ABarWithoutLengthFailsLoudlyButACountdownOverItStillRuns) {
    EXPECT_THROW(bar->UpdateProgress(10), std::invalid_argument);
    EXPECT_THROW(bar->Init(0, 0), std::invalid_argument);
    button->StartTimer(2000);
    Wait(1);
    EXPECT_TRUE(BarShown());
    button->StopTimer();
    EXPECT_FALSE(BarShown());
}

TEST_F(EndMove, TheIrisNamesItsOwnEventsToTheTemplate) {
    auto& diafragm = iris->Object().Get<Diafragm>();
    std::vector<std::string> heard;
    // The array keeps the subscriptions alive for the whole test. It is declared after heard, so
    // it is destroyed before the list that its handlers write to.
    const Subscription subscriptions[] = {diafragm.OnStartOpen.Subscribe([&] { heard.push_back("open"); }),
                                          diafragm.OnStartClose.Subscribe([&] { heard.push_back("close"); }),
                                          diafragm.OnSwitched.Subscribe([&] { heard.push_back("switch"); })};
    for (void (Diafragm::*play)() : {&Diafragm::Open, &Diafragm::Switch, &Diafragm::Close}) {
        (diafragm.*play)();
        // Gives each animation time to reach its event before the next one replaces it.
        Wait(0.6);
    }
    EXPECT_EQ(heard, (std::vector<std::string>{"open", "switch", "close"}));
}

}  // namespace
}  // namespace mg::battle

namespace mg::battle {
namespace {

class Arrow : public GameTest {};

// With start and target in the same spot there is no direction to follow, so the arrow falls back
// to a diagonal. Its length swings between about 150 and 300; the limits leave one unit of
// tolerance, and the 40 frames must show more than 100 of that swing.
TEST_F(Arrow, AimedAtItsOwnStartItStandsUpAndToTheRightAndPulsesBetweenOneAndTwoOfItsShortLengths) {
    auto& arrow = Spawn(R"(<Use template="battle/arrow"/>)").Get<ActionArrow>();
    const Vec2 origin{-300, -100};
    float shortest = 1e9f;
    float longest = 0;
    for (int frame = 0; frame < 40; ++frame) {
        // Draw is called again in every frame, as it would be while a pointer is held still.
        arrow.Draw(origin, origin);
        Step();
        const Vec2 head = Visible("Head").WorldPosition() - origin;
        EXPECT_GT(head.x, 0);
        EXPECT_NEAR(head.x, head.y, 1);
        const float length = std::hypot(head.x, head.y);
        shortest = std::min(shortest, length);
        longest = std::max(longest, length);
    }
    EXPECT_GE(shortest, 149);
    EXPECT_LE(longest, 301);
    EXPECT_GT(longest - shortest, 100) << "it pulses";

    // At 600 the distance is beyond the longest pulse of 300, so the head has to stand at the
    // target itself.
    arrow.Draw(origin, origin + Vec2{600, 0});
    Step();
    EXPECT_NEAR(Visible("Head").WorldPosition().x, origin.x + 600, 1) << "a long one ends at the pointer";
}

// Takes the game past its first start to the lobby. A test then starts its battle through the
// server, and Window may be used once that battle's window has opened.
class BattleOnScreen : public GameTest {
protected:
    BattleOnScreen() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby");
    }

    BattleWindow& Window() { return The<BattleWindow>(); }
    bool RoundBannerPlaying() { return Window().Object().Get<ClipPlayer>().IsPlaying("NewRound"); }
    void AwaitRoundBanner() {
        driver.Await([this] { return RoundBannerPlaying(); }, "the round's banner");
    }
};

// The opponent opens, and the server has moved on to the human's turn by the time that the state comes back.
TEST_F(BattleOnScreen, ARestoreDuringTheRoundBannerStopsItsWaitSoTheRestoredTurnStands) {
    Do("server hurry\nserver battle seed=5 level=3 first=theirs\nawait-window Battle");
    AwaitRoundBanner();
    // Counted before the restore, so that a wait left behind by the banner, or a handler added
    // twice, shows as a different number afterwards.
    const std::size_t listeners = Window().BattleLogic().OnRoundStarted.Subscribers().size();

    // The banner must still be playing at this call; that is the moment when its wait and the
    // restored state could both set the button.
    Window().Controller().GetMicroService<BattleGameStateRestoreMicroService>()->RestoreGameState();
    Do("await-log Initializing game state");
    // Read as soon as the log tells that the state is being applied. A leftover wait would change
    // it during the three seconds that follow.
    const State restored = Window().EndMove().CurrentState();
    Wait(3);  // past the banner's end
    EXPECT_EQ(Window().EndMove().CurrentState(), restored);
    EXPECT_EQ(Window().BattleLogic().OnRoundStarted.Subscribers().size(), listeners);
    // Plays on to the result, which shows that the battle can still be finished after the restore.
    Do("play-battle 5\nawait-window AdventureResult");
}

// The chosen unit's plate stands where it lies over none of the units that the chosen one may strike now.
TEST_F(BattleOnScreen, TheChosenUnitsPlateLiesOverNoneOfItsTargets) {
    Do("server battle seed=5 level=3 mine=Knight,Golem,Gunslinger,Bonebow theirs=Capling,Bonereaver,Wisp,Gravehound\n"
       "await-window Battle\nawait Hints/SelectUnit\nwait 2");
    // The two sizes have different proportions, which moves the plate and the units against each
    // other.
    for (const char* size : {"1366x768", "1024x768"}) {
        Do(fmt::format("resize {}\nwait 0.5\ntap \"Unit place 1\"\nawait AttackPlate/Body/Full/Text\nwait 0.5", size));
        const Rect plate = Visible("AttackPlate").WorldBounds();
        int targets = 0;
        for (const Unit* unit : Window().Object().FindAllInChildren<Unit>()) {
            // The platform's selection tells whether the chosen unit may strike this one now; the
            // plate may lie over the others.
            const PlatformSelection selection = unit->GetUnitPlace()->GetPlatform().CurrentSelection();
            if (selection != PlatformSelection::PossibleAttackTarget &&
                selection != PlatformSelection::PossibleAbilityTarget)
                continue;
            ++targets;
            EXPECT_FALSE(plate.Overlaps(unit->Object().WorldBounds())) << unit->Alias() << " at " << size;
        }
        // Without this count the loop would also pass if no unit had been marked as a target.
        EXPECT_GT(targets, 1) << size;
        Do("tap Deselect\nawait-gone AttackPlate/Body/Full/Text");
    }
}

// A nick as long as the server allows shrinks, and what still has no room ends in an ellipsis, on both sides.
TEST_F(BattleOnScreen, ALongNickInTheHeaderIsCutWithAnEllipsisRatherThanSilently) {
    Do("server battle seed=5 level=3\nawait-window Battle");
    for (IPlayerPresenter* side : {&Window().Controller().FirstPlayer(), &Window().Controller().SecondPlayer()}) {
        PlayerUI& ui = Player::Of(*side).UI();
        const Text& name = ui.Object().FindChild("NamePlate/Name")->Get<Text>();
        ui.SetPlayerName("Brackwater");
        EXPECT_FALSE(name.Cut());
        ui.SetPlayerName("Brackwater Longfellow IV");
        // A long nick has to be cut and yet fit its field, and its letters may not shrink below 26
        // to make room.
        EXPECT_TRUE(name.Cut());
        EXPECT_FALSE(name.Overflows());
        EXPECT_GE(name.FittedFontSize(), 26);
    }
}

// A hold on a picture that the battle holds shares its token; on one that nobody holds, it is the only one.
TEST_F(BattleOnScreen, TheBattleKeepsThePicturesThatItMayShowUntilItEndsAndReadiesItsEffectsMeanwhile) {
    Do("server battle seed=5 level=3\nawait-window Battle");
    Display& display = *Display::Current();
    const Unit& unit = The<Unit>();
    // Two pictures are taken by name and one from the unit's own figure, so both shared pictures
    // and those of the cards in play are covered.
    const std::vector<Sprite> pictures{Sprite::Find("status/burning"), Sprite::Find("particles/puff"),
                                       unit.Object().FindInChildren<Skeleton>()->GetFigure().Parts()[0].SpriteFor(0)};
    // The comma makes both calls the body of the loop, so each frame is stepped and then composed.
    // The 90 frames leave time for pictures and effects to be readied.
    for (int frame = 0; frame < 90; ++frame) Step(), display.Compose();
    // The temporary token from Hold counts as one use, so more than 1 means that somebody else
    // holds the picture too.
    for (const Sprite picture : pictures) EXPECT_GT(display.Hold(picture).use_count(), 1) << picture.Name();
    // An effect is ready when it answers to the key and is not playing. Inactive objects have to
    // be searched as well, because a waiting effect may be switched off.
    const auto ready = [&](const std::string& key) {
        return std::ranges::any_of(Window().Object().FindAllInChildren<BaseVFX>(Inactive::Include),
                                   [&](const BaseVFX* effect) { return effect->Answers(key) && !effect->IsActive(); });
    };
    const std::string hero(NameOf(Player::Of(Window().Controller().FirstPlayer()).PlayerModel().heroModel.heroClass));
    for (const std::string& key : {hero, std::string("CardDeactivate")}) EXPECT_TRUE(ready(key)) << key;

    ui::WindowsManager::Current().CloseWindow(ui::WindowType::Battle);
    // Gives the closed window time to go, since its holds have to be released before the counts
    // can fall to 1.
    Step(2);
    for (const Sprite picture : pictures) EXPECT_EQ(display.Hold(picture).use_count(), 1) << picture.Name();
}

// Nothing glows while the game plays for the human, and no hint asks for a click beside the button that says so.
TEST_F(BattleOnScreen, WhileTheGamePlaysForTheHumanNoHintAsksToPickAUnitOrToEndTheTurn) {
    Do("server battle seed=3\nawait-window Battle\nawait Hints/SelectUnit\ntap Toggles/Auto");
    int ending = 0;
    // Ends at the result window or after 1200 frames, so a battle that hangs cannot keep the test
    // running for ever.
    for (int frame = 0; frame < 1200 && !ui::WindowsManager::Current().GetOpenedWindow(ui::WindowType::AdventureResult);
         ++frame) {
        Step();
        // The hints are checked in the frames where the button says that the turn is ending; other
        // states are passed over.
        if (Window().EndMove().CurrentState() != State::EndMoveWaitingCompletion) continue;
        ++ending;
        ASSERT_FALSE(IsVisible("Hints/SelectUnit")) << "frame " << frame;
        ASSERT_FALSE(IsVisible("Hints/EndMove")) << "frame " << frame;
    }
    // Makes sure that the checks above ran in more than 100 frames and did not pass because the
    // state never came up.
    EXPECT_GT(ending, 100);
}

TEST_F(BattleOnScreen, UnderTheResultTheButtonTellsOfNoTurn) {
    Do("server battle seed=5 level=3\nawait-window Battle\nplay-battle 5\nawait-window AdventureResult\nwait 2");
    EXPECT_EQ(Window().EndMove().CurrentState(), State::Idle);
    // Searches the printed tree of the turn's controls, so a label left over from any turn is
    // found whichever object carries it.
    const std::string turn = Do("tree Turn");
    for (const char* text : {"Ending", "End turn", "Wait", "Your turn", "Their turn"}) {
        EXPECT_EQ(turn.find(text), std::string::npos) << text << " in\n" << turn;
    }
}

}  // namespace
}  // namespace mg::battle

namespace mg::battle {
namespace {

// The trials show their result without a window of their own.
TEST_F(BattleOnScreen, ATrialsResultIsToastedAndEndsTheBattleWithoutAWindow) {
    // The server's usual result is dropped, so the trial's own message raised below is the only
    // result that the client hears of.
    Do("server battle seed=5 level=3\nawait-window Battle\nawait Hints/SelectUnit\nserver drop BattleResultNotify");
    net::AppService::FindCurrent()->Get<modes::TrialService>().BattleResult.Raise(
        protocol::trial::GameTrialResultNotify{.result = protocol::trial::GameTrialResult::WIN});
    // The human loses on the server, yet the toast says WIN, so its text comes from the raised
    // message and not from the way the battle ended.
    Do("server lose\nawait-window Lobby\nawait-text Toast/Message \"Trial WIN\"");
    EXPECT_EQ(Do("windows").find("AdventureResult"), std::string::npos);
}

}  // namespace
}  // namespace mg::battle

namespace mg::battle {
namespace {

TEST_F(BattleOnScreen, ALessonsStepHidesTheHintsWhileItRunsUnlessItWaitsForTheBattleToBePlayed) {
    // A tutorial controller that only announces its commands.
    ui::QuietTutorial lessons;
    // The place has to be empty before this test registers its own controller, and both happen
    // before the battle opens.
    ui::VacateTutorialController();
    app::AllServices::RegisterSingle<ui::ITutorialController>(&lessons);
    Do("server battle seed=5 level=3\nawait-window Battle\nawait Hints/SelectUnit");
    const Handle<Group> hints = &The<Group>("Hints");
    const auto hintsAlpha = [&] { return hints->alpha; };
    // The two commands that wait for a played battle leave the hints at full alpha, since the
    // player needs them to go on. The command with the value 0 takes them down to 0.
    const struct {
        ui::TutorialCommandType command;
        float alphaWhileItRuns;
    } cases[] = {{ui::TutorialCommandType::WaitForTutorialResult, 1},
                 {ui::TutorialCommandType::WaitForAdventureWin, 1},
                 {ui::TutorialCommandType(0), 0}};
    for (const auto& [command, alphaWhileItRuns] : cases) {
        lessons.StartCommand(command);
        EXPECT_EQ(hintsAlpha(), alphaWhileItRuns) << int(command);
        lessons.FinishCommand(command);
        // Each command is finished before the next starts, and the hints must be back at 1 by
        // then, so no case passes on what the one before left behind.
        EXPECT_EQ(hintsAlpha(), 1) << int(command);
    }
    // The registered pointer leads to a local object, so it has to be withdrawn before the test
    // returns.
    app::AllServices::UnRegisterSingle<ui::ITutorialController>(&lessons);
}

}  // namespace
}  // namespace mg::battle
