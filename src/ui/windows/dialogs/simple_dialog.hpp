// The base of small dialogs that live inside a window, switched off until they are shown.
#pragma once

#include <functional>

#include "engine/scene/component.hpp"

namespace mg::ui {

class SimpleDialog : public Component {
public:
    enum class CloseResult { CLOSE, OK, CANCEL };
    using CloseHandler = std::function<void(CloseResult)>;

    // Does nothing while the dialog is hidden.
    void Close(CloseResult result);
    void OkPressed() { Close(CloseResult::OK); }
    void CancelPressed() { Close(CloseResult::CANCEL); }
    void ClosePressed() { Close(CloseResult::CLOSE); }

    // Whether one is showing anywhere, in a window that is itself shown: what it says is not to be covered.
    static bool AnyShown();

protected:
    // A dialog that is showing already keeps its first handler.
    void ShowInternal(CloseHandler closeHandler);

    virtual void OnShow();
    virtual void OnClose();

private:
    // They keep the count of dialogs shown, which a subclass must not lose.
    void OnEnable() final;
    void OnDisable() final;

    CloseHandler _closeHandler;
};

}  // namespace mg::ui
