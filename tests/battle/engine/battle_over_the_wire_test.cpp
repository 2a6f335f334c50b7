// The battle engine against the local server, over its socket, with stand-ins for the screen.
#include <gmock/gmock.h>

#include <fmt/ranges.h>

#include <map>

#include "account/login/authentication_service.hpp"
#include "battle/engine/headless/seeded_battle.hpp"
#include "client/client.hpp"
#include "engine/async/clock.hpp"
#include "net/hub/app_service.hpp"
#include "server/frame/call.hpp"
#include "server/local_server.hpp"
#include "server/rules/wire.hpp"
#include "support/game_test.hpp"

namespace mg::battle {
namespace {

using protocol::battle::Move;
using testing::Contains;
using testing::HasSubstr;
using enum GameActionType;

class BattleOverTheWire : public GameTest, public Tracked {
protected:
    BattleOverTheWire() {
        LogIn();
        Do("server hurry");
    }

    // Comes back to a running battle as the game's entry does.
    void LogIn() {
        auto& hub = Spawn(R"(<Object><Connection/><AppService connection="."/></Object>)").Get<net::AppService>();
        GameService& service = hub.Get<GameService>();
        // Battles that start later reach Open through this subscription, while one that is already
        // running is fetched by the request further down.
        service.ComeUp.Subscribe(this, &BattleOverTheWire::Open);
        driver.Await([&] { return service.IsAvailable(); }, "the services");
        hub.Get<account::AuthenticationService>().Login({{.AuthPlatform = app::AuthenticatorPlatform::Guest}});
        driver.Await([&] { return service.IsServiceDataInited(); }, "the login");

        // On a first login the list is empty and `window` stays unset until a battle starts. After
        // a restart the last table listed is the battle to come back to.
        service.PlayerTableRequest([this, &service](const table::PlayerTablesResponse& tables) {
            if (tables.tableIds.empty()) return;
            service.ComeUpSpectatorRequest(tables.tableIds.back(),
                                           [this](const table::ComeUpSpectatorResponse* answer) {
                                               Open(answer->table.get(), answer->gameState.get());
                                           });
        });
        // The login returns without waiting for the tables by name, so this gives both answers
        // time to arrive.
        Wait(0.5);
    }
    void Open(const TableInfo* tableInfo, const GameStateInfo* gameState) {
        window = &StandInWindow::Open();
        EXPECT_TRUE(window->Controller().InitGameState(*gameState, *tableInfo));
    }

    void Start(std::string_view options = "") {
        // The options come after the defaults, so a test can name a key again: "mine=hunter,..."
        // follows "mine=random", and the tests with chosen decks count on the later one.
        Do(fmt::format("server battle mine=random theirs=random level=5 seed=3 {}", options));
        AwaitOffer();
    }
    bool HasResult() const { return std::ranges::count(window->shown, "result") > 0; }
    void AwaitOffer() {
        // An offer alone is not enough: the window must also be at rest, or the model would be
        // compared while a move is still being shown. The result ends the wait as well, since no
        // offer follows it.
        driver.Await([this] { return window && (HasResult() || (window->offered && window->IsAtRest())); }, "an offer");
    }
    void MakeMoves(int count) {
        // The count is an upper limit, so a large one such as 500 means playing to the end.
        while (count-- > 0 && !HasResult()) {
            SendRandomMove(*window, _dice);
            AwaitOffer();
            if (!HasResult()) ExpectAgreement();
        }
    }
    void ExpectAgreement() {
        std::string onTheServer;
        driver.Game().Server().Arrange([&](server::Call& call) {
            // value() throws if the player has no table, which is why callers check HasResult
            // first. The state is taken as seen from the player's own seat, because the client's
            // model can only match that view.
            const auto table = call.store.FindTable(call.Me().id).value();
            onTheServer = Describe(server::rules::StateSeenFrom(table.battle, table.terms.seat));
        });
        EXPECT_EQ(Describe(window->Model()), onTheServer);
    }

    // Takes the kind of move that it has made least, so that a battle sees them all. The turn's end is left to the
    // client wherever it can do that by itself.
    void MakeVariedMove() {
        const PossibleMoves& offer = *window->offered;
        BattleSendGameMoveMicroService& sender = window->Sender();
        // Cuts the list of possible targets down to as many as the move needs: places 5, 6 and 7
        // with numberOfTargets 1 become just 5.
        const auto aim = [](const Move& move) {
            PlaceNumbers targets = move.targetPlaces;
            targets.resize(std::size_t(move.numberOfTargets));
            return targets;
        };
        // The lambdas refer to moves inside the current offer, so the chosen one has to run before
        // a new offer takes its place; AwaitOffer therefore comes last.
        std::vector<std::pair<GameActionType, std::function<void()>>> choices;
        if (offer.heroMove) {
            choices.emplace_back(HERO_ABILITY, [&] { sender.SendUseHeroAbilityGameMove(aim(*offer.heroMove)); });
        }
        for (const Move& move : offer.spellMoves) {
            choices.emplace_back(USE_SPELL, [&] { sender.SendUseCardGameMove(move.placeOrNumber, aim(move)); });
        }
        for (const Move& move : offer.unitAbilityMoves) {
            choices.emplace_back(UNIT_ABILITY,
                                 [&] { sender.SendUseUnitAbilityGameMove(move.placeOrNumber, aim(move)); });
        }
        for (const Move& move : offer.unitAttackMoves) {
            choices.emplace_back(UNIT_ATTACK, [&] { sender.SendAttackTargetsGameMove(move.placeOrNumber, aim(move)); });
        }
        if (choices.empty()) {
            // Counted apart, so that a test can tell these turn ends from those that the client
            // sends by itself.
            ++endedByHand;
            window->Controller().OnEndTurnBtnClicked();
        } else {
            // A kind that was never made counts as 0, since the map adds it on first access. With
            // two attacks and one spell made, an offered hero ability goes first. Among equals the
            // earliest entry wins: hero, spell, unit ability, attack.
            const auto least =
                std::ranges::min_element(choices, {}, [&](const auto& choice) { return made[choice.first]; });
            ++made[least->first];
            least->second();
        }
        AwaitOffer();
        if (!HasResult()) ExpectAgreement();
    }
    int TurnOnTheServer() {
        int turn = 0;
        // The turn number is copied out inside the call and returned right after it, so Arrange
        // has to finish before it comes back.
        driver.Game().Server().Arrange(
            [&](server::Call& call) { turn = call.store.FindTable(call.Me().id).value().battle.turn; });
        return turn;
    }
    // What the window showed since the given moment.
    std::vector<std::string> ShownSince(std::size_t from) const {
        // The start is an index and not an iterator, because `shown` grows in between and may move
        // its elements. It holds only as long as the window is the same.
        return {window->shown.begin() + std::ptrdiff_t(from), window->shown.end()};
    }

    Handle<StandInWindow> window;
    std::map<GameActionType, int> made;
    int endedByHand = 0;

private:
    // Each test gets a fixture of its own, so its random moves start from the same dice whichever
    // tests ran before.
    server::rules::Dice _dice{1};
};

TEST_F(BattleOverTheWire, AWholeBattleIsPlayedByHandFromTheSecondSeat) {
    Start("seat=2 first=theirs");
    MakeMoves(500);
    // This also proves that 500 moves were enough, for otherwise the loop would have stopped
    // without a result.
    EXPECT_EQ(window->shown.back(), "result");
    EXPECT_EQ(window->unshownHealthChanges, 0);
}

// The computer sets traps for the human's attacks, and the human's only spell is the swarm.
TEST_F(BattleOverTheWire, EveryKindOfMoveIsShownStepByStepUpToTheResult) {
    Start(
        "mine=hunter,Knight,Golem,Gatewarden,Lamplighter,SwarmOfBeetles "
        "theirs=witch,Knight,Golem,Gatewarden,RailGun,BearTrap");
    std::vector<GameActionType> sent;
    // Hears every move that the sender sends, including the turn ends that nobody asked for, and
    // notes the type of its first action.
    const auto sending = window->Sender().OnGameMoveSent.Subscribe(
        [&](const GameMove& move) { sent.push_back(move.gameActions[0].actionType); });
    int traps = 0;
    int swarms = 0;
    for (int moves = 0; moves < 500 && !HasResult(); ++moves) {
        const std::size_t from = window->shown.size();
        MakeVariedMove();
        const std::vector<std::string> shown = ShownSince(from);
        const auto reveal =
            std::ranges::find_if(shown, [](const std::string& line) { return line.starts_with("reveal"); });
        const auto attack =
            std::ranges::find_if(shown, [](const std::string& line) { return line.find(" attacks ") != line.npos; });
        // A reveal and an attack within the same move mean that a trap has sprung. Its damage must
        // then lie between the two; find returns `attack` if it does not.
        if (reveal != shown.end() && attack != shown.end()) {
            ++traps;
            EXPECT_LT(reveal, attack) << "the trap springs before the blow: "
                                      << fmt::format("{}", fmt::join(shown, "; "));
            EXPECT_NE(std::find(reveal, attack, "BearTrap(SE_DAMAGE)"), attack);
        }
        const std::string swarm = "SwarmOfBeetles(SE_DAMAGE)";
        // Only a move with at least two hits counts as a swarm, since one hit could not show
        // whether the beetles take turns.
        if (std::ranges::count(shown, swarm) > 1) ++swarms;
        for (auto hit = std::ranges::find(shown, swarm); hit != shown.end();
             hit = std::find(hit + 1, shown.end(), swarm)) {
            // Must be an ASSERT: the next line reads the entry after the hit, which does not exist
            // if the hit was shown last.
            ASSERT_NE(hit + 1, shown.end());
            EXPECT_THAT(hit[1], HasSubstr(" health -")) << "each beetle's bite is shown before the next one flies";
        }
    }
    // Without these two, a battle in which no trap sprang and no swarm flew would pass the checks
    // above unnoticed.
    EXPECT_GT(traps, 0);
    EXPECT_GT(swarms, 0);
    for (const GameActionType type : {UNIT_ATTACK, UNIT_ABILITY, USE_SPELL, HERO_ABILITY}) {
        EXPECT_GT(made[type], 0) << protocol::NameOf(type);
    }
    EXPECT_GT(std::ranges::count(sent, END_TURN), endedByHand) << "the client ends a turn in which nothing is left";
    EXPECT_EQ(window->shown.back(), "result");
    EXPECT_EQ(window->unshownHealthChanges, 0);
}

TEST_F(BattleOverTheWire, TheTurnIsLostWhenItsTimerRunsOut) {
    Start();
    Step(5);
    const double timeLeft = window->Human().moveTimer.ElapsedTimeMs() / 1000.0;
    // Stops half a second short of the end, when the offer must still stand. The next wait of 0.7
    // seconds goes 0.2 past it: with 30 seconds left, the checks fall at 29.5 and 30.2.
    Wait(timeLeft - 0.5);
    EXPECT_NE(window->offered, nullptr);
    Wait(0.7);
    EXPECT_EQ(window->offered, nullptr);
    EXPECT_FALSE(window->Human().moveTimer.IsStarted());
    AwaitOffer();
    ExpectAgreement();
}

TEST_F(BattleOverTheWire, AutoMovePlaysOnAndHandsBackATurnThatHasBegun) {
    Start();
    window->Controller().RequestHumanAutoMoveChange(true);
    // Round 1 cannot end unless the human's units have moved, and the player sends nothing.
    int turn = 0;
    // Acts once, at the human's first turn from round 2 on. `turn` serves as the flag for that and
    // as the server's turn number to compare with later; it is declared before the subscription,
    // so it outlives it.
    const auto takeOver = window->Controller().BattleLogic().OnPlayerTurnStarted.Subscribe([&](IPlayer& player) {
        if (!player.PlayerModel().IsHuman() || window->Model().roundNumber < 2 || turn > 0) return;
        EXPECT_EQ(window->offered, nullptr);
        turn = TurnOnTheServer();
        window->Controller().RequestHumanAutoMoveChange(false);
    });
    driver.Await([&] { return turn > 0; }, "round 2");
    AwaitOffer();
    // Had auto move gone on to play the turn, the server would be at a later one by now.
    EXPECT_EQ(TurnOnTheServer(), turn) << "the human takes over the turn that has begun";
    EXPECT_NE(window->offered->unitAttackMoves.size(), 0u);
    ExpectAgreement();
    MakeMoves(1);

    // The subscription above still listens, but `turn` is no longer 0, so it returns early and
    // auto move stays on up to the result.
    window->Controller().RequestHumanAutoMoveChange(true);
    Clock::Current().SetTimeScale(4);
    driver.Await([this] { return HasResult(); }, "the result");
}

TEST_F(BattleOverTheWire, ARejectedMoveBringsBackTheServersStateAndItsTimer) {
    Start();
    MakeMoves(3);
    // Spoils the model on purpose: ExpectAgreement below passes only if the restore has replaced
    // it. The attack then names place 1 as both attacker and target, which the server rejects.
    window->Human().SetMana(99);
    window->Sender().SendAttackTargetsGameMove(1, {1});
    AwaitOffer();
    Step(5);
    EXPECT_EQ(window->shown.back(), "restored");
    EXPECT_TRUE(window->Human().moveTimer.IsStarted());
    ExpectAgreement();
    MakeMoves(1);
}

TEST_F(BattleOverTheWire, ABattleGoesOnAfterTheGameAndTheServerHaveRestarted) {
    // Poison from the hero, and a trap that the computer sets, are on the board when the game goes.
    Start(
        "mine=hunter,Knight,Golem,Gatewarden,Lamplighter,SwarmOfBeetles "
        "theirs=witch,Knight,Golem,Gatewarden,RailGun,BearTrap");
    // The restart proves little on an empty board, so this asks for a secret of either player, a
    // unit with an effect and a card in the human's hand, all at the same time.
    const auto isWorthKeeping = [this] {
        const BattleModel& model = window->Model();
        const bool hasSecret = std::ranges::any_of(
            model.Players(), [](const IPlayer* player) { return !player->PlayerModel().ActiveSpellSecrets().empty(); });
        const auto units = model.AllUnits();
        const bool hasEffect =
            std::ranges::any_of(units, [](const FieldUnit& unit) { return !unit.model->activeEffects.empty(); });
        return hasSecret && hasEffect && !window->Human().spellHand.empty();
    };
    for (int moves = 0; moves < 40 && !isWorthKeeping(); ++moves) MakeVariedMove();
    ASSERT_TRUE(isWorthKeeping());
    // The text is taken before the restart, because LogIn opens another window with a model of its
    // own.
    const std::string before = Describe(window->Model());

    driver.Restart();
    LogIn();
    AwaitOffer();
    EXPECT_EQ(Describe(window->Model()), before);
    MakeMoves(2);
}

TEST_F(BattleOverTheWire, GivingUpLeadsToTheResultAndThenTheTableIsGone) {
    Start();
    window->Sender().SendGiveUpGameMove();
    driver.Await([this] { return HasResult(); }, "the result");

    // The server no longer has the table, so the restore ends in "invalidated" instead of
    // "restored". The agreement check is left out here, as it needs a table.
    window->Restorer().RestoreGameState();
    Step(10);
    EXPECT_THAT(window->shown, Contains("invalidated"));
}

}  // namespace
}  // namespace mg::battle
