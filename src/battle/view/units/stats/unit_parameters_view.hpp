// A panel of figures and effect icons that a unit can carry with it, apart from its platform.
#pragma once

#include <map>

#include "battle/view/units/unit.hpp"

namespace mg::battle {

// One icon of the panel.
class UnitEffectView : public Component {
public:
    void Init(const UnitEffect& effect);

    int value = 0;
    UnitEffectType type{};
};

class UnitParametersView : public Component {
public:
    void UpdateStats(bool instantly);
    void UpdateAttack();
    // Acts only after NeedUpdateHealth(true).
    void UpdateHealth();
    void NeedUpdateHealth(bool needUpdate) { _needUpdateHealth = needUpdate; }
    void ShowChangeParams(int diff);

    // There is one icon for a type: adding a second throws, and so does changing one that is not there.
    void AddEffect(const UnitEffect& effect);
    void ChangeEffect(const UnitEffect& effect) { _effectsView.at(effect.effectType)->Init(effect); }
    void RemoveEffect(const UnitEffect& effect);

private:
    void OnAwake() override { _unit = Object().FindInParents<Unit>(); }

    Handle<Text> _attack;
    Handle<Text> _health;
    Handle<Text> _ability;
    Handle<SceneObject> _abilityLockIcon;
    Handle<UnitHealthBar> _healthBar;
    Template _changeViewPref;
    Handle<SceneObject> _bufEffectsLayout;
    Handle<SceneObject> _debufEffectsLayout;
    Template _unitEffectViewPrefab;

    Handle<Unit> _unit;
    std::map<UnitEffectType, Handle<UnitEffectView>> _effectsView;
    int _shownHealth = 0;
    bool _needUpdateHealth = false;
};

}  // namespace mg::battle
