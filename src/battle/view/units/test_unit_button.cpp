// A button of the unit bench, which makes a unit attack, use its ability, flinch or die without a battle around it.
#include <map>
#include <stdexcept>

#include "battle/view/units/place/unit_place.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/reflection/parsing.hpp"
#include "engine/scene/world.hpp"

namespace mg::battle {
namespace {

// All operations share this one argument type so that they fit a single function signature. A
// button fills at most the field that its parameter type selects, and the others keep their
// defaults.
struct TestArguments {
    bool flag = false;
    int number = 0;
    UnitList units;
};

// Writes straight into the model. Health stops at 0 while the delta keeps the full damage: 3
// health hit for 5 leaves 0 health and a delta of -5.
void Wound(Unit& unit, int damage) {
    UnitCardStateModel& model = *unit.UnitCardStateModel();
    model.currentHealthValue = std::max(model.currentHealthValue - damage, 0);
    model.healthDelta = -damage;
    unit.GetUnitPlace()->GetPlatform().ForceUpdateHealth();
}

// The wound comes before the flinch, because OnAnimDamaged reads the health to decide whether the
// unit dies.
void TestMakeDamage(Unit& unit, const TestArguments& arguments) {
    Wound(unit, arguments.number);
    unit.SetDamaged();
}

// Damage equal to the current health brings it to exactly 0, so the flinch goes on into death.
void TestDie(Unit& unit, const TestArguments&) {
    TestMakeDamage(unit, {.number = unit.Health()});
}

// Uses the targets stored by an earlier PrepareToAttack. Their models are changed before the
// animation starts, so the new health is there when the hit is shown.
void TestAttack(Unit& unit, const TestArguments&) {
    for (Unit* target : unit.AttackTargets()) {
        if (target) Wound(*target, unit.AttackValue());
    }
    unit.Attack();
}

void TestUseAbility(Unit& unit, const TestArguments&) {
    for (Unit* target : unit.AttackTargets()) {
        if (target) target->UnitCardStateModel()->healthDelta = 0;
    }
    unit.UseAbility();
}

// The keys are the method names a button is set up with. A name that is not here makes the lookup
// in OnClick throw std::out_of_range.
const std::map<std::string_view, void (*)(Unit&, const TestArguments&)> kOperations = {
    {"TestMakeDamageFromUnit", TestMakeDamage},
    {"TestMakeDamageFromSpell", TestMakeDamage},
    {"TestDie", TestDie},
    {"TestAttack", TestAttack},
    {"TestUseAbility", TestUseAbility},
    {"PrepareToAttack", [](Unit& unit, const TestArguments& arguments) { unit.PrepareToAttack(arguments.units); }},
    {"PrepareToAbility", [](Unit& unit, const TestArguments& arguments) { unit.PrepareToAbility(arguments.units); }},
    {"SetReadyToAction", [](Unit& unit, const TestArguments& arguments) { unit.SetReadyToAction(arguments.flag); }},
};

}  // namespace

class TestUnitButton : public Component {
public:
    enum class ParamType { None, Bool, Int, TargetUnits };

    struct MethodParams {
        std::string methodName;
        ParamType paramType = ParamType::None;
        std::string methodValue;
    };

    // Without an attacker's place it starts the scene over.
    void OnClick() {
        if (!_attackerPlace) {
            World::Current().LoadScene(World::Current().SceneName());
        } else if (Unit* unit = _attackerPlace->GetUnit()) {
            // The methods run in list order within one click, so a preparing method has to stand
            // before the action that uses its targets.
            for (const MethodParams& method : _methodParamsList) {
                kOperations.at(method.methodName)(*unit, ArgumentsOf(method));
            }
        }
    }

private:
    // Text is parsed at each click, and methodValue is ignored for None and TargetUnits.
    TestArguments ArgumentsOf(const MethodParams& method) const {
        TestArguments arguments;
        switch (method.paramType) {
        case ParamType::None: break;
        case ParamType::Bool: arguments.flag = EqualsIgnoringAsciiCase(method.methodValue, "true"); break;
        case ParamType::Int: arguments.number = ParseNumber<int>(method.methodValue); break;
        case ParamType::TargetUnits:
            // Vacant places are skipped, so the list can be shorter than _targets.
            for (const UnitPlace* place : _targets) {
                if (!place->IsVacant()) arguments.units.emplace_back(place->GetUnit());
            }
        }
        return arguments;
    }

    Handle<UnitPlace> _attackerPlace;
    std::vector<Handle<UnitPlace>> _targets;
    std::vector<MethodParams> _methodParamsList;
};

MG_RECORD(TestUnitButton::MethodParams, methodName, paramType, methodValue);
MG_COMPONENT(TestUnitButton, Component, _attackerPlace, _targets, _methodParamsList, OnClick);

}  // namespace mg::battle
