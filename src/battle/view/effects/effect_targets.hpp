// Where an effect finds the units that it acts on. A target is usually a board unit; anything else that stands in for
// one is taken at its object's position.
#pragma once

#include "battle/engine/battle_presentation.hpp"
#include "battle/view/units/unit.hpp"
#include "core/scene/vector_math.hpp"

namespace mg::battle {

inline Unit* AsUnit(IUnitPresenter* target) {
    return dynamic_cast<Unit*>(target);
}

inline Vec2 GroundPositionOf(const IUnitPresenter& target) {
    if (const auto* unit = dynamic_cast<const Unit*>(&target)) return unit->GroundPosition();
    const auto* component = dynamic_cast<const Component*>(&target);
    return component ? component->Object().WorldPosition() : Vec2{};
}

inline Vec2 CenterPositionOf(const IUnitPresenter& target) {
    if (const auto* unit = dynamic_cast<const Unit*>(&target)) return unit->CenterPosition();
    return GroundPositionOf(target);
}

// The arrival tests of things that fly over the board, in its units rather than in pixels.
inline bool Reached(Vec2 a, Vec2 b, float squaredPrecision) {
    return core::EqualsWithPrecision(a / core::kWorldUnit, b / core::kWorldUnit, squaredPrecision);
}

}  // namespace mg::battle
