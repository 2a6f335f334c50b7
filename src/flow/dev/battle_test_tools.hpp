// Tools for a test scene of the battle's figures: units that start with given numbers, and an effect played at a press
// from a hero, a unit or a spell onto the units of the scene.
#pragma once

#include <string>
#include <vector>

#include "battle/engine/core/battle_types.hpp"
#include "engine/scene/component.hpp"
#include "protocol/table/card_model_fwd.hpp"

namespace mg::battle {
class IUnitPresenter;
class Unit;
class UnitPlace;
class VFXEffectsController;
}  // namespace mg::battle

namespace mg::flow {

class TestUnitInit : public Component {
public:
    // Gives every unit below the place a model with these numbers.
    void InitUnit();

    Handle<battle::UnitPlace> unitPlace;  // its own object's, if empty
    int Attack = 1;
    int Health = 10;
    int MaxHealth = 10;

private:
    void OnStart() override;
};

class TestLaunchVFX : public Component {
public:
    enum class EffectSource { Hero, Unit, SpellCard };

    void Play();

    Handle<battle::VFXEffectsController> VFXEffectsController;
    Handle<battle::UnitPlace> AttackerPlace;
    std::vector<Handle<battle::Unit>> AttackTargets;
    std::vector<Handle<battle::UnitPlace>> AttackTargetsPlaces;
    EffectSource effectSource = EffectSource::Hero;
    std::string VFXName;
    protocol::card::SpellEffectType effectType{};
    bool IsMultitargetEffect = false;
    bool IsPermanent = false;

private:
    void PlayFromUnit(battle::Unit* attacker);
    void PrepareVFX(const std::string& name, int sourceId, bool isSpell, Vec2 start,
                    const std::vector<battle::IUnitPresenter*>& targets);
};

}  // namespace mg::flow
