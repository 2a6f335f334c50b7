#pragma once

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {

// Fades, tints or greys its object and all below it, or takes them out of the pointer's reach. Nested groups multiply.
class Group final : public Component {
public:
    float alpha = 1;
    Color tint;
    bool grey = false;
    // When false, the pointer passes through to what lies behind.
    bool blocksPointer = true;
    // When false, the widgets below act as if disabled.
    bool interactable = true;

    void SetAlpha(float newAlpha) { alpha = newAlpha; }
};

}  // namespace mg::inline engine
