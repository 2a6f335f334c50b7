/*
 * Plays the adventure map against the test server: zones, the road of battles, the preview, and
 * from there a normal start or an express run paid in gold. Most tests enter the game, arrange the
 * server's state, walk to a preview by taps and then compare the window on top, the requests the
 * server heard and the log. Results can also be fed straight into the service as messages, to see
 * whether open panels follow it. Server state changed behind the client's back is often followed
 * by a restart, so that the client logs in to it. The last tests work on the price calculation and
 * the star plate directly.
 */
#include "modes/adventure/window/adventure_window.hpp"

#include <gmock/gmock.h>

#include "account/account_test.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/deck.hpp"
#include "modes/adventure/service/game_adventure_service.hpp"
#include "modes/adventure/window/adventure_panels.hpp"
#include "modes/adventure/window/battle_items.hpp"
#include "modes/adventure/window/battle_preview.hpp"
#include "protocol/codec/container.hpp"
#include "protocol/modes/adventure.hpp"
#include "support/listening_tutorial.hpp"
#include "ui/kit/star.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

namespace wire = protocol::adventure;
using ui::ListeningTutorial;
using ui::TutorialCommandType;
using ui::TutorialType;
using ui::WindowType;

// The closing wait gives the preview time to finish coming in, so that the taps that follow meet a
// panel at rest.
constexpr std::string_view kOpenFirstBattle =
    "await-window Lobby\ntap LobbyWindow/Adventure\nawait-window Adventure\ntap Zone1/zone_item\nawait Battles\n"
    "tap Battle1/battle_common\nawait Preview/Start\nwait 1";

class Adventure : public account::AccountTest {
protected:
    static GameAdventureService& Service() { return net::Service<GameAdventureService>(); }
    static void Hear(const wire::GameAdventureServiceMessage& message) { Receive<GameAdventureService>(message); }
    // There must be a window open, since the top one is used without a check.
    static WindowType Top() { return ui::WindowsManager::Current().GetTopWindow()->Type(); }

    // The commands run once the player is in the lobby.
    void OpenFirstBattle(std::string_view arrange = "wait 0") {
        // Entering comes first because the arranging commands change the player who has logged in;
        // the walk to the preview then starts from the changed state.
        Enter();
        Do(arrange);
        Do(kOpenFirstBattle);
    }
    static ListeningTutorial& Listen(std::optional<ui::TutorialStep> step = {}) {
        return ListeningTutorial::Register(step);
    }
    // Counts each mention of the request in the server's record. The record runs on until it is
    // told to forget, so a test that wants only its own starts clears it first.
    int StartsHeard() {
        const std::string heard = Do("server heard");
        int count = 0;
        for (std::size_t at = heard.find("StartBattleRequest"); at != std::string::npos;
             at = heard.find("StartBattleRequest", at + 1))
            ++count;
        return count;
    }
};

TEST_F(Adventure, TheBackKeyWalksBackOnePanelAtATimeAndALockedZoneStaysShut) {
    Enter();
    // Zone2 is still locked for a new player, so the tap must leave the list of zones in place.
    Do("await-window Lobby\ntap LobbyWindow/Adventure\nawait-window Adventure\ntap Zone2/zone_item\nwait 0.5");
    EXPECT_TRUE(IsVisible("Zones"));
    EXPECT_FALSE(IsVisible("Battles"));

    Do("tap Zone1/zone_item\nawait Battles\ntap Battle1/battle_common\nawait Preview/Start\nwait 1");
    // Each press undoes one step: preview to battles, battles to zones, zones to lobby.
    Do("key back\nawait-gone Preview\nwait 0.5");
    EXPECT_TRUE(IsVisible("Battles"));
    Do("key back\nawait Zones");
    EXPECT_FALSE(IsVisible("Battles"));
    Do("key back\nawait-window Lobby");
}

TEST_F(Adventure, AStartIsSentOnceAndARefusalLeavesThePlayerOnThePreviewWithItsTerms) {
    OpenFirstBattle();
    const int refillCost = Service().EnergyRefillCost();
    // With a cost of 0 the later comparison could not tell terms that were kept from terms that
    // were wiped.
    ASSERT_GT(refillCost, 0);
    // The refusal holds for one request only: the second press on the start further down goes
    // through to the battle.
    Do("server forget\nserver refuse StartBattleRequest\ntap Preview/Start");
    // Presses during the start animation and while the answer is awaited are ignored.
    auto& preview = The<BattlePreview>();
    // The handler is called directly, once while the button's animation runs and once a step
    // later, so three presses in all must still give a single request.
    preview.OnStartBattleClicked();
    Step(1);
    preview.OnStartBattleClicked();
    Do("wait 2");
    EXPECT_EQ(StartsHeard(), 1);
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    EXPECT_EQ(Top(), WindowType::Adventure);
    EXPECT_TRUE(IsVisible("Preview/Start"));
    // The refusal carries no terms, which leaves the known ones alone.
    EXPECT_EQ(Service().EnergyRefillCost(), refillCost);
    // The spending is logged only when the server accepts the start, so a refused one leaves no
    // trace in the log.
    EXPECT_FALSE(Logged("start_adventure_battle"));

    Do("tap Preview/Start\nawait-window Battle");
    EXPECT_TRUE(Logged("item=start_adventure_battle value=3"));
}

TEST_F(Adventure, TheOverlayOfAStartComesDownWithItsAnswerAlsoWhenTheWindowWentMeanwhile) {
    OpenFirstBattle();
    // The answer is held back for 10 seconds, which leaves time to close the window while the
    // request is still under way.
    Do("server delay StartBattleRequest 10\ntap Preview/Start\nserver await StartBattleRequest\nwait 1");
    auto& windows = ui::WindowsManager::Current();
    ASSERT_TRUE(windows.IsProgressShown());
    windows.CloseWindow(WindowType::Adventure);
    Do("wait 1");
    // The overlay belongs to the request and not to the window: closing the map must not lift it
    // early, and the answer must lift it although the map is gone.
    EXPECT_TRUE(windows.IsProgressShown());
    Do("wait 10");
    EXPECT_FALSE(windows.IsProgressShown());
}

TEST_F(Adventure, AnIncompleteSquadGetsItsDialogAndNothingIsSent) {
    OpenFirstBattle();
    game::Deck& deck = *game::CardsManager::Current().ActiveDeck();
    // One empty place is enough to make the squad incomplete. Only the client's deck is changed,
    // so it is the client that must stop the start before anything is sent.
    deck.Units.front().unitCardName.clear();
    Do("server forget\ntap Preview/Start\nawait-window Dialog");
    EXPECT_EQ(StartsHeard(), 0);
}

TEST_F(Adventure, DecksThatFailedToComeAreAskedForAgainBeforeTheMapSaysThereIsNoSquad) {
    // Set before entering, so that it is the login's own request for the decks that fails.
    Do("server refuse CardDecksRequest");
    Enter();
    ASSERT_EQ(game::CardsManager::Current().ActiveDeck(), nullptr);
    // Refused once more, the player is told; the next press finds the squad.
    Do("server refuse CardDecksRequest\nawait-window Lobby\ntap LobbyWindow/Adventure\nawait-window Adventure\n"
       "tap Zone1/zone_item\nawait Battles\ntap Battle1/battle_common\nawait-window Dialog");
    EXPECT_TRUE(IsVisible("DialogWindow/Close"));
    Do("tap DialogWindow/Close\nawait-window Adventure\ntap Battle1/battle_common\nawait Preview/Start");
    EXPECT_NE(game::CardsManager::Current().ActiveDeck(), nullptr);
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    // At the start, and at each press.
    EXPECT_EQ(Heard("CardDecksRequest").size(), 3u);
}

TEST_F(Adventure, WithoutEnoughEnergyTheDialogOffersGoldAndAVideo) {
    // One point of energy is too little for the first battle, so the start leads to the dialog
    // instead of a request.
    OpenFirstBattle("server set energy 1\nwait 1");
    Do("tap Preview/Start\nawait-window NotEnoughEnergy\nawait Video\ntap Video\nawait Collect\ntap Collect\n"
       "await-window Battle");
    EXPECT_TRUE(Logged("currency=ads_reward item=start_adventure_battle value=1"));
}

TEST_F(Adventure, WithoutEnoughEnergyTheShownGoldPaysForTheRefill) {
    OpenFirstBattle("server set energy 1\nserver set gold 100\nwait 1");
    // The price is read before the purchase, because refills grow dearer as they are used and the
    // value afterwards may be another.
    const int price = Service().EnergyRefillCost();
    ASSERT_GT(price, 0);
    Do("tap Preview/Start\nawait-window NotEnoughEnergy\ntap Buy\nawait-window Battle\nwait 1");
    EXPECT_EQ(Profile().Gold.Value(), 100 - price);
    EXPECT_TRUE(Logged(fmt::format("currency=gold item=refill_energy value={}", price)));
}

TEST_F(Adventure, AVideoRefillThatGetsNoAnswerClosesTheDialogAsAFailure) {
    ExpectError("TIMEOUT");
    OpenFirstBattle("server set energy 1\nwait 1");
    // The server never answers this request, so the wait has to outlast the client's time-out. The
    // dialog then closes as after a refusal, and no battle is started or logged.
    Do("tap Preview/Start\nawait-window NotEnoughEnergy\nawait Video\nserver drop RefillEnergyByAdvRequest\n"
       "tap Video\nawait Collect\ntap Collect\nwait 20");
    EXPECT_EQ(Top(), WindowType::Adventure);
    EXPECT_FALSE(Logged("item=start_adventure_battle"));
}

TEST_F(Adventure, AResultKeepsTheHeldProgressWhenItHasNoneAndReachesTheRoadAfterTheZoneIsOpenedAgain) {
    OpenFirstBattle();
    // Leaving the zone and entering it again makes this its second opening, which the later checks
    // on the battle items depend on.
    Do("key back\nawait-gone Preview\nkey back\nawait Zones\ntap Zone1/zone_item\nawait Battles");
    // This is a copy, so the message that follows cannot change what it is compared with.
    const UserProgress before = Service().UserProgress();
    // The message has no progress. Taking that for an empty one would wipe the zone name and
    // battle number the service holds.
    Hear({.battleResultNotify = wire::BattleResultNotify{
              .zoneName = "Zone1", .battleNumber = 1, .isWin = true, .stars = 2, .isBattleAccessible = true}});
    Step(2);
    EXPECT_EQ(Service().UserProgress().zoneName, before.zoneName);
    EXPECT_EQ(Service().UserProgress().battleNumber, before.battleNumber);

    // The second opening of the zone kept its items, and they follow the service.
    Hear({.battleResultNotify = wire::BattleResultNotify{.zoneName = "Zone1",
                                                         .battleNumber = 1,
                                                         .isWin = true,
                                                         .stars = 3,
                                                         .isBattleAccessible = true,
                                                         .progress = wire::UserProgress{"Zone1", 1, 2}}});
    Step(2);
    auto& content = The<BattleContent>();
    ASSERT_EQ(content.Battles().size(), 8u);
    EXPECT_TRUE(content.Battles().front()->Info().isPassed);
    // The second message did carry progress, up to battle 2, and the road has moved along with it.
    EXPECT_EQ(content.Layout()->RoadProgress(), 2);
}

TEST_F(Adventure, AnExpressRunOfAPassedBattleCostsTheShownGoldAndIsRefusedWithoutIt) {
    Enter();
    // An express run is offered only for a battle already passed, so the first three are passed on
    // the server and the restart lets the client learn of it.
    Do("server pass 3\nserver set gold 500\nrestart\nawait-window Lobby\ntap LobbyWindow/Adventure\n"
       "await-window Adventure\ntap Zone1/zone_item\nawait Battles\ntap Battle3/battle_advanced\nawait "
       "Express/Buy\nwait 1");
    auto& preview = The<BattlePreview>();
    // Every offered count is within the refills left, and the choice wraps round to the first.
    Do("tap Express/Count\ntap Express/Count\ntap Express/Count");
    EXPECT_EQ(preview.CurExpressBattlesNumber(), 10);
    Do("tap Express/Count");
    EXPECT_EQ(preview.CurExpressBattlesNumber(), 1);
    const int price = preview.CurExpressBattleCost();
    ASSERT_GT(price, 0);
    Do("tap Express/Buy\nserver await StartAutoBattleRequest\nwait 1");
    // The run is charged as a whole and at the price that was shown, refills included.
    EXPECT_EQ(account::UserProfile::Instance().Gold.Value(), 500 - price);

    // The express run's rewards come in the safe, and the preview is there again after it.
    Do("await-window Safe\ntap SafeWindow/Header/Skip\nawait-window Adventure");
    // Without gold the client stops the purchase itself: the dialog opens and the server hears no
    // request.
    Do("server set gold 0\nwait 1\nserver forget\ntap Express/Buy\nawait-window NotEnoughMoney");
    EXPECT_EQ(Do("server heard").find("StartAutoBattleRequest"), std::string::npos);
}

// Refills cost more the more of them were used, and the count outlives a login.
TEST_F(Adventure, AnExpressPriceShownAfterALoginIsWhatTheServerCharges) {
    constexpr std::string_view kOpenExpress =
        "await-window Lobby\ntap LobbyWindow/Adventure\nawait-window Adventure\ntap Zone1/zone_item\nawait Battles\n"
        "tap Battle3/battle_advanced\nawait Express/Buy\nwait 1";
    Enter();
    // With no energy at all, every battle of the run needs a refill, so the price depends on how
    // many refills the server has counted.
    Do("server pass 3\nserver set gold 1000\nserver set energy 0\nrestart");
    Do(kOpenExpress);
    // Taps through the offered counts until the wanted one comes round, so the count must be among
    // those offered or the loop never ends. The preview is looked up anew on each call, because a
    // restart has replaced the earlier one.
    auto buy = [&](int battles) {
        auto& preview = The<BattlePreview>();
        while (preview.CurExpressBattlesNumber() != battles) Do("tap Express/Count");
        const int shown = preview.CurExpressBattleCost();
        const std::int64_t before = Profile().Gold.Value();
        Do("server forget\ntap Express/Buy\nserver await StartAutoBattleRequest\nwait 1");
        // The gold that really left the profile is compared with the price on the button, so
        // client and server must agree on how many refills were used.
        EXPECT_EQ(before - Profile().Gold.Value(), shown) << battles << " battles";
        Do("await-window Safe\ntap SafeWindow/Header/Skip\nawait-window Adventure");
        return shown;
    };
    buy(3);
    // Three refills were used by the first run. The client has to learn of them again at this
    // login; starting from zero, it would show too low a price for the next one.
    Do("server set energy 0\nrestart");
    Do(kOpenExpress);
    buy(1);
}

TEST_F(Adventure, AStartThatAnotherWindowCoversBeforeItsAnimationEndsGoesOnOnceTheMapIsBack) {
    Enter();
    // Battle 1 must be passed already, since only then does its preview offer the express run
    // beside the start.
    Do("server pass 1\nrestart");
    Do(kOpenFirstBattle);
    // The express run is answered at once, and its safe covers the map while the start's button still bounces.
    Do("server forget\ntap Preview/Start\ntap Express/Buy\nawait-window Safe");
    // The start has been accepted but its animation has not ended, so nothing has been sent yet.
    // It must be neither lost nor sent twice: one request is heard once the safe is gone.
    EXPECT_TRUE(The<AdventureWindow>().IsStartingBattle());
    EXPECT_EQ(StartsHeard(), 0);
    Do("tap SafeWindow/Header/Skip\nawait-window Battle");
    EXPECT_EQ(StartsHeard(), 1);
}

TEST_F(Adventure, APreviewThatAnotherWindowCoversWhileItSlidesAwayGoesOnOnceTheMapIsBack) {
    Enter();
    Do(kOpenFirstBattle);
    Do("key back");
    // Makes sure the cover comes in the middle of the slide; a preview already gone would leave
    // the test nothing to prove.
    ASSERT_TRUE(The<BattlePreview>().Active()) << "it is still sliding";
    auto& windows = ui::WindowsManager::Current();
    windows.OpenWindow(WindowType::Loading);
    Do("await-window Loading\nwait 1");
    windows.CloseWindow(WindowType::Loading);
    Do("await-window Adventure\nwait 1");
    EXPECT_FALSE(The<BattlePreview>().Active());
    // The back key still works panel by panel, so the interrupted slide has not left the map
    // stuck.
    Do("key back\nawait-gone Battles\nkey back\nawait-window Lobby");
}

TEST_F(Adventure, EachPanelTriggersItsTutorialStepAsItShows) {
    Enter();
    // Listening begins before the walk, so the steps of all the panels are recorded. They must
    // come in this order and without repeats.
    const ListeningTutorial& tutorial = Listen();
    Do(kOpenFirstBattle);
    EXPECT_THAT(tutorial.triggered,
                testing::ElementsAre(TutorialCommandType::EnterAdventureZone, TutorialCommandType::EnterAdventureBattle,
                                     TutorialCommandType::AdventureBattleEnergyExplain));
}

// The adventure's data may not have come, after a login whose services' list was lost: the map then has no zones, and
// the step that would point at the first one is not triggered, so that the back key still leads out.
TEST_F(Adventure, AMapWithoutZonesTriggersNoStepThatWouldPointAtOne) {
    Enter();
    Do("await-window Lobby\ntap LobbyWindow/Adventure\nawait-window Adventure\nwait 0.5");
    // Registered only after the map has opened with its zones, so the step triggered by that
    // opening is not in the record.
    const ListeningTutorial& tutorial = Listen();
    The<ZoneContent>().Show({}, Service().UserProgress());
    EXPECT_THAT(tutorial.triggered, testing::IsEmpty());
    Do("key back\nawait-window Lobby");
}

TEST_F(Adventure, ADeckTutorialWhoseStepShowsOnTheMapClosesTheMapForIt) {
    Enter();
    Do("await-window Lobby");
    // The listener holds a waiting step of the deck tutorial but does not show it yet. The map
    // triggers it on opening and stays, since closing is tied to the step showing and not to the
    // trigger.
    ListeningTutorial& tutorial = Listen(
        ui::TutorialStep{.tutorial = TutorialType::Deck, .command = TutorialCommandType::DeckEnterHeroesAndCards});
    // A step that does not show when it is triggered leaves the map open.
    Do("tap LobbyWindow/Adventure\nawait-window Adventure\nwait 0.5");
    EXPECT_EQ(Top(), WindowType::Adventure);
    EXPECT_THAT(tutorial.triggered, testing::Contains(TutorialCommandType::DeckEnterHeroesAndCards));

    Do("key back\nawait-window Lobby");
    // Now the trigger does show the step. It belongs to the lobby's side of the game, so the map
    // gives way: the lobby is on top again and the map's object is gone.
    tutorial.showsWhenTriggered = true;
    Do("tap LobbyWindow/Adventure\nwait 0.5");
    EXPECT_EQ(Top(), WindowType::Lobby);
    EXPECT_EQ(World::Current().Find<AdventureWindow>(), nullptr);
    EXPECT_TRUE(tutorial.step->activated);
}

TEST_F(Adventure, AResultShowsItsStarsAndTheExpressRunOnThePreviewThatIsStillOpen) {
    Enter();
    // Passing two battles opens the third without passing it, so its preview starts with no stars
    // and no express run.
    Do("server pass 2\nrestart\nawait-window Lobby\ntap LobbyWindow/Adventure\nawait-window Adventure\n"
       "tap Zone1/zone_item\nawait Battles\ntap Battle3/battle_advanced\nawait Preview/Start\nwait 1");
    const auto lit = [] {
        const auto& stars = The<StarPlate>().Stars();
        return std::ranges::count_if(stars, [](const ui::Star* star) { return star->IsActive(); });
    };
    EXPECT_EQ(lit(), 0);
    EXPECT_FALSE(IsVisible("Express/Buy"));
    // The result arrives while the preview is open, and nothing is tapped afterwards: the stars,
    // the express button and the road must follow the service by themselves.
    Hear({.battleResultNotify = wire::BattleResultNotify{.zoneName = "Zone1",
                                                         .battleNumber = 3,
                                                         .isWin = true,
                                                         .stars = 2,
                                                         .isBattleAccessible = true,
                                                         .progress = wire::UserProgress{"Zone1", 1, 4}}});
    Do("wait 1");
    EXPECT_EQ(lit(), 2);
    EXPECT_TRUE(IsVisible("Express/Buy"));
    EXPECT_EQ(The<BattleContent>().Layout()->RoadProgress(), 4);
}

TEST_F(Adventure, APreviewedCardOpensItsInfoAndASwipeMakesTheNextDeckActive) {
    Enter();
    // Gives the player on the server a second deck, a renamed copy of the active one, in the place
    // after it. The active deck stays as it was, and the client sees the new one after the
    // restart.
    Arrange([](server::Call& call) {
        server::Player& me = call.Me();
        server::Deck second = me.decks.at(me.activeDeck);
        second.name = "Second";
        me.decks[me.activeDeck + 1] = second;
    });
    Do("restart\nawait-window Lobby");
    Do(kOpenFirstBattle);
    // A unit is described by the server at its level in the team; the player's own spell by the collection.
    Do("server forget\ntap Player/Units/Place1\nwait 1");
    EXPECT_EQ(Heard("CardInfoRequest").size(), 1u);
    Do("await-window Info\nkey back\nawait-window Adventure");
    Do("server forget\ntap Player/Spells/Spell1\nwait 1");
    // No request goes out for the player's own spell, because the collection already knows it; the
    // opponent's unit below is asked for again.
    EXPECT_TRUE(Heard("CardInfoRequest").empty());
    EXPECT_TRUE(Logged("Spell preview clicked Cinder lvl 1"));
    Do("await-window Info\nkey back\nawait-window Adventure");
    Do("tap Opponent/Units/Place0\nwait 1");
    EXPECT_EQ(Heard("CardInfoRequest").size(), 1u);
    Do("await-window Info\nkey back\nawait-window Adventure");

    // The drag runs from the player's title towards the middle. It must change the active deck
    // with one request, and the title then shows the name given above.
    Do("server forget\ndrag Player/Title Versus\nwait 1");
    EXPECT_EQ(Heard("SelectActiveCardDeckRequest").size(), 1u);
    Do("expect Player/Title Second");
}

TEST_F(Adventure, AnExpressPriceAddsARefillForEachBattleThatTheEnergyDoesNotCover) {
    Enter();
    ExpressBattleInfo express(ui::WindowsManager::Current());
    wire::AdventureInfoResponse terms;
    // A row gives the price for refills up to its count of used ones. With none or one used the
    // next refill costs 10, with two 20, and with three or four 50; the last row also sets the
    // limit of 5.
    terms.refillEnergyCostTable = {wire::RefillEnergyCostRec{1, 10}, {2, 20}, {5, 50}};
    terms.autoBattleNumbers = {1, 3, 5, 10};
    express.Init(terms);
    const BattleInfo battle{.energy = 5, .autoBattleCost = 7};
    constexpr int kMuch = 10, kLittle = 2;
    struct Case {
        int used, energy, battles, price;
    };
    // A price is 7 for each battle plus its refills. One used, 10 energy and three battles give 21
    // and two refills at 10 and 20, so 51. None used, 2 energy and three battles give 21 and
    // refills at 10, 10 and 20, so 61. A price of 0 means that the run cannot be had: too few
    // refills are left, or no battles were asked for.
    for (const auto& [used, energy, battles, price] : std::initializer_list<Case>{{1, kMuch, 3, 51},
                                                                                  {0, kLittle, 1, 17},
                                                                                  {0, kLittle, 3, 61},
                                                                                  {3, kMuch, 3, 121},
                                                                                  {3, kMuch, 5, 0},
                                                                                  {5, kMuch, 1, 7},
                                                                                  {5, kMuch, 2, 0},
                                                                                  {5, kLittle, 1, 0},
                                                                                  {0, kMuch, 0, 0}}) {
        express.UpdateEnergyInfo(0, used, 3'600'000);
        Profile().Energy.SetValue(energy);
        EXPECT_EQ(express.CalcExpressBattleCost(battle, battles), price) << used << " used, " << battles << " battles";
    }
    express.UpdateEnergyInfo(0, 3, 3'600'000);
    Profile().Energy.SetValue(kMuch);
    // Two refills are left and the energy covers the first battle. Three battles need both refills
    // and are offered; five would need four and are not.
    EXPECT_THAT(express.GetExpressBattlesNumberTableForBattle(battle), testing::ElementsAre(1, 3));
    express.UpdateEnergyInfo(0, 5, 3'600'000);
    Profile().Energy.SetValue(kLittle);
    // A single battle stays in the choice even when no refill is left for it, although its price
    // is then 0 as in the table above.
    EXPECT_THAT(express.GetExpressBattlesNumberTableForBattle(battle), testing::ElementsAre(1));

    // The count of refills starts again when the server's time-out runs out.
    express.UpdateEnergyInfo(0, 5, 0);
    Step(2);
    // All 5 refills were used and the time-out was 0, so the steps end the period and the full
    // number is back.
    EXPECT_EQ(express.RefillsLeft(), 5);
}

TEST_F(Adventure, AStarPlateShowsNoMoreStarsThanItHas) {
    auto& plate = Spawn(R"(<Object><StarPlate/>
        <Use template="kit/widgets/star" name="A"/><Use template="kit/widgets/star" name="B"/></Object>)")
                      .Get<StarPlate>();
    // The plate has two stars and is asked for five: both light up, and nothing beyond them is
    // touched.
    plate.InitStars(5, false);
    EXPECT_TRUE(plate.Stars()[0]->IsActive() && plate.Stars()[1]->IsActive());
    // A number below zero counts as none, so both stars go out.
    plate.UpdateStars(-1);
    EXPECT_FALSE(plate.Stars()[0]->IsActive() || plate.Stars()[1]->IsActive());
}

}  // namespace
}  // namespace mg::modes
