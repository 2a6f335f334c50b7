// What the language and the quality dialogs share: a list of choices below a toggle group, one of them current, and an
// accept button that is offered only for a different choice.
#pragma once

#include "engine/assets/template.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Button;
}

namespace mg::ui {
class ToggleButton;
class ToggleButtonGroup;
}  // namespace mg::ui

namespace mg::account {

class SettingsChoiceDialog : public ui::Window {
protected:
    // Makes an entry of the template for each choice, through `add`, and activates the one at `current`.
    template <class Item, class Choices, class Add>
    void FillChoices(const Template& prefab, const Choices& choices, int current, Add&& add) {
        for (const auto& choice : choices) add(prefab.Instantiate<Item>(ToggleParent()), choice);
        ActivateChoice(current);
    }
    void SetAcceptable(bool acceptable);

    Handle<ui::ToggleButtonGroup> _toggleGroup;
    Handle<Button> AcceptButton;

private:
    SceneObject* ToggleParent() const;
    void ActivateChoice(int index);
};

}  // namespace mg::account
