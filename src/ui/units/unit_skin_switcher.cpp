/*
 * Swaps the worn skin, then applies the matching theme, then raises OnSkinChanged, so listeners
 * find both in place. Asking for the number that is already worn does nothing, and raises no
 * event.
 */
#include "ui/units/unit_skin_switcher.hpp"

#include <algorithm>

#include "app/themes/theme_switcher.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_RECORD(UnitSkinReference, skin, prefab);
MG_COMPONENT(UnitSkinSwitcherBase, Component, _skins, _skinNumber, _applySkinOnAwake, _unitSkinThemeSwitcher,
             _unitSkinSkeletonRoot, OnSkinChanged, ChangeSkin);
MG_COMPONENT(BattleUnitSkinSwitcher, UnitSkinSwitcherBase);
MG_COMPONENT(UiUnitSkinSwitcher, UnitSkinSwitcherBase);

void UnitSkinSwitcherBase::OnAwake() {
    if (_applySkinOnAwake) ChangeSkin(_skinNumber);
}

void UnitSkinSwitcherBase::ChangeSkin(int skinNumber) {
    // With three skins, 7 becomes 2 and -4 becomes 0. Without skins the result is -1, which equals
    // the initial loaded number, so the method returns before _skins is indexed.
    _skinNumber = _skins.empty() ? -1 : std::clamp(skinNumber, 0, int(_skins.size()) - 1);
    if (_skinNumber == _currentlyLoadedUnitSkinNumber) return;

    LoadUnitSkinSkeleton();
    if (!_unitSkinThemeSwitcher) _unitSkinThemeSwitcher = Object().Find<app::ThemeSwitcher>();
    if (_unitSkinThemeSwitcher) _unitSkinThemeSwitcher->ApplyTheme(fmt::format("skin_{}", _skinNumber), true);
    OnSkinChanged.Raise(_skinNumber);
}

void UnitSkinSwitcherBase::LoadUnitSkinSkeleton() {
    const UnitSkinReference& chosen = _skins[std::size_t(_skinNumber)];
    const int previous = std::exchange(_currentlyLoadedUnitSkinNumber, _skinNumber);
    if (_currentUnitSkin) {
        _currentUnitSkin->UnloadSkin();
        // The previous number tells where the old skin came from: an instantiated one is
        // destroyed, a built-in one is only unloaded and can be worn again.
        if (_skins[std::size_t(previous)].LoadFromPrefab()) _currentUnitSkin->Object().Destroy();
    } else if (chosen.LoadFromPrefab()) {
        // Nothing has been worn yet, so built-in skins may still be showing and are hidden before
        // the instantiated one appears.
        for (const UnitSkinReference& other : _skins) {
            if (other.skin) other.skin->UnloadSkin();
        }
    }

    SceneObject* root = _unitSkinSkeletonRoot ? _unitSkinSkeletonRoot.Get() : &Object();
    _currentUnitSkin = chosen.LoadFromPrefab() ? &chosen.prefab.Instantiate<UnitSkin>(root) : chosen.skin.Get();
    _currentUnitSkin->LoadSkin();
    LogInfo("LoadUnitSkinSkeleton() CurrentUnitSkin={}", _currentUnitSkin->Object().name);
}

// Needs a built-in skin at number 0. If the figure has four skins and the list one, this adds
// "Skin1" to "Skin3", wearing "1" to "3". Counting starts at the list's size, so existing entries
// stay and a second call adds nothing.
void UiUnitSkinSwitcher::AddFigureSkins() {
    const UnitSkin& first = *_skins.at(0).skin;
    for (int number = int(_skins.size()); number < first.skeleton->GetFigure().SkinCount(); ++number) {
        auto& skin = Clone(first.Object(), &Object()).Get<UiUnitSkin>();
        skin.Object().name = fmt::format("Skin{}", number);
        skin.skinData.skin = std::to_string(number);
        _skins.push_back({.skin = &skin});
    }
}

}  // namespace mg::ui
