// The base under a unit: its figures, its health bar, and the highlight that tells what can be done with it.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class LockItemManager;
}

namespace mg::battle {

class Unit;
class UnitHealthBar;

enum class PlatformSelection {
    None,
    Move,          // the unit that was chosen to act
    PossibleMove,  // one that may be chosen
    AttackTarget,
    PossibleAttackTarget,
    AbilityTarget,
    PossibleAbilityTarget,
};

// Turns a platform's state into theme ids.
class PlatformState {
public:
    static constexpr char SelectionTypeTemplateThemeId[] = "selection_{0}";
    static constexpr char TargetChoosedThemeId[] = "target_choosed";
    static constexpr char TargetNotChoosedThemeId[] = "target_not_choosed";
    static constexpr char NotMovedThemeId[] = "not_moved";
    static constexpr char MovedThemeId[] = "moved";
    static constexpr bool DEBUG = false;  // logs every list of themes

    void Init(Unit& unit);
    void CleanUp();
    bool HasUnit() const { return _unit != nullptr; }

    PlatformSelection Selection() const { return _selection; }
    void SetSelection(PlatformSelection selection) { _selection = selection; }
    bool IsTargetChoosed() const;
    void SetUnitAbleToMakeMove(bool isAble) { _isUnitAbleToMakeMove = isAble; }
    // Applies the themes, if they are not the ones applied last.
    void UpdateVisuals();
    void HandleUnitSkinChanged() const;

    Handle<app::ThemeSwitcher> themeSwitcher;
    Handle<ui::LockItemManager> unitAbleToMakeMoveLockItemManager;  // optional

private:
    std::vector<std::string> Themes() const;
    void LogThemes(std::string_view what, const std::vector<std::string>& themes) const;

    Handle<Unit> _unit;
    PlatformSelection _selection = PlatformSelection::None;
    bool _isUnitAbleToMakeMove = true;
    std::vector<std::string> _appliedThemes;
};

// The colours of a figure that can stand above or below its card's.
struct StatColors {
    Color normal{1, 1, 1, 1};
    Color buffed{0, 1, 0, 1};
    Color debuffed{1, 0, 0, 1};

    Color For(int value, int defaultValue) const {
        return value == defaultValue ? normal : value > defaultValue ? buffed : debuffed;
    }
};

class Platform : public Component {
public:
    using Selection = PlatformSelection;

    // Unless it is instant, this also shows the change of health and tells the unit so.
    void UpdateStats(Unit& unit, bool instantly);
    void UpdateAttack(const Unit& unit);
    void UpdateHealth(Unit& unit) { UpdateStats(unit, false); }
    // The next update shows a change, even one of 0.
    void ForceUpdateHealth() { _forceUpdateHealth = true; }
    void ShowHealthChange(int diff);

    void SetSelection(Selection selection);
    Selection CurrentSelection() const { return _platformState.Selection(); }
    void SetUnitAbleToMakeMove(bool isUnitAbleToMakeMove);
    // False wipes the platform; true does nothing.
    void SetActiveState(bool isUnitActive);

    void HandlePlaceUnit(Unit& unit);
    void HandleUnitDestroy();
    void ResetAll();

    Handle<Text> attackValue;
    Handle<Text> abilityValue;
    Handle<Text> healthValue;

private:
    void OnAwake() override { _platformState.UpdateVisuals(); }
    void ShowChangeHealthIfNeeded(Unit& unit);

    Template _changeViewPref;
    Handle<UnitHealthBar> _healthBar;
    Handle<SceneObject> _figures;       // the labels with their badges, hidden while there is nothing to read
    Handle<SceneObject> _abilityBadge;  // likewise
    StatColors _attackColors;
    StatColors _healthColors;
    PlatformState _platformState;

    Subscription _skinChanged;
    int _shownHealth = 0;
    bool _forceUpdateHealth = false;
};

}  // namespace mg::battle
