/*
 * Puts the toggle group and the accept button in their starting state once FillChoices has added
 * the entries.
 */
#include "account/windows/settings_choice_dialog.hpp"

#include "engine/reflection/describe.hpp"
#include "engine/widgets/button.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/kit/toggle_button.hpp"

namespace mg::account {

MG_COMPONENT(SettingsChoiceDialog, ui::Window, _toggleGroup, AcceptButton);

SceneObject* SettingsChoiceDialog::ToggleParent() const {
    return _toggleGroup ? &_toggleGroup->Object() : &Object();
}

void SettingsChoiceDialog::ActivateChoice(int index) {
    SetAcceptable(false);
    if (!_toggleGroup) return;
    // Rebuilt after the entries are added and before one is picked by its index.
    _toggleGroup->Rebuild();
    _toggleGroup->SetActiveToggle(index);
}

void SettingsChoiceDialog::SetAcceptable(bool acceptable) {
    if (!AcceptButton) return;
    AcceptButton->interactable = acceptable;
    // The lock is optional; the button itself is switched either way.
    if (auto* lock = AcceptButton->Object().Find<ui::LockItemManager>()) lock->SetLocked(!acceptable);
}

}  // namespace mg::account
