/*
 * Keeps the list of current theme ids and turns the items below the switcher on or off to match
 * it. Each change of theme edits the id lists and ends in SwitchItems, which first collects the
 * items again if a refresh is pending.
 */
#include "app/themes/theme_switcher.hpp"

#include <algorithm>

#include "core/collections/extensions.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::app {
namespace {

// Trims each id and leaves out those the list already has.
void AddTrimmed(ThemeSwitcher::Ids& list, const ThemeSwitcher::Ids& ids) {
    for (const std::string& id : ids) core::AddExclusive(list, std::string(Trim(id)));
}

}  // namespace

MG_COMPONENT(ThemeSwitcher, Component, ThemeIdOnAwake, Apply);

void ThemeSwitcher::OnAwake() {
    CollectItems();
    // A parent wakes first and may have chosen a theme already.
    if (!Trim(ThemeIdOnAwake).empty() && _currentThemes.empty()) ApplyTheme(ThemeIdOnAwake);
}

void ThemeSwitcher::ApplyTheme(std::string_view themeId, bool forceRefreshThemes) {
    // Starts with one empty id, so an empty text selects the neutral theme. "open, big" splits
    // into "open" and " big", and the overload for lists trims the space.
    Ids ids(1);
    for (const char character : themeId) {
        if (character == ',') {
            ids.emplace_back();
        } else {
            ids.back() += character;
        }
    }
    // Uses |= so that a call without the flag does not cancel a refresh that is still pending.
    _needRefreshThemes |= forceRefreshThemes;
    ApplyTheme(ids);
}

void ThemeSwitcher::ApplyTheme(const Ids& themesIds) {
    Ids current;
    AddTrimmed(current, themesIds);
    // Additive themes are joined in again here, because the new list replaces the current one.
    AddTrimmed(current, _additiveThemes);
    _currentThemes = std::move(current);
    SwitchItems();
}

void ThemeSwitcher::ApplyThemeAdditive(const Ids& themeIds) {
    AddTrimmed(_currentThemes, themeIds);
    AddTrimmed(_additiveThemes, themeIds);
    SwitchItems();
}

void ThemeSwitcher::ClearTheme(const Ids& themeIds) {
    for (const std::string& id : themeIds) {
        std::erase(_additiveThemes, Trim(id));
        std::erase(_currentThemes, Trim(id));
    }
    SwitchItems();
}

void ThemeSwitcher::CollectItems() {
    _needRefreshThemes = false;
    _themesMap.clear();
    for (IThemeId* item : Object().FindAllInChildren<IThemeId>(Inactive::Include)) {
        const SceneObject* parent = item->Object().Parent();
        // The search starts at the parent, so an item on a switcher's own object belongs to the
        // switcher further up.
        if (!parent || parent->FindInParents<ThemeSwitcher>() != this) continue;
        for (std::string& id : item->Ids()) {
            const auto theme = std::ranges::find(_themesMap, id, &Theme::id);
            (theme == _themesMap.end() ? _themesMap.emplace_back(std::move(id)) : *theme).items.emplace_back(item);
        }
    }
}

void ThemeSwitcher::SwitchItems() {
    // The flag is true from the start, so a theme applied before the switcher wakes still finds
    // its items.
    if (_needRefreshThemes) CollectItems();

    // Listed first, because an item that wakes may destroy others or apply a theme itself.
    std::vector<Handle<IThemeId>> off;
    std::vector<Handle<IThemeId>> on;
    for (const auto& [id, items] : _themesMap) {
        // An item with several ids can land in both lists. The on list is applied last, so one
        // matching id is enough to leave it active.
        auto& list = std::ranges::count(_currentThemes, id) > 0 ? on : off;
        list.insert(list.end(), items.begin(), items.end());
    }
    for (IThemeId* item : off) {
        // Checked at each step, because an earlier item may have destroyed this one.
        if (item) item->SetThemeActive(false);
    }
    for (IThemeId* item : on) {
        if (item) item->SetThemeActive(true);
    }
}

}  // namespace mg::app
