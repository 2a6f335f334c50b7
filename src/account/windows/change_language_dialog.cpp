/*
 * Offers the locales of ApplicationOptions as a list of toggles with the stored one preselected.
 * Picking a toggle only remembers its locale and decides whether it can be accepted; the accept
 * button then passes it to ChangeLocale.
 */
#include "account/windows/change_language_dialog.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/startup/application_options.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {

MG_COMPONENT(SelectLanguageItem, ui::SpriteToggleWithTextButton);
MG_COMPONENT(ChangeLanguageDialog, SettingsChoiceDialog, SelectLanguageItemPrefab, OnLanguageSelected,
             OnChangeLanguageButtonPressed);

// The label is a localization key built from the locale's name: "en" gives
// select_language_dialog_locale_name_en.
void SelectLanguageItem::Init(const app::LocaleData& value) {
    locale = value;
    SetText("select_language_dialog_locale_name_" + locale.Name);
    SetActive(IsActive());
}

Sprite SelectLanguageItem::GetLocaleSprite(std::string_view localeName) {
    return app::ResourceManager::Instance().GetLocaleSprite(localeName);
}

Routine ChangeLanguageDialog::InitCoroutine(std::any parameters) {
    const std::string stored = app::Settings().Locale.GetValue().Name;
    auto* options = World::Current().Find<app::ApplicationOptions>();
    if (options) {
        const auto& locales = options->Locales();
        const auto match = std::ranges::find(locales, stored, &app::LocaleData::Name);
        // The position of the stored language in the list: the third entry gives 2. A stored name
        // that is not on offer falls back to 0, the first entry.
        const int current = match == locales.end() ? 0 : int(match - locales.begin());
        FillChoices<SelectLanguageItem>(
            SelectLanguageItemPrefab, locales, current,
            [](SelectLanguageItem& item, const app::LocaleData& locale) { item.Init(locale); });
    } else {
        LogError("The scene has no ApplicationOptions to offer languages");
    }
    // Runs after the choices are filled, and also when there are none to offer.
    co_await ui::Window::InitCoroutine(std::move(parameters));
}

void ChangeLanguageDialog::OnLanguageSelected(ui::ToggleButton& toggle) {
    auto* item = dynamic_cast<SelectLanguageItem*>(&toggle);
    if (!item) return;
    selectedLocale = item->Locale();
    // Locales are compared by name, so going back to the language in use makes the choice
    // unacceptable again.
    SetAcceptable(selectedLocale->Name != app::Settings().Locale.GetValue().Name);
}

void ChangeLanguageDialog::OnChangeLanguageButtonPressed() {
    auto* options = World::Current().Find<app::ApplicationOptions>();
    // Without a pick the optional is empty, and the press does nothing.
    if (!selectedLocale || !options) return;
    options->ChangeLocale(*selectedLocale);
    // Stays up until the reload replaces the scene, and this window with it.
    if (_windowsManager) _windowsManager->SetProgressActivity(true);
}

}  // namespace mg::account
