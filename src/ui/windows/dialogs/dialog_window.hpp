// The question or notice with up to two buttons that WindowsManager::OpenDialog opens.
#pragma once

#include <functional>
#include <string>

#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {

struct DialogParameters {
    std::string title;
    std::string message;
    std::string okButtonText;
    std::string cancelButtonText;
    // Each runs once the dialog has left the stack.
    std::function<void()> okAction;
    std::function<void()> cancelAction;
    bool showCloseButton = false;
};

class DialogWindow : public WindowWithParams<DialogParameters> {
public:
    bool IsTopPopup() const override { return true; }
    void OnBackButtonPressed() override { OnCancelButtonClicked(); }

    void OnOkButtonClicked();
    void OnCancelButtonClicked();

private:
    Routine InitCoroutine(WindowParameters parameters) override;

    Handle<Text> _title;
    Handle<Text> _message;
    Handle<SceneObject> _buttonsFrame;
    Handle<SceneObject> _okButton;
    Handle<SceneObject> _cancelButton;
    Handle<SceneObject> _closeButton;

    std::function<void()> _okAction;
    std::function<void()> _cancelAction;
};

}  // namespace mg::ui
