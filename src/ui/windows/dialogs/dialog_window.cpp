/*
 * Fills the dialog from its parameters and keeps both actions until a button, or the back button,
 * picks one.
 */
#include "ui/windows/dialogs/dialog_window.hpp"

#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::ui {
namespace {

void Label(SceneObject& button, const std::string& text) {
    // The search includes inactive objects, so a button that is switched off can still get its
    // text.
    button.FindInChildren<Text>(Inactive::Include)->SetText(text);
    button.SetActive(!text.empty());
}

}  // namespace

MG_COMPONENT(DialogWindow, Window, _title, _message, _buttonsFrame, _okButton, _cancelButton, _closeButton,
             OnOkButtonClicked, OnCancelButtonClicked);

Routine DialogWindow::InitCoroutine(WindowParameters parameters) {
    _title->SetText(parameters.title);
    _message->SetText(parameters.message);
    Label(*_okButton, parameters.okButtonText);
    Label(*_cancelButton, parameters.cancelButtonText);
    // Has to follow both Label() calls, which decide whether each button is active. With two empty
    // texts the frame goes too.
    _buttonsFrame->SetActive(_okButton->Active() || _cancelButton->Active());
    _closeButton->SetActive(parameters.showCloseButton);
    _okAction = std::move(parameters.okAction);
    _cancelAction = std::move(parameters.cancelAction);
    co_return;
}

void DialogWindow::OnOkButtonClicked() {
    Close();
    if (_okAction) _okAction();
}

void DialogWindow::OnCancelButtonClicked() {
    Close();
    if (_cancelAction) _cancelAction();
}

}  // namespace mg::ui
