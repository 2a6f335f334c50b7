/*
 * Sets up and exercises battle figures without a running battle. TestUnitInit gives the units
 * below a place a fresh model with fixed numbers when the scene starts. TestLaunchVFX works out a
 * starting point, a source and targets, then either plays effects through the controller or, for a
 * unit source, lets the attacker act itself. Missing scene objects mostly end in a warning, so a
 * half-built test scene still runs.
 */
#include "flow/dev/battle_test_tools.hpp"

#include "battle/engine/core/card_models.hpp"
#include "battle/view/effects/vfx_effects_controller.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/units/unit.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "protocol/codec/types.hpp"
#include "protocol/table/battle.hpp"
#include "protocol/table/card_model.hpp"

namespace mg::flow {

MG_COMPONENT(TestUnitInit, Component, unitPlace, Attack, Health, MaxHealth, InitUnit);
MG_COMPONENT(TestLaunchVFX, Component, VFXEffectsController, AttackerPlace, AttackTargets, AttackTargetsPlaces,
             effectSource, VFXName, effectType, IsMultitargetEffect, IsPermanent, Play);

void TestUnitInit::OnStart() {
    if (!unitPlace) unitPlace = Object().Find<battle::UnitPlace>();
    InitUnit();
}

void TestUnitInit::InitUnit() {
    if (!unitPlace) return LogWarning("TestUnitInit on {} has no unit place", Object().name);
    // Inactive units are included, so figures that are hidden at the start get their numbers too.
    for (battle::Unit* unit : unitPlace->Object().FindAllInChildren<battle::Unit>(Inactive::Include)) {
        // A unit that the scene stands below an empty place takes it, as a battle's would.
        if (unitPlace->IsVacant()) unitPlace->PlaceUnit(*unit);
        LogInfo("Initializing unit {} with: attack={} health={} maxHealth={}", unit->Alias(), Attack, Health,
                MaxHealth);
        // The model carries the index of the nearest place above the unit, or 0 if there is none.
        const auto* place = unit->Object().FindInParents<battle::UnitPlace>();
        battle::UnitCardState state;
        state.unitCard.Ensure();
        auto model = std::make_shared<battle::UnitCardStateModel>(place ? place->Place() : 0, state);
        model->currentAttackValue = Attack;
        model->currentHealthValue = Health;
        model->currentMaxHealthValue = MaxHealth;
        // The numbers are already in the model when the unit receives it, and the stats are
        // refreshed from there.
        unit->Init(model);
        unit->UpdateStats();
    }
}

void TestLaunchVFX::Play() {
    battle::Unit* attacker = AttackerPlace ? AttackerPlace->GetUnit() : nullptr;
    // The start is the attacker's centre, else the attack position of its empty place, else the
    // origin.
    const Vec2 start = attacker        ? attacker->CenterPosition()
                       : AttackerPlace ? AttackerPlace->AttackPosition()
                                       : Vec2(0);

    std::string name;
    int sourceId = 0;
    switch (effectSource) {
    case EffectSource::Hero: name = VFXName; break;
    case EffectSource::Unit:
        // The attacker may be missing from the scene: then there is nothing to play from.
        if (!attacker) return LogWarning("The effect test has no unit on its attacker's place");
        return PlayFromUnit(attacker);
    case EffectSource::SpellCard:
        // A spell's effect is looked up by name and type together, in the form "VFXName(type)".
        name = fmt::format("{}({})", VFXName, protocol::NameOf(effectType));
        sourceId = 1;
        break;
    default: throw std::out_of_range("The effect test's source is out of range");
    }

    // Units named directly come first, then those standing on the named places; empty handles and
    // vacant places are skipped. A unit reached both ways is listed twice.
    std::vector<battle::IUnitPresenter*> targets;
    for (const auto& unit : AttackTargets) {
        if (unit) targets.push_back(unit.Get());
    }
    for (const auto& place : AttackTargetsPlaces) {
        if (place && place->GetUnit()) targets.push_back(place->GetUnit());
    }
    if (IsMultitargetEffect) {
        if (!targets.empty()) PrepareVFX(name, sourceId, true, start, targets);
        return;
    }
    // One effect for each target: three targets start three effects, where the branch above starts
    // one that they share.
    for (battle::IUnitPresenter* target : targets) PrepareVFX(name, sourceId, true, start, {target});
}

void TestLaunchVFX::PlayFromUnit(battle::Unit* attacker) {
    battle::UnitList targets(AttackTargets.begin(), AttackTargets.end());
    // Only AttackTargets counts here, not the places. With none given, the attacker is its own
    // target.
    if (targets.empty()) targets.emplace_back(attacker);
    if (IsPermanent) {
        // For a permanent effect VFXName is read as the name of a unit effect type. An unknown
        // name returns before FinishAction.
        const auto type = protocol::ParseEnum<battle::UnitEffectType>(VFXName);
        if (!type) return LogWarning("\"{}\" names no unit effect", VFXName);
        battle::UnitEffect effect;
        effect.effectType = *type;
        attacker->AddEffect(effect, true);
    } else {
        attacker->PrepareToAbility(targets);
    }
    attacker->FinishAction();
}

void TestLaunchVFX::PrepareVFX(const std::string& name, int sourceId, bool isSpell, Vec2 start,
                               const std::vector<battle::IUnitPresenter*>& targets) {
    if (!VFXEffectsController) return LogWarning("The effect test has no effects controller");
    battle::BaseVFX& effect = VFXEffectsController->PrepareVFX(name, sourceId, isSpell, start);
    // The effect must know its targets before it plays.
    effect.SetTargets(targets);
    effect.Play({}, {});
}

}  // namespace mg::flow
