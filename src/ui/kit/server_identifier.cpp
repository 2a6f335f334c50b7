/*
 * Sorts the configured server address into main, development or neither whenever the component is
 * enabled or CheckServer is called, and raises the matching event.
 */
#include "ui/kit/server_identifier.hpp"

#include "app/client_info.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(ServerIdentifier, Component, OnMainServerChoosed, OnDevServerChoosed, OnNothingChoosed, CheckServer);

void ServerIdentifier::CheckServer() {
    const auto server = app::Settings().ServerUri.GetValue();
    std::optional<bool> isMainServer;
    if (app::Utils::IsMainServer(server)) {
        isMainServer = true;
    } else if (app::Utils::IsDevServer(server)) {
        isMainServer = false;
    }
    // The new answer is stored before the event goes out, so a listener that calls CheckServer
    // again does not raise it twice.
    if (std::exchange(_isMainServer, isMainServer) == isMainServer) return;
    (!isMainServer ? OnNothingChoosed : *isMainServer ? OnMainServerChoosed : OnDevServerChoosed).Raise();
}

}  // namespace mg::ui
