/*
 * Offers three quality levels as toggles with the stored one preselected. Picking one changes only
 * selectedQuality; the setting is written when the accept button is pressed.
 */
#include "account/windows/change_quality_dialog.hpp"

#include <algorithm>
#include <array>

#include "app/settings/game_persistent_properties.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::account {

MG_COMPONENT(SelectQualityItem, ui::SpriteToggleWithTextButton);
MG_COMPONENT(ChangeQualityDialog, SettingsChoiceDialog, SelectQualityItemPrefab, OnQualitySelected,
             OnChangeQualityButtonPressed);

namespace {

// Ultra is never offered.
constexpr std::array kOffered{app::Quality::Low, app::Quality::Medium, app::Quality::High};
// Indexed by the numeric value of Quality, so the order must match the enum: value 1 reads
// "medium". The lookup uses at(), which throws for a value past the end.
constexpr std::array<std::string_view, 4> kNames{"low", "medium", "high", "ultra"};

}  // namespace

void SelectQualityItem::Init(app::Quality value) {
    quality = value;
    SetText(fmt::format("select_quality_dialog_quality_{}", kNames.at(std::size_t(value))));
    SetActive(IsActive());
}

Routine ChangeQualityDialog::InitCoroutine(std::any parameters) {
    const app::Quality stored = app::Settings().VfxQuality.GetValue();
    const auto match = std::ranges::find(kOffered, stored);
    // A stored High gives 2. A stored Ultra is not in kOffered, so the list opens on entry 0, Low.
    const int current = match == kOffered.end() ? 0 : int(match - kOffered.begin());
    FillChoices<SelectQualityItem>(SelectQualityItemPrefab, kOffered, current,
                                   [](SelectQualityItem& item, app::Quality quality) { item.Init(quality); });
    co_await ui::Window::InitCoroutine(std::move(parameters));
}

void ChangeQualityDialog::OnQualitySelected(ui::ToggleButton& toggle) {
    auto* item = dynamic_cast<SelectQualityItem*>(&toggle);
    if (!item) return;
    selectedQuality = item->Quality();
    // Compares with the stored setting, not with the preselected entry: with Ultra stored, Low can
    // be accepted although the list opened on it.
    SetAcceptable(selectedQuality != app::Settings().VfxQuality.GetValue());
}

void ChangeQualityDialog::OnChangeQualityButtonPressed() {
    app::Settings().VfxQuality.SetValue(selectedQuality);
}

}  // namespace mg::account
