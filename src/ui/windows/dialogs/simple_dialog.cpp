/*
 * Switches the dialog's object on and off, and uses that active state as the record of whether it
 * is showing. Each close hands its result to the handler given at the matching show.
 */
#include "ui/windows/dialogs/simple_dialog.hpp"

#include "app/sound/sound_service.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(SimpleDialog, Component, OkPressed, CancelPressed, ClosePressed);

void SimpleDialog::ShowInternal(CloseHandler closeHandler) {
    if (Object().Active()) return;
    _closeHandler = std::move(closeHandler);
    Object().SetActive(true);
    OnShow();
}

void SimpleDialog::Close(CloseResult result) {
    // Makes a second close harmless: no sound, no handler.
    if (!Object().Active()) return;
    // Runs while the object is still active, as OnShow() does.
    OnClose();
    Object().SetActive(false);
    // The handler may show the dialog again, with another one.
    if (const CloseHandler handler = std::exchange(_closeHandler, {})) handler(result);
}

void SimpleDialog::OnShow() {
    app::PlaySound(app::SoundId::WindowManagerOpenWindow);
}

void SimpleDialog::OnClose() {
    app::PlaySound(app::SoundId::WindowManagerCloseWindow);
}

}  // namespace mg::ui
