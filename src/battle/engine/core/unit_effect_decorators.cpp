/*
 * Finds the handlers for one type of unit effect by scanning a fixed table of stateless objects
 * and asking each for its type; a type without a handler gives an empty list.
 */
#include "battle/engine/core/unit_effect_decorators.hpp"

#include "engine/device/log.hpp"

namespace mg::battle {
namespace {

// Only logs: what a stunned unit may do is for the server to say.
class StunningUnitEffectDecorator final : public IUnitEffectDecorator {
    battle::UnitEffectType UnitEffectType() const override { return UnitEffectType::UE_STUNNING; }
    void HandleEffectAdd(const UnitEffect&, const FieldUnit& unit) const override {
        LogInfo("[StunningUnitEffectDecorator]: {} movedInRound = true", unit.alias);
    }
    void HandleEffectRemove(const UnitEffect&, const FieldUnit& unit) const override {
        LogInfo("[StunningUnitEffectDecorator]: {} movedInRound = false", unit.alias);
    }
};

// Initialised at compile time and never destroyed before the program ends, so the pointers handed
// out need no owner and callers must not delete them.
constinit const StunningUnitEffectDecorator kStunning;
// A handler is found only if it has an entry here; several for one type are returned in table
// order.
constexpr const IUnitEffectDecorator* kUnitEffectDecorators[] = {&kStunning};

}  // namespace

std::vector<const IUnitEffectDecorator*> UnitEffectDecoratorsRegistry::GetUnitEffectDecorators(
    UnitEffectType unitEffectType) {
    std::vector<const IUnitEffectDecorator*> decorators;
    for (const IUnitEffectDecorator* decorator : kUnitEffectDecorators) {
        if (decorator->UnitEffectType() == unitEffectType) decorators.push_back(decorator);
    }
    return decorators;
}

}  // namespace mg::battle
