/*
 * Shows a unit's figures, health bar and highlight on the base below it. Platform writes the
 * labels and passes health and poison to the bar, while PlatformState turns the selection, the
 * presence of a unit and its readiness to move into a list of theme ids. The setters of
 * PlatformState only store their value, so UpdateVisuals has to follow before anything is seen.
 * HandlePlaceUnit ties the platform to a unit, HandleUnitDestroy unties it, and ResetAll wipes the
 * figures as well.
 */
#include "battle/view/units/place/platform.hpp"

#include <fmt/ranges.h>

#include "app/themes/theme_switcher.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/units/stats/change_params_view.hpp"
#include "battle/view/units/stats/unit_health_bar.hpp"
#include "battle/view/units/unit.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

#include "ui/kit/lock_item_manager.hpp"

namespace mg::battle {

MG_RECORD(StatColors, normal, buffed, debuffed);
MG_RECORD(PlatformState, themeSwitcher, unitAbleToMakeMoveLockItemManager);
MG_COMPONENT(Platform, Component, attackValue, abilityValue, healthValue, _changeViewPref, _healthBar, _figures,
             _abilityBadge, _attackColors, _healthColors, _platformState);

void PlatformState::Init(Unit& unit) {
    _unit = &unit;
    HandleUnitSkinChanged();
}

void PlatformState::HandleUnitSkinChanged() const {
    if (unitAbleToMakeMoveLockItemManager) unitAbleToMakeMoveLockItemManager->RefreshItems();
}

// _isUnitAbleToMakeMove is left as it was, because Themes ignores it while there is no unit.
void PlatformState::CleanUp() {
    _unit = nullptr;
    _selection = PlatformSelection::None;
    if (unitAbleToMakeMoveLockItemManager) unitAbleToMakeMoveLockItemManager->Clear();
}

bool PlatformState::IsTargetChoosed() const {
    return _selection == PlatformSelection::AttackTarget || _selection == PlatformSelection::AbilityTarget;
}

// Gives one id for the selection, one for whether a target is chosen and one for whether the unit
// has moved. A place without a unit counts as unselected and not moved, whatever the stored fields
// say.
std::vector<std::string> PlatformState::Themes() const {
    const PlatformSelection selection = HasUnit() ? _selection : PlatformSelection::None;
    return app::ThemeListBuilder()
        .AddTheme(fmt::format(SelectionTypeTemplateThemeId, core::ToStringLower(selection)))
        .AddTheme(HasUnit() && IsTargetChoosed(), TargetChoosedThemeId, TargetNotChoosedThemeId)
        .AddTheme(!HasUnit() || _isUnitAbleToMakeMove, NotMovedThemeId, MovedThemeId)
        .Build();
}

void PlatformState::LogThemes(std::string_view what, const std::vector<std::string>& themes) const {
    // While DEBUG is false the body never runs, but it must still compile, as this is not a
    // template.
    if constexpr (DEBUG) {
        const UnitPlace* place = themeSwitcher->Object().FindInParents<UnitPlace>();
        LogInfo("[PLATFORM_STATE][{0}] {1}", place ? place->Object().name : "",
                fmt::format("{}{}", what, fmt::join(themes, ",")));
    }
}

void PlatformState::UpdateVisuals() {
    const std::vector<std::string> themes = Themes();
    // exchange stores the new list and returns the old one for the comparison. Skipping the lock
    // as well loses nothing, since it depends on the same condition that picks the moved theme.
    if (std::exchange(_appliedThemes, themes) == themes) return LogThemes("UpdateVisuals skipped: ", themes);
    LogThemes("UpdateVisuals: ", themes);
    themeSwitcher->ApplyTheme(themes);
    if (unitAbleToMakeMoveLockItemManager) {
        unitAbleToMakeMoveLockItemManager->SetLocked(HasUnit() && !_isUnitAbleToMakeMove);
    }
}

void Platform::UpdateAttack(const Unit& unit) {
    LogInfo("UpdateAttack place #{0} AttackValue={1} DefaultAttackValue={2}", unit.PlaceNumber(), unit.AttackValue(),
            unit.DefaultAttackValue());
    attackValue->SetText(std::to_string(unit.AttackValue()));
    attackValue->color = _attackColors.For(unit.AttackValue(), unit.DefaultAttackValue());
}

void Platform::UpdateStats(Unit& unit, bool instantly) {
    UpdateAttack(unit);
    // Has to come before _shownHealth is overwritten, because the change may be measured from the
    // number still on show.
    if (!instantly) ShowChangeHealthIfNeeded(unit);
    _shownHealth = unit.Health();
    healthValue->SetText(std::to_string(_shownHealth));
    // Compares the maximum with the card's default, not the current health: a unit at 4 of 10 with
    // a default of 10 keeps the normal colour.
    healthValue->color = _healthColors.For(unit.MaxHealth(), unit.DefaultHealth());
    // At 0 the text is left alone and the badge is hidden.
    if (unit.AbilityValue() != 0) abilityValue->SetText(std::to_string(unit.AbilityValue()));
    _abilityBadge->SetActive(unit.AbilityValue() != 0);
    _figures->SetActive(true);
    _healthBar->UpdateStats(unit.Health(), unit.MaxHealth(), unit.Poison(), instantly);
    LogInfo("Update state place #{0} {1} mhp {2} defHp {3} currHp {4}", unit.PlaceNumber(), unit.Alias(),
            unit.MaxHealth(), unit.DefaultHealth(), unit.Health());
}

void Platform::ShowChangeHealthIfNeeded(Unit& unit) {
    // The unit's own delta wins if it has one. Otherwise the label is the reference: 10 on show
    // and a health of 7 give -3.
    const int diff = unit.HealthDelta() != 0 ? unit.HealthDelta() : unit.Health() - _shownHealth;
    // The flag is read first so that it is always used up. With the operands swapped, a real
    // change would leave it set and the next update would show a needless 0.
    if (!std::exchange(_forceUpdateHealth, false) && diff == 0) return;
    unit.OnHealthChangeShown();
    LogInfo("Update health diff! {}", diff);
    ShowHealthChange(diff);
}

void Platform::ShowHealthChange(int diff) {
    // Not among the figures, which may be hidden before it has played.
    _changeViewPref.Instantiate<ChangeParamsView>(&Object()).Show(diff);
}

void Platform::SetSelection(Selection selection) {
    _platformState.SetSelection(selection);
    _platformState.UpdateVisuals();
}

void Platform::SetUnitAbleToMakeMove(bool isUnitAbleToMakeMove) {
    _platformState.SetUnitAbleToMakeMove(isUnitAbleToMakeMove);
    _platformState.UpdateVisuals();
}

void Platform::SetActiveState(bool isUnitActive) {
    if (isUnitActive) return;
    for (Text* label : {attackValue, abilityValue, healthValue}) label->SetText("");
    // Both fields belong to the unit that left. With 0 on show, the first update of the next unit
    // should be instant, or a health of 10 without a delta would float up as +10.
    _shownHealth = 0;
    _forceUpdateHealth = false;
    _figures->SetActive(false);
    _abilityBadge->SetActive(false);
    SetSelection(Selection::None);
    _healthBar->Clear();
}

// Applies no themes itself; they follow with the next SetSelection or SetUnitAbleToMakeMove.
void Platform::HandlePlaceUnit(Unit& unit) {
    _platformState.Init(unit);
    _skinChanged = unit.OnUnitSkinChanged.Subscribe([this] { _platformState.HandleUnitSkinChanged(); });
}

// The state is cleaned before the themes are built, so they come out as those of an empty place.
// Labels and health bar are not touched here.
void Platform::HandleUnitDestroy() {
    _skinChanged.Reset();
    _platformState.CleanUp();
    _platformState.UpdateVisuals();
}

void Platform::ResetAll() {
    // The unit is dropped first, so the SetSelection inside SetActiveState finds the same themes
    // and applies nothing twice.
    HandleUnitDestroy();
    SetActiveState(false);
}

}  // namespace mg::battle
