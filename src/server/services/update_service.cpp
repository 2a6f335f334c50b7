// The local server comes with the game, so it has an update to offer only when a test says so.
#include "protocol/net/update.hpp"
#include "server/frame/routes.hpp"
#include "server/services/own_texts.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

using namespace protocol::update;

ApplicationUpdateResponse CheckForUpdate(Call& call, const ApplicationUpdateRequest& request) {
    if (call.switches.update == ApplicationUpdateStatus::APPLICATION_UPDATE_NONE) return {};
    return {.updateStatus = call.switches.update,
            .updateVersion = "2.0.0",
            // It comes before the login, in the language that the request names.
            .updateChangeLog = call.content.translations.Translate(kChangeLog, request.userLocale)};
}

}  // namespace

void AddUpdateService(Routes& routes) {
    routes.Serve<ApplicationUpdateMessage>("update");
    routes.Add(CheckForUpdate, Access::Anyone);
}

}  // namespace mg::server
