/*
 * Makes the counting unit known to the engine's reflection as a component.
 */
#include "support/counting_unit.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(CountingUnit, Component);

}  // namespace mg::battle
