// The choice of the game's language. Accepting a new one reloads the main scene in it.
#pragma once

#include <optional>
#include <string_view>

#include "account/windows/settings_choice_dialog.hpp"
#include "app/localization/locale_data.hpp"
#include "ui/kit/toggle_button.hpp"

namespace mg::account {

// A language in the dialog's list, or the settings tab's language button; it reads in its own language.
class SelectLanguageItem : public ui::SpriteToggleWithTextButton {
public:
    void Init(const app::LocaleData& locale);
    const app::LocaleData& Locale() const { return locale; }

    // The language's flag.
    static Sprite GetLocaleSprite(std::string_view localeName);

private:
    app::LocaleData locale;
};

class ChangeLanguageDialog : public SettingsChoiceDialog {
public:
    void OnLanguageSelected(ui::ToggleButton& toggle);
    void OnChangeLanguageButtonPressed();

private:
    Routine InitCoroutine(std::any parameters) override;

    Template SelectLanguageItemPrefab;
    std::optional<app::LocaleData> selectedLocale;
};

}  // namespace mg::account
