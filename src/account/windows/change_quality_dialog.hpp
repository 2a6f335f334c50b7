// The choice of how much of the heavier visual effects is shown.
#pragma once

#include "account/windows/settings_choice_dialog.hpp"
#include "app/settings/quality.hpp"
#include "ui/kit/toggle_button.hpp"

namespace mg::account {

// A quality in the dialog's list, or the settings tab's quality button.
class SelectQualityItem : public ui::SpriteToggleWithTextButton {
public:
    void Init(app::Quality value);
    app::Quality Quality() const { return quality; }

private:
    app::Quality quality{};
};

class ChangeQualityDialog : public SettingsChoiceDialog {
public:
    void OnQualitySelected(ui::ToggleButton& toggle);
    void OnChangeQualityButtonPressed();

private:
    Routine InitCoroutine(std::any parameters) override;

    Template SelectQualityItemPrefab;
    app::Quality selectedQuality{};
};

}  // namespace mg::account
