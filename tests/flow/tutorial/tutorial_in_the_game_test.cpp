#include "account/account_test.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_model.hpp"
#include "battle/engine/core/card_models.hpp"
#include "battle/engine/core/player_model.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/render/group.hpp"
#include "engine/scene/world.hpp"
#include "flow/tutorial/tutorial.hpp"
#include "flow/tutorial/tutorial_command.hpp"
#include "flow/tutorial/tutorial_command_precondition.hpp"
#include "flow/tutorial/tutorial_conditions.hpp"
#include "flow/tutorial/tutorial_controller.hpp"
#include "flow/tutorial/tutorial_narrator_controller.hpp"
#include "flow/tutorial/tutorial_test_steps.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "protocol/modes/adventure.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

using ui::TutorialType;
using Cmd = ui::TutorialCommandType;

// The game after the login, with the test's chain in place of the scene's tutorials.
class TutorialInTheGame : public account::AccountTest {
protected:
    TutorialInTheGame() {
        Enter();
        Do("await-window Lobby");
        TutorialController::Instance()->Object().Destroy();
        Step(1);
        Spawn(kTutorialChain);
    }
    static TutorialController& Controller() { return *TutorialController::Instance(); }
    static Tutorial& Adventure() { return *Controller().GetTutorial(TutorialType::Adventure); }
    // The adventure tutorial at its second step, with the adventure window open.
    void AtTheSecondAdventureStep() {
        app::Settings().CurrentTutorialType.SetValue(TutorialType::Adventure);
        app::Settings().CurrentTutorialCommandType.SetValue(Cmd::EnterAdventure);
        Controller().ScheduleTutorialStart();
        Controller().TutorialCommandTriggered(TutorialType::Adventure, Cmd::EnterAdventure);
        Controller().OnCommandExecuted(TutorialType::Adventure, Cmd::EnterAdventure);
        Controller().TutorialCommandTriggered(TutorialType::Adventure, Cmd::EnterAdventureZone);
        ASSERT_TRUE(Adventure().GetCommand(Cmd::EnterAdventureZone)->Activated());
        app::AllServices::Get<ui::WindowsManager>().OpenWindow(ui::WindowType::Adventure);
        Do("await-window Adventure");
    }
    static void Result(bool isWin) {
        modes::BattleResultNotify result;
        result.isWin = isWin;
        net::Service<modes::GameAdventureService>().ResultNotify.Raise(result, false);
    }
};

class TutorialsOfTheMainScene : public account::AccountTest {
protected:
    // The lobby, with the collection's tutorial launched.
    TutorialController& InTheLobbyWithTheCollectionsTutorial() {
        Enter();
        Do("await-window Lobby");
        TutorialController& controller = *TutorialController::Instance();
        controller.TestLaunchTutorial(TutorialType::Deck);
        return controller;
    }
    // ... and the collection opened through the lobby's door, as its first step asks.
    TutorialController& InTheCollection() {
        TutorialController& controller = InTheLobbyWithTheCollectionsTutorial();
        Do("await-tappable LobbyWindow/Collection\nwait 2\ntap LobbyWindow/Collection\nawait-window CardCollection");
        return controller;
    }
    // The road's tutorial launched in the lobby and followed through the lobby's door to its step at the zone.
    TutorialController& OnTheRoadsZoneStep() {
        Enter();
        Do("await-window Lobby");
        TutorialController& controller = *TutorialController::Instance();
        controller.TestLaunchTutorial(TutorialType::Adventure);
        Do("await AdventureTutorial/EnterAdventure/Done");
        controller.SkipNarratorTyping();
        Do("await-tappable LobbyWindow/Adventure\ntap LobbyWindow/Adventure\nawait-window Adventure\n"
           "await AdventureTutorial/EnterAdventureZone/Done");
        return controller;
    }
    // The collection's tutorial from its tabs to the step at the deck, past the Musketeer's level-up.
    static void ToTheStepAtTheDeck(TutorialController& controller) {
        for (Cmd step : {Cmd::DeckHeroesAndCardsInterview, Cmd::DeckChooseMusketeerToUpgrade,
                         Cmd::DeckUpgradeMusketeerInfo, Cmd::DeckUpgradeMusketeer, Cmd::DeckUpgradeMusketeerClose})
            controller.OnCommandExecuted(TutorialType::Deck, step);
        controller.TutorialCommandTriggered(TutorialType::Deck, Cmd::DeckOpenDeckConstructor);
    }
};

TEST_F(TutorialsOfTheMainScene, AreTheFourInChainOrderBesideTheNarrators) {
    const auto* controller = TutorialController::Instance();
    ASSERT_TRUE(controller);
    EXPECT_EQ(ui::ITutorialController::Instance(), controller);
    EXPECT_TRUE(controller->NarratorController());
    std::vector<TutorialType> chain;
    for (const auto& tutorial : controller->Tutorials()) chain.push_back(tutorial->Type());
    EXPECT_THAT(chain, testing::ElementsAre(TutorialType::Battle, TutorialType::Adventure, TutorialType::Deck,
                                            TutorialType::TrainCard));
}

// The area that finishes the text lies over the button that the step points at, which would never hear the tap, and
// the next step would point into a window that did not open.
TEST_F(TutorialsOfTheMainScene, ATapWhileTheNarratorTypesOnlyFinishesTheText) {
    InTheLobbyWithTheCollectionsTutorial();
    Do("await DeckTutorial/DeckEnterHeroesAndCards/Sheet/Window/Done");
    const auto* narrators = TutorialController::Instance()->NarratorController();
    ASSERT_TRUE(narrators->IsTextMessageAnimationRunning());
    const Vec2 collection = World::Current().Root().FindChild("LobbyWindow/Collection")->WorldBounds().Center();
    driver.Tap(collection);
    Wait(1);
    EXPECT_FALSE(narrators->IsTextMessageAnimationRunning());
    EXPECT_EQ(ui::Tutorials::StartedTutorialStep()->command, Cmd::DeckEnterHeroesAndCards);
    EXPECT_EQ(app::AllServices::Get<ui::WindowsManager>().GetTopWindow()->Type(), ui::WindowType::Lobby);

    driver.Tap(collection);
    Do("await-window CardCollection\nawait DeckTutorial/DeckHeroesAndCardsInterview/Sheet/Window/Done");
}

// A step inside the deck's editor that showed after the editor had closed would hold the player behind its sheet with
// nothing to tap: whether the editor closes on the step's way or under it, the tutorial goes back to the deck that opens
// the editor, and from there on again.
// A lesson that leads from the lobby into its windows begins only once nothing lies over the lobby, a dialog no more
// than a battle's result: over one, its bubble and hand would hide the only way on, and hold the back key. Here the
// map under a dialog comes back, as it does when a battle closes under its result, and then goes.
TEST_F(TutorialsOfTheMainScene, ALessonFromTheLobbyWaitsUntilNothingLiesOverIt) {
    Enter();
    Do("await-window Lobby");
    TutorialController& controller = *TutorialController::Instance();
    controller.Remember("IsTrainCardsAvailable", "True");
    controller.SetLvl(3);
    auto& windows = app::AllServices::Get<ui::WindowsManager>();
    auto& settings = app::Settings();
    for (const auto& [type, first] : {std::pair{TutorialType::Adventure, Cmd::EnterAdventure},
                                      std::pair{TutorialType::Deck, Cmd::DeckEnterHeroesAndCards},
                                      std::pair{TutorialType::TrainCard, Cmd::TrainCardEnterStore}}) {
        SCOPED_TRACE(core::ToText(type));
        windows.OpenWindow(ui::WindowType::Adventure);
        Do("await-window Adventure");
        windows.OpenDialog("Title", "Text", "Ok");
        Do("await-window Dialog");
        settings.CurrentTutorialType.SetValue(type);
        settings.CurrentTutorialCommandType.SetValue(first);
        settings.TutorialEnabled.SetValue(true);
        SceneObject& map = windows.GetOpenedWindow(ui::WindowType::Adventure)->Object();
        map.SetActive(false);
        map.SetActive(true);
        windows.CloseWindow(ui::WindowType::Adventure);
        Do("wait 2");
        const TutorialCommand& step = *controller.GetTutorial(type)->GetCommand(first);
        EXPECT_FALSE(step.Activated() || step.Waiting());
        Do("tap DialogWindow/Ok\nawait-gone DialogWindow\nwait 2");
        EXPECT_TRUE(step.Activated());
        controller.CancelTutorial(type);
        controller.GetTutorial(type)->SetStarted(false);
        settings.TutorialEnabled.SetValue(false);
    }
}

TEST_F(TutorialsOfTheMainScene, TheStepsInsideTheDeckEditorShowOnlyWhileItIsOpen) {
    TutorialController& controller = InTheCollection();
    controller.OnCommandExecuted(TutorialType::Deck, Cmd::DeckEnterHeroesAndCards);
    ToTheStepAtTheDeck(controller);
    auto& windows = app::AllServices::Get<ui::WindowsManager>();
    const Tutorial& deck = *controller.GetTutorial(TutorialType::Deck);
    for (const char* closing : {"on its way", "shown"}) {
        SCOPED_TRACE(closing);
        Do("await DeckTutorial/DeckOpenDeckConstructor/Sheet/Window/Done");
        controller.SkipNarratorTyping();
        Do("await-tappable Decks/List/deck_item\ntap Decks/List/deck_item\nawait-window DeckConstructor");
        if (std::string_view(closing) == "shown") Do("await-tappable Board/Units/Slot3");
        windows.CloseWindow(ui::WindowType::DeckConstructor);
        Do("wait 1.5");
        EXPECT_FALSE(deck.GetCommand(Cmd::DeckChooseSlotWithRocketMan)->Activated());
        ASSERT_TRUE(deck.CurrentCommand());
        EXPECT_EQ(deck.CurrentCommand()->Type(), Cmd::DeckOpenDeckConstructor);
        EXPECT_TRUE(deck.CurrentCommand()->Activated());
    }
    controller.SkipNarratorTyping();
    Do("await-tappable Decks/List/deck_item\ntap Decks/List/deck_item\nawait-window DeckConstructor\n"
       "await-tappable Board/Units/Slot3");
}

// Once the squad is changed, the step at the editor's road button is all that is left: a player who leaves the editor
// another way has done with the collection's tutorial, and the next one begins.
TEST_F(TutorialsOfTheMainScene, LeavingTheDeckEditorAtItsLastStepEndsTheCollectionsTutorial) {
    TutorialController& controller = InTheCollection();
    const Tutorial& deck = *controller.GetTutorial(TutorialType::Deck);
    ToTheStepAtTheDeck(controller);
    Do("await DeckTutorial/DeckOpenDeckConstructor/Sheet/Window/Done");
    controller.SkipNarratorTyping();
    Do("await-tappable Decks/List/deck_item\ntap Decks/List/deck_item\nawait-window DeckConstructor\n"
       "await-tappable Board/Units/Slot3");
    for (Cmd step : {Cmd::DeckChooseSlotWithRocketMan, Cmd::DeckPressChange, Cmd::DeckChooseUnitMusketeer})
        controller.OnCommandExecuted(TutorialType::Deck, step);
    controller.TutorialCommandTriggered(TutorialType::Deck, Cmd::DeckChangeUnit);
    controller.OnCommandExecuted(TutorialType::Deck, Cmd::DeckChangeUnit);
    controller.TutorialCommandTriggered(TutorialType::Deck, Cmd::DeckGoToBattle);
    Do("await DeckTutorial/DeckGoToBattle/Sheet/Window/Done");

    app::AllServices::Get<ui::WindowsManager>().CloseWindow(ui::WindowType::DeckConstructor);
    EXPECT_FALSE(deck.Started());
    EXPECT_FALSE(deck.GetCommand(Cmd::DeckGoToBattle)->Activated());
    EXPECT_TRUE(controller.IsTutorialStarted(TutorialType::TrainCard));
}

// The road's steps on the map show only while it is on the screen. When it goes from under a step, or when a battle's
// resume finds the tutorial on the map's first step while another window is up, the tutorial goes back to the lobby's
// door to the map, which waits for the lobby instead of pointing at it from over another window.
TEST_F(TutorialsOfTheMainScene, TheRoadsStepsOnTheMapGoBackToTheLobbysDoorWhenTheMapIsNotThere) {
    TutorialController& controller = OnTheRoadsZoneStep();
    auto& windows = app::AllServices::Get<ui::WindowsManager>();
    const Tutorial& road = *controller.GetTutorial(TutorialType::Adventure);
    windows.CloseWindow(ui::WindowType::Adventure);
    EXPECT_FALSE(road.GetCommand(Cmd::EnterAdventureZone)->Activated());
    ASSERT_TRUE(road.CurrentCommand());
    EXPECT_EQ(road.CurrentCommand()->Type(), Cmd::EnterAdventure);
    Do("await AdventureTutorial/EnterAdventure/Done");

    windows.OpenWindow(ui::WindowType::CardCollection);
    Do("await-window CardCollection");
    EXPECT_FALSE(road.CurrentCommand()->Activated() || road.CurrentCommand()->Waiting()) << "the lobby is covered";
    app::Settings().CurrentTutorialCommandType.SetValue(Cmd::EnterAdventureZone);
    controller.ResumeTutorial(TutorialType::Adventure);
    Do("wait 1");
    EXPECT_EQ(road.CurrentCommand()->Type(), Cmd::EnterAdventure);
    EXPECT_FALSE(road.CurrentCommand()->Activated() || road.CurrentCommand()->Waiting());
    EXPECT_FALSE(road.GetCommand(Cmd::EnterAdventureZone)->Activated());
    windows.CloseWindow(ui::WindowType::CardCollection);
    Do("await AdventureTutorial/EnterAdventure/Done");

    // A step not yet shown stays where it is as windows come and go: a map without the adventure's zones never shows
    // it, and the lobby's door would only lead there again.
    controller.OnCommandExecuted(TutorialType::Adventure, Cmd::EnterAdventure);
    windows.OpenWindow(ui::WindowType::CardCollection);
    Do("await-window CardCollection");
    windows.CloseWindow(ui::WindowType::CardCollection);
    Do("wait 1");
    EXPECT_EQ(road.CurrentCommand()->Type(), Cmd::EnterAdventureZone);
    EXPECT_FALSE(road.GetCommand(Cmd::EnterAdventure)->Activated());
}

// A step that finds done what it asks for goes on as if the player had just done it: the road's zone, opened while its
// step was away, is not asked for again over the zone's road, where its door is gone, and the step at the road's first
// battle shows at once, as the zone said when it opened that it might.
TEST_F(TutorialsOfTheMainScene, AStepThatFindsDoneWhatItAsksForGoesOnToTheNext) {
    TutorialController& controller = OnTheRoadsZoneStep();
    const Tutorial& road = *controller.GetTutorial(TutorialType::Adventure);
    road.GetCommand(Cmd::EnterAdventureZone)->Disable();
    Do("await-tappable Zone1/zone_item\ntap Zone1/zone_item\nawait Battle1/battle_common\nwait 1");
    ASSERT_EQ(road.CurrentCommand()->Type(), Cmd::EnterAdventureZone);
    EXPECT_FALSE(road.CurrentCommand()->Activated());

    controller.TutorialCommandTriggered(TutorialType::Adventure, Cmd::EnterAdventureZone);
    Do("await AdventureTutorial/EnterAdventureBattle/Done");
    EXPECT_EQ(road.CurrentCommand()->Type(), Cmd::EnterAdventureBattle);
    EXPECT_FALSE(road.GetCommand(Cmd::EnterAdventureZone)->Activated());
}

// The collection's steps show only while the window that they point into is on the screen. A press that completes the
// lobby's step may open nothing, as when the finger slides off the door; and a window may come over the collection.
TEST_F(TutorialsOfTheMainScene, TheCollectionsStepsWaitUnseenForTheirWindow) {
    TutorialController& controller = InTheLobbyWithTheCollectionsTutorial();
    const Tutorial& deck = *controller.GetTutorial(TutorialType::Deck);
    Do("await-tappable LobbyWindow/Collection\nwait 2\npress LobbyWindow/Collection\nmove LobbyWindow/Adventure\n"
       "release\nwait 2");
    ASSERT_TRUE(deck.CurrentCommand());
    EXPECT_EQ(deck.CurrentCommand()->Type(), Cmd::DeckHeroesAndCardsInterview);
    EXPECT_FALSE(deck.CurrentCommand()->Activated() || deck.CurrentCommand()->Waiting());
    Do("expect-gone DeckTutorial/DeckHeroesAndCardsInterview/Sheet\ntap LobbyWindow/Collection\n"
       "await-window CardCollection\nawait DeckTutorial/DeckHeroesAndCardsInterview/Sheet/Window/Done");

    ToTheStepAtTheDeck(controller);
    Do("await DeckTutorial/DeckOpenDeckConstructor/Sheet/Window/Done");
    auto& windows = app::AllServices::Get<ui::WindowsManager>();
    windows.OpenWindow(ui::WindowType::Store);
    Do("await-window Store\nexpect-gone DeckTutorial/DeckOpenDeckConstructor/Sheet");
    EXPECT_EQ(deck.CurrentCommand()->Type(), Cmd::DeckOpenDeckConstructor);
    windows.CloseWindow(ui::WindowType::Store);
    Do("await-window CardCollection\nawait DeckTutorial/DeckOpenDeckConstructor/Sheet/Window/Done");
}

// Without a deck, as when the server could not give the decks at the login nor when the collection asked again, the
// step at the deck would point at nothing: it waits unseen, and the player is free to go.
TEST_F(TutorialsOfTheMainScene, TheStepAtTheDeckWaitsWhileThePlayerHasNoDeck) {
    InTheLobbyWithTheCollectionsTutorial();
    Do("server refuse CardDecksRequest\nrestart\nawait-window Lobby");
    TutorialController& controller = *TutorialController::Instance();
    ASSERT_FALSE(PlayerHasDeckCondition().IsConditionMet());
    Do("await DeckTutorial/DeckEnterHeroesAndCards/Sheet/Window/Done");
    controller.SkipNarratorTyping();
    Do("server refuse CardDecksRequest\nawait-tappable LobbyWindow/Collection\ntap LobbyWindow/Collection\n"
       "await-window CardCollection");
    ToTheStepAtTheDeck(controller);
    Do("wait 2");
    const TutorialCommand& atTheDeck = *controller.GetTutorial(TutorialType::Deck)->CurrentCommand();
    EXPECT_EQ(atTheDeck.Type(), Cmd::DeckOpenDeckConstructor);
    EXPECT_FALSE(atTheDeck.Activated() || atTheDeck.Waiting());
    Do("key back\nawait-window Lobby\nwait 2\nexpect-gone DeckTutorial/DeckEnterHeroesAndCards/Sheet");
}

TEST_F(TutorialInTheGame, ALostAdventureBattleLeadsThePlayerInAgainAndAWonOneOnlyClosesTheMap) {
    AtTheSecondAdventureStep();
    Result(false);
    Step(2);
    EXPECT_FALSE(app::AllServices::Get<ui::WindowsManager>().GetOpenedWindow(ui::WindowType::Adventure));
    EXPECT_FALSE(Adventure().GetCommand(Cmd::EnterAdventureZone)->Activated());
    EXPECT_TRUE(Adventure().Started());
    EXPECT_EQ(Adventure().CurrentCommandIdx(), 0);

    AtTheSecondAdventureStep();
    Result(true);
    Step(2);
    EXPECT_FALSE(app::AllServices::Get<ui::WindowsManager>().GetOpenedWindow(ui::WindowType::Adventure));
    EXPECT_TRUE(Adventure().GetCommand(Cmd::EnterAdventureZone)->Activated());
}

// A step's window condition asks what the player sees: the map over the lobby hides the lobby, a dialog over the map
// does not hide the map though it lies over it, and a closed map is gone.
TEST_F(TutorialInTheGame, AWindowConditionAsksWhetherTheWindowIsOnTheScreen) {
    const auto condition = [](ui::WindowType window, bool shown) {
        WindowShownCondition asked;
        asked.window = window;
        asked.shown = shown;
        return asked.IsConditionMet();
    };
    const auto expectShown = [&](bool lobby, bool map) {
        EXPECT_EQ(condition(ui::WindowType::Lobby, true), lobby);
        EXPECT_EQ(condition(ui::WindowType::Lobby, false), !lobby);
        EXPECT_EQ(condition(ui::WindowType::Adventure, true), map);
        EXPECT_EQ(condition(ui::WindowType::Adventure, false), !map);
    };
    // Whether nothing lies over the lobby, or over the lobby or the map.
    const auto expectOnTop = [](bool lobby, bool lobbyOrMap) {
        TopWindowCondition asked;
        asked.windows = {ui::WindowType::Lobby};
        EXPECT_EQ(asked.IsConditionMet(), lobby);
        asked.windows.push_back(ui::WindowType::Adventure);
        EXPECT_EQ(asked.IsConditionMet(), lobbyOrMap);
    };
    auto& windows = app::AllServices::Get<ui::WindowsManager>();
    expectShown(true, false);
    expectOnTop(true, true);
    windows.OpenWindow(ui::WindowType::Adventure);
    Do("await-window Adventure");
    expectShown(false, true);
    expectOnTop(false, true);
    windows.OpenDialog("Title", "Text", "Ok");
    Do("await-window Dialog");
    expectShown(false, true);
    expectOnTop(false, false);
    Do("tap DialogWindow/Ok\nawait-gone DialogWindow");
    windows.CloseWindow(ui::WindowType::Adventure);
    expectShown(true, false);
    expectOnTop(true, true);
    EXPECT_TRUE(PlayerHasDeckCondition().IsConditionMet());
}

// As a card's page held open over a battle's step: the window takes the pointer and the back key, what the tutorials
// draw fades out and completes nothing, and it all comes back when the window goes.
TEST_F(TutorialInTheGame, AWindowOpenedOverAStepsWindowLiesOverAllThatTheTutorialsDraw) {
    Controller().ScheduleTutorialStart();
    Controller().TutorialCommandTriggered(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    ASSERT_TRUE(Controller().HasActivatedCommand());
    const Group& drawn = *Controller().Object().Find<Group>();
    const auto expectCovered = [&](bool covered) {
        EXPECT_EQ(Controller().CoveredByWindow(), covered);
        EXPECT_EQ(Controller().IsCommandExecutionLocked(), covered);
        EXPECT_EQ(drawn.alpha, covered ? 0.f : 1.f);
        EXPECT_EQ(drawn.blocksPointer, !covered);
    };
    expectCovered(false);
    auto& windows = app::AllServices::Get<ui::WindowsManager>();
    windows.OpenWindow(ui::WindowType::Adventure);
    Do("await-window Adventure");
    expectCovered(true);
    Do("key back\nwait 1");
    EXPECT_FALSE(windows.GetOpenedWindow(ui::WindowType::Adventure));
    expectCovered(false);
    EXPECT_TRUE(Controller().HasActivatedCommand());
}

TEST_F(TutorialInTheGame, ALostTutorialBattleHidesItsStep) {
    Controller().ScheduleTutorialStart();
    Controller().TutorialCommandTriggered(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    protocol::adventure::TutorialResultNotify result;
    net::Service<modes::GameAdventureService>().TutorialResultNotify.Raise(result);
    EXPECT_FALSE(Controller().GetTutorial(TutorialType::Battle)->GetCommand(Cmd::BattleWelcomeCommander)->Activated());
    EXPECT_TRUE(Controller().GetTutorial(TutorialType::Battle)->Started());
}

// A back that closed the panel which the next step points at would leave that step pointing at nothing.
TEST_F(TutorialInTheGame, TheBackKeyIsHeldWhileAStepIsOnItsWayOrShown) {
    const auto& windows = app::AllServices::Get<ui::WindowsManager>();
    app::AllServices::Get<ui::WindowsManager>().OpenWindow(ui::WindowType::Adventure);
    Do("await-window Adventure");
    Controller().ScheduleTutorialStart();
    Controller().TutorialCommandTriggered(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    Controller().OnCommandExecuted(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    Controller().TutorialCommandTriggered(TutorialType::Battle, Cmd::BattleEnterNickDialog);
    Do("key back\nwait 2.5");
    EXPECT_TRUE(windows.GetOpenedWindow(ui::WindowType::Adventure)) << "on its way";
    ASSERT_TRUE(Controller().GetTutorial(TutorialType::Battle)->GetCommand(Cmd::BattleEnterNickDialog)->Activated());
    Do("key back\nwait 0.5");
    EXPECT_TRUE(windows.GetOpenedWindow(ui::WindowType::Adventure)) << "shown";

    // The next step waits to be shown, and meanwhile the player goes where it likes.
    Controller().OnCommandExecuted(TutorialType::Battle, Cmd::BattleEnterNickDialog);
    Do("key back\nawait-window Lobby");
}

TEST_F(TutorialInTheGame, TheMemoryIsStoredWhenTheGameQuits) {
    Controller().Remember("IsTrainCardsAvailable", "True");
    Do("restart\nawait-window Lobby");
    const auto* kept = TutorialController::Instance()->Memory().Find("IsTrainCardsAvailable");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, "True");
}

TEST_F(TutorialInTheGame, ADialogCanBeAnsweredOverTheLockedClicks) {
    Controller().SetPointerClicksLocked(true);
    app::AllServices::Get<ui::WindowsManager>().OpenDialog("Title", "Text", "Ok");
    Do("await-window Dialog\ntap DialogWindow/Ok\nawait-gone DialogWindow");
    Do("expect-blocked LobbyWindow/Adventure");
}

// The tap that completes a step on a control also works that control: a lock asked for while the pointer is down
// waits for it to lift, and holds the clicks after.
TEST_F(TutorialInTheGame, ALockAskedForWhileThePointerIsDownClosesWhenItLifts) {
    const SceneObject& locker = *Controller().Object().FindChild("Locker");
    Do("press LobbyWindow/Collection");
    Controller().SetPointerClicksLocked(true);
    Step(1);
    EXPECT_FALSE(locker.Active());
    Do("release\nawait-window CardCollection");
    EXPECT_TRUE(locker.Active());
    Do("expect-blocked CollectionWindow/Back");
    Controller().SetPointerClicksLocked(false);
    EXPECT_FALSE(locker.Active());
}

TEST_F(TutorialInTheGame, ALostConnectionHidesTheTutorialsWithTheirStep) {
    Controller().ScheduleTutorialStart();
    Controller().TutorialCommandTriggered(TutorialType::Battle, Cmd::BattleWelcomeCommander);
    Do("server close\nawait-window Dialog");
    EXPECT_FALSE(Controller().Object().Active());
    EXPECT_FALSE(Controller()
                     .GetTutorial(TutorialType::Battle)
                     ->GetCommand(Cmd::BattleWelcomeCommander)
                     ->Object()
                     .ActiveInHierarchy());
}

TEST_F(TutorialInTheGame, TheAdventureConditionsReadTheRoundWhoseTurnItIsAndWhoHasMoved) {
    app::Settings().CurrentTutorialType.SetValue(TutorialType::Adventure);
    Controller().ScheduleTutorialStart();
    // The tutorial's step hides the battle's hints, so the human's turn is waited for in the battle itself.
    Do("server battle seed=5 level=3\nawait-window Battle");
    auto& battle = The<battle::BattleController>();
    auto& human = battle.FirstPlayer().PlayerModel();
    auto& opponent = battle.SecondPlayer().PlayerModel();
    driver.Await([&] { return human.IsActive() && battle.IsUnitsCanMove(); }, "the human's first turn");
    const auto move = [](battle::PlayerModel& player, int moved) {
        for (auto& unit : player.units) unit.model->SetMovedInRound(moved-- > 0);
    };
    ASSERT_EQ(opponent.units.size(), 4u);
    ASSERT_EQ(battle.Model().roundNumber, 1);

    // The human's turn of round 1: the explanation of the last move waits for two of the human's units to have moved.
    const AdventureLastHumanMoveInFirstRoundPreCondition lastHumanMove;
    const AdventureLastHumanMoveInFirstRoundSkipCondition pastLastHumanMove;
    const struct {
        int moved;
        bool pre, skip;
    } human_cases[] = {{1, false, false}, {2, true, false}, {3, false, true}};
    for (const auto& each : human_cases) {
        SCOPED_TRACE(each.moved);
        move(human, each.moved);
        EXPECT_EQ(lastHumanMove.IsConditionMet(), each.pre);
        EXPECT_EQ(pastLastHumanMove.IsConditionMet(), each.skip);
    }
    move(human, 0);

    // The opponent's turn: two moved or two still to move, of four.
    human.SetActive(false);
    opponent.SetActive(true);
    const AdventureLastOpponentTwoMoveInFirstRoundPreCondition opponentsTwoMoves;
    const AdventureLastOpponentTwoMoveInFirstRoundSkipCondition pastOpponentsTwoMoves;
    const struct {
        int moved;
        bool pre, skip;
    } opponent_cases[] = {{1, false, false}, {2, true, false}, {3, false, true}};
    for (const auto& each : opponent_cases) {
        SCOPED_TRACE(each.moved);
        move(opponent, each.moved);
        EXPECT_EQ(opponentsTwoMoves.IsConditionMet(), each.pre);
        EXPECT_EQ(pastOpponentsTwoMoves.IsConditionMet(), each.skip);
    }
    EXPECT_FALSE(lastHumanMove.IsConditionMet()) << "it is not the human's turn";

    // Round 2 is the auto-move's, on the human's turn; round 3 is past it.
    move(opponent, 0);
    opponent.SetActive(false);
    human.SetActive(true);
    const AdventureAutoMoveExplainPreCondition autoMove;
    const AdventureAutoMoveExplainSkipCondition pastAutoMove;
    for (const int round : {1, 2, 3}) {
        SCOPED_TRACE(round);
        battle.Model().roundNumber = round;
        EXPECT_EQ(autoMove.IsConditionMet(), round == 2);
        EXPECT_EQ(pastAutoMove.IsConditionMet(), round == 3);
        EXPECT_EQ(pastOpponentsTwoMoves.IsConditionMet(), round > 1);
    }
    battle.Model().roundNumber = 1;
}

}  // namespace
}  // namespace mg::flow
