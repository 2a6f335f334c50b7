// Handlers for one type of unit effect, which run after the model has changed and before the presenter hears of it.
#pragma once

#include <vector>

#include "battle/engine/core/presenters.hpp"

namespace mg::battle {

class IUnitEffectDecorator {
public:
    virtual ~IUnitEffectDecorator() = default;

    virtual battle::UnitEffectType UnitEffectType() const = 0;
    virtual void HandleEffectAdd(const UnitEffect&, const FieldUnit&) const {}
    virtual void HandleEffectChange(const UnitEffect&, const FieldUnit&) const {}
    virtual void HandleEffectRemove(const UnitEffect&, const FieldUnit&) const {}
};

namespace UnitEffectDecoratorsRegistry {

std::vector<const IUnitEffectDecorator*> GetUnitEffectDecorators(UnitEffectType unitEffectType);

}  // namespace UnitEffectDecoratorsRegistry
}  // namespace mg::battle
