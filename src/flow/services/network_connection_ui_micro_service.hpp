// Turns every failure on the way into the game, and a lost connection later, into a dialog with a way on.
#pragma once

#include <optional>
#include <string>

#include "flow/services/simple_ui_micro_service.hpp"
#include "protocol/net/connection_fwd.hpp"
#include "protocol/net/update_fwd.hpp"
#include "ui/windows/dialogs/dialog_window.hpp"

namespace mg::flow {

class NetworkConnectionUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    // Offers to try again or to leave.
    void ShowConnectionErrorDialog(const std::string& errorMessage = "");

private:
    void SubscribeToEvents() override;
    void HandleConnectionFailed();
    void HandleUserNotAuthenticatedOnServer(const net::AuthenticationFailure& failure);
    void HandleKick(const protocol::connection::Kick& kick);
    void HandleUpdateAvailable(const protocol::update::ApplicationUpdateResponse& update);
    void HandleNewsListTooLarge();

    // Without a text for it there is no button to reconnect.
    void ShowReconnectOrExit(std::string title, std::string text, std::string reconnectText, std::string exitText);
    void PerformReconnect();
    void ExitGame();
    void BringBackUnanswered();

    // The way on that the player has yet to take. Another dialog may take its place for a while, as the quit dialog or
    // a feature's notice does, but once no dialog is left, it comes back: behind it the game has no server to talk to.
    std::optional<ui::DialogParameters> _unanswered;
};

}  // namespace mg::flow
