/*
 * Passes a unit's state on to animators as parameters, driven by the unit's events. One component
 * turns health into a ratio, optionally snapped to fixed levels, and eases the animator's value
 * towards it. The other sets a flag on each health change that tells whether the controller has a
 * recent ability for the unit's place, and clears it when the ability animation ends. Each looks
 * for its unit among the parents if none is set.
 */
#include "battle/view/units/animation/animator_feeders.hpp"

#include <algorithm>
#include <cmath>

#include "battle/engine/battle_controller.hpp"
#include "core/tasks/behaviour_extensions.hpp"
#include "engine/animation/animator.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(HealthRatioPropertyUpdater, Component, _unit, _animator, _fixedRatios);
MG_COMPONENT(AbilityPredictionOnHealthChangeUpdater, Component, _unit);

namespace {

// A change from 1 to 0 takes about 20 frames, however long a frame lasts.
constexpr float kRatioStep = 0.05f;  // a frame
constexpr float kRatioTolerance = 0.01f;

}  // namespace

void HealthRatioPropertyUpdater::OnAwake() {
    if (!_unit) _unit = Object().FindInParents<Unit>();
    _unit->ActionUpdateStats.Subscribe(this, &HealthRatioPropertyUpdater::UpdateHealth);
    _unit->ActionUpdateHealth.Subscribe(this, &HealthRatioPropertyUpdater::UpdateHealth);
    // GetTargetRatio searches the list with upper_bound, which needs it in ascending order.
    std::ranges::sort(_fixedRatios);
}

float HealthRatioPropertyUpdater::HealthRatio() const {
    return _animator->GetFloat(HealthRatioKey);
}

void HealthRatioPropertyUpdater::SetHealthRatio(float ratio) {
    _animator->SetFloat(HealthRatioKey, ratio);
}

// Picks the highest fixed ratio that is not above the given one, or the lowest if all are above.
// With 0.25, 0.5 and 1, a ratio of 0.6 gives 0.5, exactly 0.5 stays 0.5, and 0.1 gives 0.25.
// Without fixed ratios the value passes unchanged.
float HealthRatioPropertyUpdater::GetTargetRatio(float ratio) const {
    if (_fixedRatios.empty()) return ratio;
    const auto above = std::ranges::upper_bound(_fixedRatios, ratio);
    return above == _fixedRatios.begin() ? _fixedRatios.front() : above[-1];
}

void HealthRatioPropertyUpdater::UpdateHealth() {
    // A maximum of zero gives ratio 0 instead of a division by zero.
    const float ratio = _unit->MaxHealth() > 0 ? float(_unit->Health()) / float(_unit->MaxHealth()) : 0;
    // Only an active object eases; an inactive one takes the target at once.
    if (Object().ActiveInHierarchy()) {
        core::StartOrStopCoroutine(*this, _easing, EaseTo(GetTargetRatio(ratio)));
    } else {
        SetHealthRatio(GetTargetRatio(ratio));
    }
}

Routine HealthRatioPropertyUpdater::EaseTo(float target) {
    for (float ratio = HealthRatio(); std::abs(target - ratio) > kRatioTolerance; ratio = HealthRatio()) {
        // The last step lands on the target itself, not on a sum of steps beside it.
        const bool isNear = std::abs(target - ratio) <= kRatioStep + 1e-4f;
        SetHealthRatio(isNear ? target : ratio + std::copysign(kRatioStep, target - ratio));
        co_await NextFrame();
    }
}

void AbilityPredictionOnHealthChangeUpdater::OnAwake() {
    if (!_unit) _unit = Object().FindInParents<Unit>();
    _unit->ActionSetHealth.Subscribe(this, &AbilityPredictionOnHealthChangeUpdater::SetHealth);
    _unit->ActionOnAnimAbilityEnded.Subscribe(this,
                                              [this] { _unit->GetAnimator().SetBool(HasRecentAbilityKey, false); });
}

void AbilityPredictionOnHealthChangeUpdater::SetHealth(int, int, int ownerNumber, bool isSpell) {
    const BattleController* controller = _unit->GetBattleController();
    // Without a controller the flag becomes false, which also replaces a true left by an earlier
    // change. The owner and the spell flag are only logged.
    const bool hasAbility = controller && controller->HasRecentAbility(_unit->PlaceNumber());
    LogInfo("{}={} at place #{} {} owner={} isSpell={}", HasRecentAbilityKey, hasAbility, _unit->PlaceNumber(),
            _unit->Alias(), ownerNumber, isSpell);
    _unit->GetAnimator().SetBool(HasRecentAbilityKey, hasAbility);
}

}  // namespace mg::battle
