#include "ui/windows/dialogs/simple_dialog.hpp"

#include "app/sound/sound_service.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::ui {
namespace {

// A dialog is showing while its object is active in a shown window, that is, while the component is enabled.
struct ShownDialogs {
    int count = 0;
};

}  // namespace

MG_COMPONENT(SimpleDialog, Component, OkPressed, CancelPressed, ClosePressed);

bool SimpleDialog::AnyShown() {
    const auto* shown = World::Current().FindLocal<ShownDialogs>();
    return shown && shown->count > 0;
}

void SimpleDialog::OnEnable() {
    ++World::Current().Local<ShownDialogs>().count;
}

void SimpleDialog::OnDisable() {
    --World::Current().Local<ShownDialogs>().count;
}

void SimpleDialog::ShowInternal(CloseHandler closeHandler) {
    if (Object().Active()) return;
    _closeHandler = std::move(closeHandler);
    Object().SetActive(true);
    OnShow();
}

void SimpleDialog::Close(CloseResult result) {
    if (!Object().Active()) return;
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
