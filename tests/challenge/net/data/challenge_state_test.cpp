/*
 * Checks the state of a challenge run: what descriptions and battle results change in it, and
 * which events it raises in what order. The fixture plays the handlers that fill in cards, deck
 * and coins when the state asks for a description to be applied. Its subscriptions write into one
 * shared log, where an entry also tells whether the state was initialized at that moment. Tests
 * feed the state through InitState or its setters, then compare the log and the stored values. The
 * countdown tests let time pass as well.
 */
#include "challenge/net/data/challenge_state.hpp"

#include <gmock/gmock.h>

#include <limits>
#include <stdexcept>

#include "support/game_test.hpp"

namespace mg::challenge {
namespace {

using protocol::challenge::ChallengeCheckpointInfo;
using testing::ElementsAre;
using testing::IsEmpty;

ChallengeCardDataPtr Card(std::string name, CardType type, int place) {
    auto card = std::make_shared<ChallengeCardData>(std::move(name), type);
    card->PlaceOrIndexInDeck = place;
    card->Health = 5;
    return card;
}

// Numbers the checkpoints from 1, so Ladder(3) holds 1, 2 and 3; the tests tell ladders apart by
// their length.
CheckpointList Ladder(int checkpoints) {
    CheckpointList ladder;
    for (int number = 1; number <= checkpoints; ++number) ladder.push_back(ChallengeCheckpointInfo{.number = number});
    return ladder;
}

// The state with the micro-services' part played by the test: it logs every event in order.
class RunState : public GameTest {
protected:
    RunState() {
        // Stands in for the listeners that turn a description into cards, a deck and coins. It
        // runs inside InitState, so the events its changes raise land in the log between "apply"
        // and "state".
        listening.push_back(state.ApplyNewState.Subscribe([this](const ChallengeInfo&) {
            Note("apply");
            state.ChangeUserHeroes({warden});
            state.ChangeUserUnits({knight});
            // The deck is built from the lists just stored, so both hold the same records. The
            // lists therefore have to be set first.
            state.UserDeck().UpdateCardsData(state.UserHeroes(), state.UserUnits(), {});
            state.SetCoins(40);
        }));
        listening.push_back(state.ApplyNewStateFromBattleResult.Subscribe(
            [this](const ChallengeBattleResultNotify&) { Note("result"); }));
        listening.push_back(state.OnCheckpointsListChanged.Subscribe([this] { Note("checkpoints"); }));
        listening.push_back(state.OnUserHeroChallengeCardDataChanged.Subscribe(
            [this](const ChallengeCardDataPtr& c) { Note("hero " + c->Name); }));
        listening.push_back(state.OnUserUnitChallengeCardDataChanged.Subscribe(
            [this](const ChallengeCardDataPtr& c) { Note("unit " + c->Name); }));
        listening.push_back(state.OnUserSpellChallengeCardDataChanged.Subscribe(
            [this](const ChallengeCardDataPtr& c) { Note("spell " + c->Name); }));
        listening.push_back(state.OnUserChallengeCardsListChanged.Subscribe(
            [this](const ChallengeCards& list) { Note(fmt::format("list of {}", list.size())); }));
        listening.push_back(state.UserDeck().OnDeckChanged.Subscribe([this] { Note("deck"); }));
        listening.push_back(state.OnStateChanged.Subscribe([this] { Note("state"); }));
        listening.push_back(
            coins.OnValueChanged.Subscribe([this](std::int64_t value) { Note(fmt::format("coins {}", value)); }));
    }

    // The suffix is worked out when the event arrives, which lets a test see on which side of the
    // initialization the event was raised.
    void Note(std::string what) { events.push_back(what + (state.IsInitialized() ? " (initialized)" : "")); }

    ChallengeInfo Description(bool isRunning = true) {
        return {.isRunning = isRunning,
                .stateChangeTimeout = 60'000,
                .checkpoints = Ladder(3),
                .currentCheckpoint = 2,
                .difficulty = 1};
    }

    // Declared ahead of the state, which is constructed with it and reads and writes its coins
    // through it.
    core::UserProperty<std::int64_t> coins{"CHALLENGE_COINS"};
    ChallengeState state{coins};
    ChallengeCardDataPtr warden = Card("Warden", CardType::HERO, 1);
    ChallengeCardDataPtr knight = Card("Knight", CardType::UNIT, 2);
    std::vector<std::string> events;
    // Comes after everything the handlers touch, so on destruction the subscriptions go first and
    // no handler can meet a destroyed log or state.
    std::vector<Subscription> listening;
};

TEST_F(RunState, BeforeAnyDescriptionTheListsAreAbsentAndTheDecksEmpty) {
    EXPECT_FALSE(state.IsInitialized());
    EXPECT_FALSE(state.HasUserCards() || state.HasCheckpoints() || state.HasProducts() || state.HasCoinsPriceList());
    // An absent list can still be read and gives an empty one; the Has methods are what tell
    // absent from empty.
    EXPECT_THAT(state.UserUnits(), IsEmpty());
    EXPECT_EQ(state.UserDeck().Hero(), nullptr);
    EXPECT_THAT(state.EnemyDeck().Units(), IsEmpty());
}

TEST_F(RunState, TheFirstDescriptionRaisesEverythingBeforeItIsInitializedAndTheStateChangeLast) {
    state.InitState(Description());
    // The ladder is stored before the apply handlers run, and the cards, deck and coins come from
    // those handlers. Only the last entry carries the suffix, so a listener to the state change
    // finds everything in place.
    EXPECT_THAT(events, ElementsAre("checkpoints", "apply", "hero Warden", "list of 1", "unit Knight", "list of 1",
                                    "deck", "coins 40", "state (initialized)"));
    EXPECT_TRUE(state.IsRunning());
    EXPECT_EQ(state.Checkpoints().size(), 3u);
    EXPECT_EQ(state.CurrentCheckpoint(), 2);
    EXPECT_EQ(state.Difficulty(), 1);
    EXPECT_EQ(state.Coins(), 40);
    // Compares the pointers, so a copy with equal contents would fail here.
    EXPECT_EQ(state.UserDeck().Units()[0], state.UserUnits()[0]) << "one record in the list and the deck";
}

TEST_F(RunState, ADescriptionOfNoRunStillSetsTheLadderAndTimeOut) {
    // Removes the fixture's handler, which would otherwise fill in cards and coins for a run that
    // is not going on.
    state.ApplyNewState.Clear();
    state.InitState(Description(false));
    EXPECT_TRUE(state.IsInitialized());
    EXPECT_FALSE(state.IsRunning());
    EXPECT_EQ(state.StateChangeTimeout(), 60'000);
    EXPECT_EQ(state.Checkpoints().size(), 3u);
}

TEST_F(RunState, BattleResultsMoveTheCheckpointAndEndTheRunOnlyWithoutANewDifficulty) {
    state.InitState(Description());
    // Drops the events of the description, so the first row is compared with its own events alone.
    events.clear();
    struct Row {
        const char* what;
        ChallengeBattleResultNotify result;
        bool running;
        std::int64_t timeout;
        std::size_t checkpoints;
        int difficulty;
        std::vector<std::string> events;
    };
    // The rows run in order on one state, and each starts from what the row before left. The last
    // row brings no ladder or difficulty, so it still expects the 5 checkpoints and difficulty 3
    // of the third row. Reordering the rows would change what they must expect.
    const Row rows[] = {
        {"a next checkpoint",
         {.currentCheckpoint = 3},
         true,
         60'000,
         3,
         1,
         {"result (initialized)", "state (initialized)"}},
        {"a new difficulty mid-run",
         {.currentCheckpoint = 1, .isNewDifficultyReached = true, .difficulty = 2, .checkpoints = Ladder(4)},
         true,
         60'000,
         4,
         2,
         {"checkpoints (initialized)", "result (initialized)", "state (initialized)"}},
        {"the last checkpoint, and a new difficulty: the run goes on",
         {.isFinished = true,
          .currentCheckpoint = 1,
          .isNewDifficultyReached = true,
          .difficulty = 3,
          .checkpoints = Ladder(5)},
         true,
         60'000,
         5,
         3,
         {"checkpoints (initialized)", "result (initialized)", "state (initialized)"}},
        {"the run's end",
         {.isFinished = true, .startTimeout = 9'000, .currentCheckpoint = 5},
         false,
         9'000,
         5,
         3,
         {"result (initialized)", "state (initialized)"}},
    };
    for (const Row& row : rows) {
        state.InitState(row.result);
        EXPECT_EQ(state.CurrentCheckpoint(), row.result.currentCheckpoint) << row.what;
        EXPECT_EQ(state.IsRunning(), row.running) << row.what;
        // The time-out stays at the description's 60,000 ms while the run goes on, even in the
        // finished row with a new difficulty. Only the row that ends the run takes over its
        // startTimeout of 9,000.
        EXPECT_EQ(state.StateChangeTimeout(), row.timeout) << row.what;
        EXPECT_EQ(state.Checkpoints().size(), row.checkpoints) << row.what;
        EXPECT_EQ(state.Difficulty(), row.difficulty) << row.what;
        // No row expects "apply": a battle result goes to its own event, so the handler that loads
        // a description does not run again.
        EXPECT_EQ(events, row.events) << row.what;
        events.clear();
    }
}

TEST_F(RunState, AResultBeforeAnyDescriptionIsTakenButInitializesNothing) {
    // Sets the run going by hand, since no description has done so; otherwise the check that the
    // result ends it would prove nothing.
    state.SetIsRunning(true);
    state.InitState(ChallengeBattleResultNotify{.isFinished = true, .startTimeout = 5'000, .currentCheckpoint = 4});
    EXPECT_FALSE(state.IsInitialized());
    EXPECT_FALSE(state.IsRunning());
    EXPECT_EQ(state.CurrentCheckpoint(), 4);
    EXPECT_EQ(state.StateChangeTimeout(), 5'000);
    // The result brings no new difficulty and so no ladder, which leaves the checkpoint list
    // absent although the current checkpoint is 4.
    EXPECT_FALSE(state.HasCheckpoints());
}

TEST_F(RunState, TheCountdownFallsWithRealTimeWhileTheStoredTimeOutStays) {
    state.ApplyNewState.Clear();
    state.InitState(Description());
    Wait(2);
    EXPECT_EQ(state.StateChangeTimeout(), 60'000);
    // 60,000 ms less the 2 seconds waited leaves about 58,000; the margin of 100 ms allows for the
    // length of the frames.
    EXPECT_NEAR(double(state.StateChangeTimeoutLeft()), 58'000, 100);
    Wait(60);
    // 62 seconds have now passed of 60, and the countdown stops at zero instead of going negative.
    EXPECT_EQ(state.StateChangeTimeoutLeft(), 0);

    state.InitState(ChallengeBattleResultNotify{.isFinished = true, .startTimeout = 30'000});
    EXPECT_NEAR(double(state.StateChangeTimeoutLeft()), 30'000, 100) << "a result's time-out starts afresh";

    // The largest 64-bit value leaves no room to add the present time to it. An overflow would
    // show as a small or negative time left, so the check below asks for more than half of it.
    const std::int64_t never = std::numeric_limits<std::int64_t>::max();
    state.SetStateChangeTimeout(never);
    Wait(1);
    EXPECT_GT(state.StateChangeTimeoutLeft(), never / 2) << "never stays far away";
    state.SetStateChangeTimeout(-1);
    // A negative time-out comes back as it was set, so it can be told from a countdown that has
    // run out and reads 0.
    EXPECT_EQ(state.StateChangeTimeoutLeft(), -1);
}

TEST_F(RunState, CoinsLiveInTheProfilesPropertyWhichTellsEverySet) {
    // Writes to the property and not through the state, to show that the state keeps no coin count
    // of its own.
    coins.SetValue(12);
    EXPECT_EQ(state.Coins(), 12);
    events.clear();
    state.SetCoins(12);
    state.SetCoins(12);
    // The value was 12 already, yet both sets are announced: listeners must expect an event
    // without a change.
    EXPECT_THAT(events, ElementsAre("coins 12", "coins 12"));
    EXPECT_EQ(coins.Value(), 12);
}

TEST_F(RunState, ChangedCardsRaiseTheirTypesEventsThenTheListOnce) {
    const auto cinder = Card("Cinder", CardType::SPELL, 1);
    state.NotifyChallengeCardsChanged({cinder, knight, warden});
    // The card events follow the order of the list passed in, here spell, unit, hero, and are not
    // grouped by type. The list event comes last, once for all three cards.
    EXPECT_THAT(events, ElementsAre("spell Cinder", "unit Knight", "hero Warden", "list of 3"));
    events.clear();
    state.NotifyChallengeCardsChanged({});
    // An empty change still announces the list, so a listener to it can't assume that there is a
    // first card.
    EXPECT_THAT(events, ElementsAre("list of 0"));
    // 7 is no type the state has an event for, and such a card throws instead of being passed over
    // in silence.
    EXPECT_THROW(state.NotifyChallengeCardsChanged({std::make_shared<ChallengeCardData>("Odd", CardType(7))}),
                 std::out_of_range);
}

TEST_F(RunState, ListsAreStoredAndAnnounced) {
    // The fixture does not listen to products and prices, so this test adds its own handlers to
    // the same log.
    listening.push_back(state.OnProductsListChanged.Subscribe([this] { Note("products"); }));
    listening.push_back(state.OnCoinsPriceListChanged.Subscribe([this] { Note("prices"); }));
    state.ChangeProductsList({{.name = "heal", .cost = 3}});
    state.ChangeCoinsPriceList({{.coinAmount = 10, .goldPrice = 5}});
    state.ChangeCheckpointsList(Ladder(2));
    // No entry has the suffix, because the lists can be stored and announced without any
    // description.
    EXPECT_THAT(events, ElementsAre("products", "prices", "checkpoints"));
    EXPECT_EQ(state.Products().size(), 1u);
    EXPECT_EQ(state.CoinsPriceList()[0].goldPrice, 5);
    EXPECT_TRUE(state.HasProducts() && state.HasCoinsPriceList() && state.HasCheckpoints());
}

}  // namespace
}  // namespace mg::challenge
