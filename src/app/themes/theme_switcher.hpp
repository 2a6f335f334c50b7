// Switches a window or an item between its looks. Ids are case-sensitive; an enumeration's value goes by its name.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/themes/theme_items.hpp"
#include "core/text/string_extensions.hpp"

namespace mg::app {

// Owns the theme items below it, active or not, except those below a nested switcher.
class ThemeSwitcher : public Component {
public:
    using Ids = std::vector<std::string>;

    std::string ThemeIdOnAwake;

    // Several ids have commas between them. Items added since the switcher woke are seen only after a forced refresh.
    void ApplyTheme(std::string_view themeId, bool forceRefreshThemes = false);
    template <class T>
        requires std::is_enum_v<T> || std::is_arithmetic_v<T>
    void ApplyTheme(T themeId, bool forceRefreshThemes = false) {
        ApplyTheme(core::ToText(themeId), forceRefreshThemes);
    }
    void ApplyTheme(const Ids& themesIds);
    // These stay current through later applications, until they are cleared.
    void ApplyThemeAdditive(const Ids& themeIds);
    void ClearTheme(const Ids& themeIds);
    // ApplyTheme, for a binding: onClick="Panel.Apply(open)".
    void Apply(const std::string& themeId) { ApplyTheme(themeId); }

    const Ids& CurrentThemes() const { return _currentThemes; }

private:
    struct Theme {
        std::string id;
        std::vector<Handle<IThemeId>> items;
    };

    void OnAwake() override;
    void CollectItems();
    void SwitchItems();

    std::vector<Theme> _themesMap;
    Ids _currentThemes;
    Ids _additiveThemes;
    bool _needRefreshThemes = true;
};

// Collects ids for ApplyTheme from texts, enumeration values and conditions.
class ThemeListBuilder {
public:
    ThemeListBuilder& AddTheme(const auto& theme) {
        _themesList.push_back(core::ToText(theme));
        return *this;
    }
    ThemeListBuilder& AddTheme(bool condition, const auto& trueThemeName, const auto& falseThemeName) {
        return condition ? AddTheme(trueThemeName) : AddTheme(falseThemeName);
    }
    // Takes the arguments of either AddTheme.
    ThemeListBuilder& AddThemeWhen(bool when, const auto&... theme) { return when ? AddTheme(theme...) : *this; }

    // Leaves the builder empty.
    ThemeSwitcher::Ids Build() { return std::exchange(_themesList, {}); }

private:
    ThemeSwitcher::Ids _themesList;
};

}  // namespace mg::app
