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

protected:
    // A dialog that is showing already keeps its first handler.
    void ShowInternal(CloseHandler closeHandler);

    virtual void OnShow();
    virtual void OnClose();

private:
    CloseHandler _closeHandler;
};

}  // namespace mg::ui
