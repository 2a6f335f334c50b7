// The client's side of the table service, through which battles are joined and played. It remembers no table.
#pragma once

#include <cstdint>

#include "net/service/authorized_service.hpp"
#include "protocol/table/battle_fwd.hpp"
#include "protocol/table/table.hpp"

namespace mg::battle {

class GameService final
    : public net::AuthorizedService<protocol::table::GameServiceMessage, protocol::table::AuthorizationResponse> {
public:
    explicit GameService(net::AppService& hub);

    // The server has put the player at a table unasked. Either record may be null.
    Event<const protocol::table::TableInfo*, const protocol::table::GameStateInfo*> ComeUp;
    // Of any table.
    Event<const protocol::table::GameEvent&> GameEventReceived;
    Event<int /*placeNumber*/> SpectatorSitDown;
    Event<> SpectatorLeave;
    Event<const protocol::table::GameMoveError&> GameMoveError;

    // The tables at which the player has a battle running.
    void PlayerTableRequest(net::Callback<protocol::table::PlayerTablesResponse> callback,
                            net::ErrorCallback errorCallback = {});
    // The callback gets the answer, whatever its result, or null if there is none.
    void ComeUpSpectatorRequest(std::int64_t tableId,
                                net::Callback<const protocol::table::ComeUpSpectatorResponse*> callback);
    void SitDownSpectatorRequest(std::int64_t tableId);

    // These await no answer.
    void LeaveSpectatorRequest(std::int64_t tableId);
    void SetPlayerSessionParameterRequest(std::int64_t tableId, const protocol::parameter::Parameter& parameter);
    void SendGameMove(std::int64_t tableId, std::int64_t partyId, const protocol::battle::GameMove& move);

private:
    void AuthorizeRequest(net::Callback<protocol::table::AuthorizationResponse> callback) override;
    bool IsAuthorizationGrantResponse(const protocol::table::AuthorizationResponse& response) const override;
    void OnServiceAuthorizationSuccess(const protocol::table::AuthorizationResponse&) override;
};

}  // namespace mg::battle
