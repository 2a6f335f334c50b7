/*
 * Drives the challenge service with requests and answers played by the test, and checks what
 * reaches the shared run state and the callers. The first suite covers when the run is asked for,
 * how purchases are applied, and how busy or unanswered requests end. The second follows
 * descriptions, battle results and deck answers into the cards and both decks. A test usually
 * sends a request, steps so that it goes out, gives the answer, and then reads the state. The
 * order matters, because callers and the battle must find the state already updated.
 */
#include "challenge/net/service/challenge_network_service.hpp"

#include <limits>

#include "battle/view/window/results/mode_results.hpp"
#include "challenge/net/data/challenge_deck.hpp"
#include "challenge/net/service/challenge_deck_micro_service.hpp"
#include "challenge/net/service/challenge_info_micro_service.hpp"
#include "challenge/net/service/challenge_micro_services.hpp"
#include "challenge_test.hpp"
#include "engine/async/clock.hpp"
#include "game/cards/game_card_service.hpp"

namespace mg::challenge {
namespace {

using testing::ElementsAre;

class ChallengeService : public ChallengeTest {};

TEST_F(ChallengeService, TheLoginWaitsOnlyForTheCollectionAndTheRunIsAskedForOnce) {
    EXPECT_TRUE(Service().IsServiceDataInited());
    // The run has been asked for but not answered, and the service still counts as ready: the
    // login does not wait for this answer.
    EXPECT_EQ(InfoRequests(), 1);
    EXPECT_FALSE(State().IsInitialized());
    const auto all = Service().GetMicroServices<net::INetworkMicroService>();
    // The places in this list are part of what is checked: all eight services come back through
    // their common interface, in a fixed order.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_TRUE(dynamic_cast<ChallengeInfoMicroService*>(all[0]));
    EXPECT_TRUE(dynamic_cast<ChallengeDeckMicroService*>(all[2]));
    EXPECT_TRUE(dynamic_cast<ChallengeMoneyMicroService*>(all[4]));
    EXPECT_EQ(all[7], Service().GetMicroService<ChallengeTopMicroService>());

    // One answer a request: a refresh while the first still waits is refused and sends nothing.
    ExpectError("Request error (CHANNEL_BUSY)");
    Micro<ChallengeInfoMicroService>().RefreshChallengeInfoFromServer();
    Step();
    // Still the single request from the login: the refused refresh was not queued for later
    // either.
    EXPECT_EQ(InfoRequests(), 1);
    Describe(Running());
    EXPECT_TRUE(State().IsInitialized());
    EXPECT_TRUE(State().IsRunning());
}

TEST_F(ChallengeService, TheRunIsAskedForAgainWhenItsTimeRunsOutInRealTimeAndALaterAnswerMovesTheTime) {
    Describe(Running(60'000));
    Clock::Current().SetTimeScale(0);  // a paused game still counts real time
    // Half of the first answer's 60 seconds, so the refresh below is sent before that time runs
    // out.
    driver.WaitSlowly(30);
    Micro<ChallengeInfoMicroService>().RefreshChallengeInfoFromServer();
    Step();
    EXPECT_EQ(InfoRequests(), 2);
    Describe(Running(60'000));
    driver.WaitSlowly(45);
    // 75 seconds after the first answer but only 45 after the second. Had the first time stayed in
    // force, a third request would have gone out by now.
    EXPECT_EQ(InfoRequests(), 2) << "the first answer's time no longer counts";
    driver.WaitSlowly(16);
    // 45 and 16 make 61 seconds since the second answer, just past its 60.
    EXPECT_EQ(InfoRequests(), 3);
    // Puts the time scale back, since the clock is reached through Current() and does not belong
    // to this test.
    Clock::Current().SetTimeScale(1);
}

// "Never" is the largest number of milliseconds, and neither it nor a time that has none may turn into a request now.
TEST_F(ChallengeService, ARunWithoutATimeIsNotAskedForAgain) {
    // Covers both answers with a time that can't be counted down and answers with no description
    // at all, which have no time to read.
    const struct {
        const char* what;
        wire::ChallengeInfoResponse answer;
    } cases[] = {
        {"0", {.result = Result(), .challengeInfo = Running(0)}},
        {"negative", {.result = Result(), .challengeInfo = Running(-1)}},
        {"the largest", {.result = Result(), .challengeInfo = Running(std::numeric_limits<std::int64_t>::max())}},
        {"no description", {.result = Result()}},
        {"a refusal", {.result = Result(Code::ACCESS_NOT_ALLOWED)}},
    };
    // Counted from here, because each round adds exactly one request of its own at its end.
    int asked = InfoRequests();
    for (const auto& each : cases) {
        Answer(each.answer);
        // Long enough for a wrongly planned request to go out, for instance one due at once
        // because adding the largest time overflowed.
        driver.WaitSlowly(120);
        EXPECT_EQ(InfoRequests(), asked) << each.what;
        // Asks by hand so that the next case has a request to answer. It follows the check, so it
        // is not mistaken for one the service made itself.
        Micro<ChallengeInfoMicroService>().RefreshChallengeInfoFromServer();
        Step();
        ++asked;
    }
}

TEST_F(ChallengeService, ALevelUpAsksOnlyWhenItOpensTheChallengeToAPlayerWithoutADescription) {
    // Opens the challenge at level 5, which puts level 4 just below the limit and level 5 on it.
    ASSERT_TRUE(Profile().GameFeatures.Init({{account::GameFeatureType::CHALLENGE, 5}}));
    const int level = Profile().UserInfo.Level();
    // The player has to start below 4, or the first update below would be no level gained and its
    // check would prove nothing.
    ASSERT_LT(level, 4);
    // A refusal ends the login's request and leaves the state without a description, the condition
    // under which a level-up may ask again.
    Answer(wire::ChallengeInfoResponse{.result = Result(Code::ACCESS_NOT_ALLOWED)});
    ExpectError("Request error (CHANNEL_BUSY): ActionMessage");  // the offers ask on a level-up too

    Profile().UserInfo.Update({.level = 4});
    Step();
    EXPECT_EQ(InfoRequests(), 1) << "still closed";
    Profile().UserInfo.Update({.level = 5});
    Step();
    EXPECT_EQ(InfoRequests(), 2) << "opened";

    Describe(Running());
    Profile().UserInfo.Update({.level = 6});
    Step();
    // Level 6 is a gain too, and the challenge is open, but with a description in the state there
    // is nothing left to fetch.
    EXPECT_EQ(InfoRequests(), 2) << "described already";
}

TEST_F(ChallengeService, ABoosterAnswerReachesTheCardsAndTheCoinsBeforeItsCallerAndOnlyWhenOk) {
    wire::ChallengeInfo info = Running();
    // The spell starts with health 0, so it is spent and the product has something to restore.
    info.dropoutsSpells = {Card(spells[0], wire::CardType::SPELL, 0, 0)};
    Describe(info);
    const auto spell = State().UserSpells().front();
    ASSERT_EQ(spell->Name, spells[0]);
    EXPECT_FALSE(spell->IsAlive());
    int coinChanges = 0;
    // Subscribed after the description, so the coins that it sets are not counted.
    const auto coins = Profile().ChallengeCoins.OnValueChanged.Subscribe([&] { ++coinChanges; });

    std::vector<std::string> heard;
    // Sends the same purchase and the same answer for either code, so any difference in the
    // outcome comes from the code alone.
    const auto buy = [&](Code code) {
        Micro<ChallengeStoreMicroService>().BuyAndUseProduct(
            "restore", {spells[0]}, [&](const wire::BuyAndUseProductResponse* response) {
                // The text is put together inside the callback and so records the state as the
                // caller finds it, not as it is after the answer is done.
                heard.push_back(fmt::format("{} coins={} alive={}", response ? int(response->result->resultCode) : 0,
                                            State().Coins(), spell->IsAlive()));
            });
        Step();
        // The server says the spell is spent still: a restored spell is usable again whatever the answer says.
        Answer(wire::BuyAndUseProductResponse{
            .result = Result(code), .coins = 25, .userCard = {Card(spells[0], wire::CardType::SPELL, 1, 0)}});
    };
    buy(Code::FAILED_TO_USE_PRODUCT);
    buy(Code::OK);
    // The refusal leaves the 40 coins of the description and the spent spell. The accepted answer
    // sets 25 coins and revives the spell, although the card it carries still has health 0.
    EXPECT_THAT(heard, ElementsAre("10 coins=40 alive=false", "1 coins=25 alive=true"));
    // The refused answer must not set the coins at all, not even to the value they had, since
    // every set raises the event.
    EXPECT_EQ(coinChanges, 1);
}

TEST_F(ChallengeService, BoughtCoinsAndTheirPricesAreTakenBeforeTheCallerHearsAndOnlyWhenOk) {
    Describe(Running());
    std::vector<std::string> heard;
    const auto buy = [&](Code code) {
        Micro<ChallengeMoneyMicroService>().BuyCoins({.coinAmount = 100, .goldPrice = 5},
                                                     [&](const wire::BuyCoinsResponse* response) {
                                                         heard.push_back(fmt::format("{} coins={} prices={}", int(response->result->resultCode),
                                                                                     State().Coins(), State().CoinsPriceList().size()));
                                                     });
        Step();
        // The refused answer carries the new total and prices as well, so the test fails if they
        // are taken without a look at the code.
        Answer(wire::BuyCoinsResponse{.result = Result(code),
                                      .coinsPurchased = 100,
                                      .totalCoins = 140,
                                      .prices = {{.coinAmount = 100, .goldPrice = 5}, {.coinAmount = 500, .goldPrice = 20}}});
    };
    buy(Code::COIN_PURCHASE_FAILED);
    buy(Code::OK);
    // With the refusal the caller still sees 40 coins and one price; with OK it sees 140 coins and
    // both prices.
    EXPECT_THAT(heard, ElementsAre("12 coins=40 prices=1", "1 coins=140 prices=2"));
}

// A request that gets no answer ends with null, so that whoever waits for it can stop waiting; a busy one at once.
TEST_F(ChallengeService, ARequestThatIsBusyOrUnansweredEndsWithNull) {
    std::vector<std::string> heard;
    const auto top = [&](const char* which) {
        // The label is captured by value, because the callback outlives the call that makes it;
        // the log is captured by reference and lives as long as the test.
        return [&heard, which](const wire::UserChallengeProgressTopResponse* response) {
            heard.push_back(fmt::format("{} {}", which, response ? "answer" : "null"));
        };
    };
    Micro<ChallengeTopMicroService>().RequestTop(top("first"));
    ExpectError("Request error (CHANNEL_BUSY)");
    Micro<ChallengeTopMicroService>().RequestTop(top("second"));
    // The second caller hears null while the first request is still waiting, and the first one is
    // not disturbed by it.
    EXPECT_THAT(heard, ElementsAre("second null"));
    Answer(wire::UserChallengeProgressTopResponse{.result = Result(), .userTopRec = {{.place = 150}}});
    EXPECT_THAT(heard, ElementsAre("second null", "first answer"));

    ExpectError("Request error (TIMEOUT)");
    // This request, the deck's and the battle's are all left unanswered, to see after what time
    // each of them gives up.
    Micro<ChallengeTopMicroService>().RequestTop(top("late"));
    Micro<ChallengeDeckBuilderMicroService>().UpdateDeckRequest(
        {}, [&](const wire::UpdateDeckResponse* response) { heard.push_back(response ? "deck answer" : "deck null"); });
    bool started = false, failed = false;
    Micro<ChallengeBattleRunnerMicroService>().StartChallengeBattle([&] { started = true; }, [&] { failed = true; });
    driver.WaitSlowly(16);
    // After 16 seconds the top request has ended and the battle start has failed, but the deck
    // request is still waiting: its time-out is longer.
    EXPECT_THAT(heard, ElementsAre("second null", "first answer", "late null"));
    EXPECT_TRUE(failed);
    driver.WaitSlowly(15);
    // By 31 seconds the deck request has ended with null as well, and no caller has been told
    // twice.
    EXPECT_THAT(heard, ElementsAre("second null", "first answer", "late null", "deck null"));
    EXPECT_FALSE(started);
}

class ChallengeDeckService : public ChallengeTest {};

TEST_F(ChallengeDeckService, ARunningDescriptionBuildsTheCardsAndTheDeckDecidesTheirPlaces) {
    wire::ChallengeInfo info = Running();
    // The description sends the unit at place 7 while its deck has it at 2, and the checks below
    // expect 2.
    info.userUnits = {Card(units[0], wire::CardType::UNIT, 7, 4, 9)};  // a place that the deck overrules
    // This unit is sent with place 4 but is not in the deck, so its place has to end as 0. The
    // check is left out where the collection has too few units.
    if (units.size() > 2) info.userUnits.push_back(Card(units[2], wire::CardType::UNIT, 4, 1, 9));
    info.userDeck[0].placeOrIndex = 6;  // the hero is at 1 whatever it is sent with
    Describe(info);

    const auto& deck = State().UserDeck();
    ASSERT_TRUE(deck.Hero());
    EXPECT_EQ(deck.Hero()->Name, heroes[0]);
    EXPECT_EQ(deck.Hero()->PlaceOrIndexInDeck, 1);
    ASSERT_EQ(deck.Units().size(), 2u);
    const auto first = ChallengeDataExtensions::FindByName(State().UserUnits(), units[0]);
    EXPECT_EQ(first->PlaceOrIndexInDeck, 2);
    EXPECT_EQ(first->Health, 4);
    if (units.size() > 2) EXPECT_EQ(ChallengeDataExtensions::FindByName(State().UserUnits(), units[2])->PlaceOrIndexInDeck, 0);
    // Looks for the same pointer: a later change of health in the list then shows in the deck
    // without a rebuild.
    EXPECT_TRUE(std::ranges::find(deck.Units(), first) != deck.Units().end()) << "the deck holds the state's own record";
    ASSERT_EQ(deck.Spells().size(), 1u);
    EXPECT_EQ(State().UserHeroes().size(), heroes.size());

    ASSERT_TRUE(State().EnemyDeck().Hero());
    EXPECT_EQ(State().EnemyDeck().Hero()->PlaceOrIndexInDeck, 1);
    EXPECT_EQ(State().EnemyDeck().Units().size(), 1u);

    // A run that has ended takes the player's cards, and leaves the decks as they were.
    Micro<ChallengeInfoMicroService>().RefreshChallengeInfoFromServer();
    Step();
    // Carries no cards, and with the run over that empties the player's lists instead of leaving
    // the old ones.
    Describe({.isRunning = false, .stateChangeTimeout = 60'000});
    EXPECT_TRUE(State().UserUnits().empty());
    EXPECT_TRUE(State().UserHeroes().empty());
    // The deck shares ownership of its records, so they live on after the lists have let go of
    // them.
    EXPECT_EQ(deck.Units().size(), 2u);
}

TEST_F(ChallengeDeckService, ABattleResultWoundsTheCardsRebuildsBothDecksAndThenReachesTheBattle) {
    Describe(Running());
    std::vector<std::string> heard;
    // Listens where the battle does, to prove that the battle hears of the result after the state
    // and the decks have taken it.
    const auto results = World::Current().FindLocal<battle::IModeBattleResults>()->ResultReceived.Subscribe(
        [&](const battle::ModeResult&) {
            heard.push_back(fmt::format("battle hears checkpoint {} with {} units", State().CurrentCheckpoint(),
                                        State().UserDeck().Units().size()));
        });
    // The second unit comes back with health 0 and is missing from the deck sent along, while the
    // enemy hero is sent with place 0.
    wire::ChallengeBattleResultNotify result{
        .result = wire::ChallengeBattleResult::WIN,
        .coins = 55,
        .userUnits = {Card(units[0], wire::CardType::UNIT, 2, 3, 9), Card(units[1], wire::CardType::UNIT, 3, 0, 9)},
        .currentCheckpoint = 2,
        .enemyDeck = {Card("Next Hero", wire::CardType::HERO, 0), Card("Next A", wire::CardType::UNIT, 2, 6, 6),
                      Card("Next B", wire::CardType::UNIT, 3, 6, 6)},
        .userDeck = {Card(heroes[0], wire::CardType::HERO, 1), Card(units[0], wire::CardType::UNIT, 2)}};
    Answer(wire::GameChallengeServiceMessage{.challengeBattleResultNotify = result});

    // Checkpoint 2 and a single unit show that both the new checkpoint and the rebuilt deck were
    // in place when the battle was told.
    EXPECT_THAT(heard, ElementsAre("battle hears checkpoint 2 with 1 units"));
    EXPECT_EQ(ChallengeDataExtensions::FindByName(State().UserUnits(), units[0])->Health, 3);
    const auto fallen = ChallengeDataExtensions::FindByName(State().UserUnits(), units[1]);
    EXPECT_FALSE(fallen->IsAlive());
    // The fallen unit stays in the player's list but loses its place, so it no longer counts as
    // part of the deck.
    EXPECT_EQ(fallen->PlaceOrIndexInDeck, 0);
    // The enemy hero is taken although it was sent with place 0, a place that would keep a card
    // out of a deck.
    EXPECT_EQ(State().EnemyDeck().Hero()->Name, "Next Hero");
    EXPECT_EQ(State().EnemyDeck().Units().size(), 2u);
    EXPECT_EQ(State().Coins(), 55);
}

TEST_F(ChallengeDeckService, ADeckAnswerPlacesTheConfirmedDeckOnlyWhenOk) {
    Describe(Running());
    const auto answer = [&](Code code) {
        // The request itself names no cards, so whatever the deck holds afterwards comes from the
        // answer.
        Micro<ChallengeDeckBuilderMicroService>().UpdateDeckRequest({});
        Step();
        Answer(wire::UpdateDeckResponse{.result = Result(code),
                                        .userDeck = {Card(heroes[0], wire::CardType::HERO, 1),
                                                     Card(units[1], wire::CardType::UNIT, 4)}});
    };
    answer(Code::USER_DECK_INVALID);
    // The refused answer carries a deck with one unit, yet the two units of the description stay.
    EXPECT_EQ(State().UserDeck().Units().size(), 2u);
    answer(Code::OK);
    ASSERT_EQ(State().UserDeck().Units().size(), 1u);
    EXPECT_EQ(State().UserDeck().Units().front()->PlaceOrIndexInDeck, 4);
    // The confirmed deck replaces the old one as a whole: it names no spell, so the spell placed
    // before is taken out.
    EXPECT_TRUE(State().UserDeck().Spells().empty());
}

// A unit's health in the run goes with its level: a level gained in the collection has the run asked for again, and a
// change that keeps the level does not.
TEST_F(ChallengeDeckService, AUnitThatGainsALevelInTheCollectionHasTheRunAskedForAgain) {
    Describe(Running());
    const auto push = [&](int levels) {
        // Works on a copy of the collection's card, so the collection learns of the new level
        // through the notification and not from the test.
        game::UnitCardInfo card = *game::CardsManager::Current().GetUnitCardInfo(units[0]);
        card.level += levels;
        Receive<game::GameCardService>(protocol::Wrap(game::UpdateCardCollectionNotify{.unitCardInfo = card}));
        Step();
    };
    const int level = ChallengeDataExtensions::FindByName(State().UserUnits(), units[0])->Level;
    // The same card with its level unchanged still arrives as an update, which shows that it is
    // the level that matters and not the message.
    push(0);
    EXPECT_EQ(InfoRequests(), 1);
    push(1);
    // The run's own card has the new level already, while the request sent for it is still
    // unanswered.
    EXPECT_EQ(ChallengeDataExtensions::FindByName(State().UserUnits(), units[0])->Level, level + 1);
    EXPECT_EQ(InfoRequests(), 2);
}

// Before any description the player has no cards to change: they stay absent, what cannot be placed is logged, the
// user deck is empty and the opponent's comes from the result alone.
TEST_F(ChallengeDeckService, AnswersBeforeAnyDescriptionLeaveThePlayersCardsAbsent) {
    // The result names a unit for a player whose card lists don't exist yet, so there is no record
    // to wound or to place.
    Answer(wire::GameChallengeServiceMessage{.challengeBattleResultNotify = wire::ChallengeBattleResultNotify{
        .result = wire::ChallengeBattleResult::LOOSE,
        .userUnits = {Card(units[0], wire::CardType::UNIT, 2, 1, 9)},
        .currentCheckpoint = 2,
        .enemyDeck = {Card("Next Hero", wire::CardType::HERO, 0), Card("Next A", wire::CardType::UNIT, 2, 6, 6)},
        .userDeck = {Card(units[0], wire::CardType::UNIT, 2)}}});
    EXPECT_TRUE(Logged("A battle result before the run's description: cannot place " + units[0]));
    EXPECT_FALSE(State().HasUserCards());
    EXPECT_FALSE(State().IsInitialized());
    // The parts of the result that need no player cards are still taken: the checkpoint here and
    // the enemy deck below.
    EXPECT_EQ(State().CurrentCheckpoint(), 2);
    EXPECT_FALSE(State().UserDeck().Hero());
    EXPECT_TRUE(State().UserDeck().Units().empty());
    EXPECT_EQ(State().EnemyDeck().Units().size(), 1u);

    bool answered = false;
    Micro<ChallengeStoreMicroService>().BuyAndUseProduct("heal", {units[0]}, [&] { answered = true; });
    Step();
    Answer(wire::BuyAndUseProductResponse{.result = Result(), .coins = 5, .userCard = {Card(units[0], wire::CardType::UNIT, 2, 9, 9)}});
    // The caller is told even though the answer's card has no record to go to; otherwise it would
    // wait on without end.
    EXPECT_TRUE(answered);
    Micro<ChallengeDeckBuilderMicroService>().UpdateDeckRequest({});
    Step();
    Answer(wire::UpdateDeckResponse{.result = Result(), .userDeck = {Card(units[0], wire::CardType::UNIT, 2)}});
    EXPECT_FALSE(State().HasUserCards());
    // Neither the store's answer nor the deck's may create the missing cards: a deck holds records
    // from the player's lists, and there are none.
    EXPECT_TRUE(State().UserDeck().Units().empty());
}

}  // namespace
}  // namespace mg::challenge
