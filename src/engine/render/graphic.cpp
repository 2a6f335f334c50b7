/*
 * Describes the fields and setters that graphics share to the reflection system.
 */
#include "engine/render/graphic.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_COMPONENT(Graphic, Component, color, grey, blocksPointer, SetColor, SetAlpha);

}  // namespace mg::inline engine
