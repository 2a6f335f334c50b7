// The local server comes with the game, so it has an update to offer only when a test says so.
#include "protocol/net/update.hpp"
#include "server/frame/routes.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

using namespace protocol::update;

ApplicationUpdateResponse CheckForUpdate(Call& call, const ApplicationUpdateRequest&) {
    if (call.switches.update == ApplicationUpdateStatus::APPLICATION_UPDATE_NONE) return {};
    return {.updateStatus = call.switches.update,
            .updateVersion = "2.0.0",
            .updateChangeLog = "New cards, and a new road to walk."};
}

}  // namespace

void AddUpdateService(Routes& routes) {
    routes.Serve<ApplicationUpdateMessage>("update");
    routes.Add(CheckForUpdate, Access::Anyone);
}

}  // namespace mg::server
