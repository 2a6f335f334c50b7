/*
 * Translates between the table service's messages and the calls and events that battle code uses.
 * The constructor installs the listeners that turn incoming messages into events. The public
 * methods each build one message and either make a request or send it without awaiting an answer.
 * The private overrides supply the authorization step: what to ask, which answer grants it, and
 * what follows success.
 */
#include "battle/engine/table/game_service.hpp"

#include "engine/device/log.hpp"
#include "protocol/codec/proto_helper.hpp"
#include "protocol/table/battle.hpp"

namespace mg::battle {
namespace {

namespace table = protocol::table;

// Goes out with both the authorization and the request for the player's tables, so the two always
// name the same module.
constexpr int kCardBattleModuleId = 100;

}  // namespace

GameService::GameService(net::AppService& hub) : AuthorizedService(hub, "Game Service", net::Precedence::Requests) {
    Listen<table::SitDownSpectatorResponse>(
        [this](const table::SitDownSpectatorResponse& response) { SpectatorSitDown.Raise(response.placeNumber); });
    Listen<table::ComeUpSpectatorResponse>([this](const table::ComeUpSpectatorResponse& response) {
        // An answer that is not OK raises nothing. The two pointers lead into the response, so a
        // subscriber must copy what it wants to keep beyond the event.
        if (protocol::IsOk(response)) ComeUp.Raise(response.table.get(), response.gameState.get());
    });
    Relay(GameEventReceived);
    Listen<table::GameMoveError>([this](const table::GameMoveError& error) {
        // OrDefault covers an error that came without a result; it is still raised to the
        // subscribers.
        LogInfo("GameMoveError: error text={}", error.result.OrDefault().errorText);
        GameMoveError.Raise(error);
    });
    Listen<table::LeaveSpectatorResponse>([this] { SpectatorLeave.Raise(); });
}

void GameService::PlayerTableRequest(net::Callback<table::PlayerTablesResponse> callback,
                                     net::ErrorCallback errorCallback) {
    Request(table::PlayerTablesRequest{.gameModuleId = kCardBattleModuleId}, std::move(callback),
            std::move(errorCallback));
}

void GameService::ComeUpSpectatorRequest(std::int64_t tableId,
                                         net::Callback<const table::ComeUpSpectatorResponse*> callback) {
    RequestWithDefaultErrorHandling(table::ComeUpSpectatorRequest{.tableId = tableId}, std::move(callback),
                                    net::EXTENDED_TIMEOUT);
}

void GameService::SitDownSpectatorRequest(std::int64_t tableId) {
    // No callback is given: a SitDownSpectatorResponse is reported through the SpectatorSitDown
    // event.
    Request(table::SitDownSpectatorRequest{.tableId = tableId});
}

void GameService::LeaveSpectatorRequest(std::int64_t tableId) {
    SendServiceMessage(table::LeaveSpectatorRequest{.tableId = tableId});
}

void GameService::SetPlayerSessionParameterRequest(std::int64_t tableId,
                                                   const protocol::parameter::Parameter& parameter) {
    SendServiceMessage(table::SetPlayerSessionParameterRequest{.tableId = tableId, .sessionParameter = parameter});
}

void GameService::SendGameMove(std::int64_t tableId, std::int64_t partyId, const protocol::battle::GameMove& move) {
    table::GameMove message{.tableId = tableId, .partyId = partyId, .isAnimationFinished = move.isAnimationFinished};
    // The flag travels in the outer message, so an animation-finished move needs no moveData, and
    // any actions in it would not be sent. A move that holds END_TURN goes out with the flag false
    // and the whole GameMove serialized in moveData.
    if (!move.isAnimationFinished) message.moveData = protocol::ProtoHelper::Serialize(move);
    SendServiceMessage(std::move(message));
}

void GameService::AuthorizeRequest(net::Callback<table::AuthorizationResponse> callback) {
    Request(table::AuthorizationRequest{.gameModuleId = kCardBattleModuleId}, std::move(callback));
}

bool GameService::IsAuthorizationGrantResponse(const table::AuthorizationResponse& response) const {
    return protocol::IsOk(response);
}

void GameService::OnServiceAuthorizationSuccess(const table::AuthorizationResponse&) {
    // Nothing more is fetched after the authorization, so the service data counts as ready at
    // once.
    SetServiceDataInited();
}

}  // namespace mg::battle
