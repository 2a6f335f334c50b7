/*
 * Answers pings and requests for the service list, and ends sessions at the wish of either side.
 * HangUp and KickClient both end a session by raising its isEnding flag, but a kick first posts a
 * letter with the cause. That letter carries the cause twice: as the enum value and as Explain's
 * sentence, passed through the player's wording. The three handlers are registered with
 * Access::Anyone.
 */
#include "server/services/connection_service.hpp"

#include "protocol/net/connection.hpp"
#include "server/frame/routes.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

using namespace protocol::connection;

}  // namespace

std::string Explain(KickCause cause) {
    switch (cause) {
    case KickCause::USER_BAN: return "This account is banned.";
    case KickCause::SHUTDOWN_SERVICE: return "The server is shutting down.";
    case KickCause::LOGIN_ANOTHER_CLIENT: return "This account has logged in somewhere else.";
    case KickCause::CHANGE_PASSWORD: return "The password has been changed.";
    case KickCause::DELETE_ACCOUNT: return "This account has been deleted.";
    // OTHER, like a value outside the listed causes, ends up at the general sentence below.
    case KickCause::OTHER: break;
    }
    return "The server has ended the session.";
}

std::string BanReason() {
    return "The local server banned it for a test.";
}

namespace {

AvailableServicesResponse ListServices(Call& call, const AvailableServicesRequest&) {
    AvailableServicesResponse answer;
    for (const auto& [id, service] : call.routes.services) answer.serviceId.push_back(id);
    return answer;
}

Pong AnswerPing(Call&, const Ping& ping) {
    return {.id = ping.id};
}

void HangUp(Call& call, const Disconnect&) {
    call.session.isEnding = true;
}

}  // namespace

Letter KickLetter(KickCause cause, const Wording& words) {
    return Letter::Of(Kick{.cause = words(Explain(cause)), .causeType = cause});
}

void KickClient(Call& call, KickCause cause) {
    // The player's record keeps BanReason's text, while the letter shows Explain's sentence.
    if (cause == KickCause::USER_BAN) call.Me().banReason = BanReason();
    call.Post(KickLetter(cause, call.Words()));
    call.session.isEnding = true;
}

void AddConnectionService(Routes& routes) {
    routes.Serve<NetworkServiceMessage>("connection");
    routes.Add(ListServices, Access::Anyone);
    routes.Add(AnswerPing, Access::Anyone);
    routes.Add(HangUp, Access::Anyone);
}

}  // namespace mg::server
