/*
 * Stores the acceptance, then moves the player on. The login window is opened before the loading
 * window and this dialog are closed.
 */
#include "ui/windows/dialogs/agreement_dialog.hpp"

#include "app/settings/game_persistent_properties.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::ui {

MG_COMPONENT(AgreementDialog, Window, OnAcceptButtonClicked);

void AgreementDialog::OnAcceptButtonClicked() {
    app::Settings().AgreementAccepted.SetValue(true);
    _windowsManager->OpenWindow(WindowType::Login);
    _windowsManager->CloseWindow(WindowType::Loading);
    Close();
}

}  // namespace mg::ui
