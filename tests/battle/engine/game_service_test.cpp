#include <gmock/gmock.h>

#include "battle/engine/headless/scripted_table.hpp"
#include "battle/engine/table/session_parameters.hpp"
#include "support/game_test.hpp"

namespace mg::battle {
namespace {

using table::OperationResult;
using table::ResultCode;
using testing::ElementsAre;
using testing::IsEmpty;

class GameServiceTest : public GameTest, public Tracked {
protected:
    GameServiceTest() {
        service.ComeUp.Subscribe(this, Note("come-up"));
        service.GameEventReceived.Subscribe(this, Note("event"));
        service.GameMoveError.Subscribe(this, Note("error"));
        service.SpectatorSitDown.Subscribe(this, Note("sat"));
        service.SpectatorLeave.Subscribe(this, Note("left"));
    }

    std::function<void()> Note(std::string word) {
        return [this, word] { _heard.push_back(word); };
    }
    std::vector<std::string> Receive(const table::GameServiceMessage& container) {
        table.Push(container);
        Step();
        return std::exchange(_heard, {});
    }

    ScriptedTable table;
    GameService& service = table.Service();

private:
    std::vector<std::string> _heard;
};

TEST_F(GameServiceTest, IsLoadedOnlyOnceTheServerGrantsAccess) {
    for (const ResultCode code : {ResultCode::PLAYER_NOT_AUTHENTICATED, ResultCode::OK}) {
        service.InitServiceData();
        EXPECT_EQ(table.Take<table::AuthorizationRequest>().gameModuleId, 100);
        Receive({.authorizationResponse = table::AuthorizationResponse{OperationResult{code}}});
        EXPECT_EQ(service.IsServiceDataInited(), code == ResultCode::OK);
    }
}

TEST_F(GameServiceTest, ActsOnOneFieldOfAContainerAndOnNoneIfARequestTookOne) {
    const table::ComeUpSpectatorResponse granted{OperationResult{ResultCode::OK}};
    const table::ComeUpSpectatorResponse refused{OperationResult{ResultCode::TABLE_NOT_FOUND}};
    const GameEvent event{.eventType = GameEvent::EventType::PARTY_STARTED};

    EXPECT_THAT(Receive({.gameEvent = event, .comeUpSpectatorResponse = granted}), ElementsAre("come-up"));
    EXPECT_THAT(Receive({.gameEvent = event, .comeUpSpectatorResponse = refused}), IsEmpty());
    EXPECT_THAT(Receive({.gameEvent = event, .gameMoveError = table::GameMoveError{}}), ElementsAre("event"));
    EXPECT_THAT(Receive({.gameMoveError = table::GameMoveError{}}), ElementsAre("error"));

    service.ComeUpSpectatorRequest(1, Note("answer"));
    EXPECT_THAT(Receive({.gameEvent = event, .comeUpSpectatorResponse = granted}), ElementsAre("answer"));

    const table::SitDownSpectatorResponse sat{OperationResult{ResultCode::OK}};
    service.SitDownSpectatorRequest(1);
    EXPECT_THAT(Receive({.sitDownSpectatorResponse = sat}), IsEmpty());
    EXPECT_THAT(Receive({.sitDownSpectatorResponse = sat}), ElementsAre("sat"));
    service.LeaveSpectatorRequest(1);
    EXPECT_THAT(Receive({.leaveSpectatorResponse = table::LeaveSpectatorResponse{sat.result}}), ElementsAre("left"));
}

TEST_F(GameServiceTest, ATableListThatNeverComesIsReported) {
    ExpectError("Request error (TIMEOUT)");
    service.PlayerTableRequest(Note("tables"), Note("failed"));
    Wait(16);
    EXPECT_THAT(Receive({.playerTablesResponse = table::PlayerTablesResponse{}}), ElementsAre("failed"));
}

TEST(SessionParameters, EachTypeTravelsInItsOwnMemberAndARequestChangesNothing) {
    using protocol::parameter::ParamType;
    using protocol::parameter::TypeValue;
    const core::LogService log("TEST", core::LogLevel::Error);
    const std::vector<std::tuple<SessionValue, ParamType, TypeValue>> cases{
        {true, ParamType::BOOLEAN, {.boolVal = true}},
        {3, ParamType::INT, {.intVal = 3}},
        {std::int64_t(4), ParamType::LONG, {.longVal = 4}},
        {std::string("five"), ParamType::STRING, {.strVal = "five"}},
        {core::JavaMillisToDateTime(-6), ParamType::DATE, {.longVal = -6}},
    };
    for (const auto& [value, type, onTheWire] : cases) {
        std::visit(
            [&]<class T>(const T& wanted) {
                Parameter sent;
                SessionParameter<T> setting("setting", T{}, log);
                SessionParameters registry([&](const Parameter& parameter) { sent = parameter; }, log);
                registry.RegisterSessionParameter(setting);

                setting.RequestChangeValue(wanted);
                EXPECT_EQ(sent, (Parameter{"setting", onTheWire, type}));
                EXPECT_TRUE(setting.Value() == T{});
                registry.ApplySessionParameter("setting", &sent);
                EXPECT_TRUE(setting.Value() == wanted);
                EXPECT_THROW(registry.RequestChangeSessionParameterValue("other", wanted), std::invalid_argument);
            },
            value);
    }
}

}  // namespace
}  // namespace mg::battle
