// The battle engine against the local server, over its socket, with stand-ins for the screen.
#include <gmock/gmock.h>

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

using testing::Contains;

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
        service.ComeUp.Subscribe(this, &BattleOverTheWire::Open);
        driver.Await([&] { return service.IsAvailable(); }, "the services");
        hub.Get<account::AuthenticationService>().Login({{.AuthPlatform = app::AuthenticatorPlatform::Guest}});
        driver.Await([&] { return service.IsServiceDataInited(); }, "the login");

        service.PlayerTableRequest([this, &service](const table::PlayerTablesResponse& tables) {
            if (tables.tableIds.empty()) return;
            service.ComeUpSpectatorRequest(tables.tableIds.back(),
                                           [this](const table::ComeUpSpectatorResponse* answer) {
                                               Open(answer->table.get(), answer->gameState.get());
                                           });
        });
        Wait(0.5);
    }
    void Open(const TableInfo* tableInfo, const GameStateInfo* gameState) {
        window = &StandInWindow::Open();
        EXPECT_TRUE(window->Controller().InitGameState(*gameState, *tableInfo));
    }

    void Start(std::string_view options = "") {
        Do(fmt::format("server battle mine=random theirs=random level=5 seed=3 {}", options));
        AwaitOffer();
    }
    bool HasResult() const { return std::ranges::count(window->shown, "result") > 0; }
    void AwaitOffer() {
        driver.Await([this] { return window && (HasResult() || (window->offered && window->IsAtRest())); }, "an offer");
    }
    void MakeMoves(int count) {
        while (count-- > 0 && !HasResult()) {
            SendRandomMove(*window, _dice);
            AwaitOffer();
            if (!HasResult()) ExpectAgreement();
        }
    }
    void ExpectAgreement() {
        std::string onTheServer;
        driver.Game().Server().Arrange([&](server::Call& call) {
            const auto table = call.store.FindTable(call.Me().id).value();
            onTheServer = Describe(server::rules::StateSeenFrom(table.battle, table.terms.seat));
        });
        EXPECT_EQ(Describe(window->Model()), onTheServer);
    }

    Handle<StandInWindow> window;

private:
    server::rules::Dice _dice{1};
};

TEST_F(BattleOverTheWire, AWholeBattleIsPlayedByHandFromTheSecondSeat) {
    Start("seat=2 first=theirs");
    MakeMoves(500);
    EXPECT_EQ(window->shown.back(), "result");
    EXPECT_EQ(window->unshownHealthChanges, 0);
}

TEST_F(BattleOverTheWire, TheTurnIsLostWhenItsTimerRunsOut) {
    Start();
    Step(5);
    const double timeLeft = window->Human().moveTimer.ElapsedTimeMs() / 1000.0;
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
    const auto isHumanActing = [this] { return window->Model().battleState.CurrentTurnPlace() == 1; };
    driver.Await([&] { return window->Model().roundNumber == 2 && isHumanActing() && !window->IsAtRest(); }, "round 2");
    EXPECT_EQ(window->offered, nullptr);

    window->Controller().RequestHumanAutoMoveChange(false);
    AwaitOffer();
    ExpectAgreement();
    MakeMoves(1);

    window->Controller().RequestHumanAutoMoveChange(true);
    Clock::Current().SetTimeScale(4);
    driver.Await([this] { return HasResult(); }, "the result");
}

TEST_F(BattleOverTheWire, ARejectedMoveBringsBackTheServersStateAndItsTimer) {
    Start();
    MakeMoves(3);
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
    Start();
    MakeMoves(8);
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

    window->Restorer().RestoreGameState();
    Step(10);
    EXPECT_THAT(window->shown, Contains("invalidated"));
}

}  // namespace
}  // namespace mg::battle
