// Holds the skins of one unit view, by skin number, and shows one of them.
#pragma once

#include <vector>

#include "ui/units/unit_skin.hpp"

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {

// A skin that is built into the view, or a template that is instantiated for as long as it is worn.
struct UnitSkinReference {
    Handle<UnitSkin> skin;
    Template prefab;

    bool LoadFromPrefab() const { return bool(prefab); }
};

class UnitSkinSwitcherBase : public Component {
public:
    static constexpr int DefaultSkinNumber = 0;

    // The number is clamped to the skins that there are, and is -1 without any.
    void ChangeSkin(int skinNumber);
    int SkinNumber() const { return _skinNumber; }

    Event<int> OnSkinChanged;

protected:
    void OnAwake() override;

    std::vector<UnitSkinReference> _skins;
    Handle<UnitSkin> _currentUnitSkin;

private:
    void LoadUnitSkinSkeleton();

    int _skinNumber = DefaultSkinNumber;
    bool _applySkinOnAwake = false;
    Handle<app::ThemeSwitcher> _unitSkinThemeSwitcher;  // gets "skin_N"; the object's own if empty
    Handle<SceneObject> _unitSkinSkeletonRoot;          // for instantiated skins; this object if empty
    int _currentlyLoadedUnitSkinNumber = -1;
};

template <class TUnitSkin>
class UnitSkinSwitcher : public UnitSkinSwitcherBase {
public:
    // Null until the first ChangeSkin.
    TUnitSkin* CurrentUnitSkin() const { return dynamic_cast<TUnitSkin*>(_currentUnitSkin.Get()); }
};

class BattleUnitSkinSwitcher : public UnitSkinSwitcher<BattleUnitSkin> {};

class UiUnitSkinSwitcher : public UnitSkinSwitcher<UiUnitSkin> {
public:
    // Repeats the first skin, which is built in, for each further one that its skeleton's figure was drawn with.
    void AddFigureSkins();
};

}  // namespace mg::ui
