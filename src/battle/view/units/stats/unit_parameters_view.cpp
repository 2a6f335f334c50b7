/*
 * Writes a unit's attack, health and ability to its labels and keeps an icon for each effect type
 * added. UpdateStats refreshes the figures and the bar, while UpdateHealth does so only after a
 * change was flagged, and floats the difference first. AddEffect picks a row by the effect's type
 * and records the icon in _effectsView, where RemoveEffect finds it again.
 */
#include "battle/view/units/stats/unit_parameters_view.hpp"

#include <algorithm>
#include <stdexcept>

#include "battle/view/units/stats/change_params_view.hpp"
#include "battle/view/units/stats/unit_health_bar.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::battle {

MG_COMPONENT(UnitEffectView, Component);
MG_COMPONENT(UnitParametersView, Component, _attack, _health, _ability, _abilityLockIcon, _healthBar, _changeViewPref,
             _bufEffectsLayout, _debufEffectsLayout, _unitEffectViewPrefab, UpdateStats, UpdateAttack, UpdateHealth,
             NeedUpdateHealth, ShowChangeParams, AddEffect, ChangeEffect, RemoveEffect);

namespace {

using enum UnitEffectType;
// A type has to be in one of these two lists to get an icon.
constexpr UnitEffectType BufEffects[] = {UE_FORTIFY, UE_RAGE, UE_RAGE_ON_MOVE, UE_GOD_SHIELD, UE_VAMPIRISM, UE_SHIELD};
constexpr UnitEffectType DebufEffects[] = {UE_WEAKNESS, UE_WEAKNESS_ON_MOVE, UE_POISONED, UE_CURSE};

}  // namespace

void UnitEffectView::Init(const UnitEffect& effect) {
    type = effect.effectType;
    value = effect.effectValue;
}

void UnitParametersView::UpdateAttack() {
    _attack->SetText(std::to_string(_unit->AttackValue()));
    // Takes the default colours of StatColors: an attack of 5 over a default of 3 is green.
    _attack->color = StatColors().For(_unit->AttackValue(), _unit->DefaultAttackValue());
}

void UnitParametersView::UpdateStats(bool instantly) {
    UpdateAttack();
    _shownHealth = _unit->Health();
    _health->SetText(std::to_string(_shownHealth));
    _health->color = StatColors().For(_unit->MaxHealth(), _unit->DefaultHealth());
    _ability->SetText(std::to_string(_unit->AbilityValue()));
    // A value of 0 is still printed, and turns on the lock icon too.
    _abilityLockIcon->SetActive(_unit->AbilityValue() == 0);
    _healthBar->UpdateStats(_unit->Health(), _unit->MaxHealth(), _unit->Poison(), instantly);
    LogInfo("Update state {} mhp {} defHp {} currHp {}", _unit->Alias(), _unit->MaxHealth(), _unit->DefaultHealth(),
            _unit->Health());
}

void UnitParametersView::UpdateHealth() {
    if (!std::exchange(_needUpdateHealth, false)) return;
    // Must precede UpdateStats, which overwrites _shownHealth: with 10 on show and a health of 7
    // this gives -3, afterwards it would give 0.
    ShowChangeParams(_unit->Health() - _shownHealth);
    UpdateStats(false);
}

void UnitParametersView::ShowChangeParams(int diff) {
    LogInfo("Show upadte stats");
    _changeViewPref.Instantiate<ChangeParamsView>(&Object()).Show(diff);
}

void UnitParametersView::AddEffect(const UnitEffect& effect) {
    const UnitEffectType type = effect.effectType;
    // Checked before an icon is made, so a duplicate leaves nothing behind. An effect must be
    // removed before its type is added again.
    if (_effectsView.contains(type)) throw std::invalid_argument(fmt::format("{} has an icon already", type));
    SceneObject* row = std::ranges::count(BufEffects, type)     ? _bufEffectsLayout.Get()
                       : std::ranges::count(DebufEffects, type) ? _debufEffectsLayout.Get()
                                                                : nullptr;
    // Nothing is recorded for such a type, so a later RemoveEffect merely logs that it does not
    // exist.
    if (!row) return LogWarning("Effect type {} must be added in Buf or Debuf list", type);
    auto& icon = _unitEffectViewPrefab.Instantiate<UnitEffectView>(row);
    icon.Init(effect);
    _effectsView[type] = &icon;
}

void UnitParametersView::RemoveEffect(const UnitEffect& effect) {
    // extract takes the entry out of the map and hands it over, empty if there was none, so the
    // map no longer points to the icon when it is destroyed.
    const auto entry = _effectsView.extract(effect.effectType);
    if (!entry) return LogInfo("Can`t remoe effect {0}. Doesn`t exist", effect.effectType);
    entry.mapped()->Object().Destroy();
}

}  // namespace mg::battle
