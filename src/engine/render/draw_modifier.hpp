// A component that changes how its object and all below it are drawn, without touching any of their fields.
#pragma once

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {

struct DrawEffect {
    float scale = 1;  // about the middle of the object's rectangle
    Color tint;
    bool grey = false;

    bool operator==(const DrawEffect&) const = default;
};

class DrawModifier : public Component {
public:
    virtual DrawEffect Effect() const = 0;
};

}  // namespace mg::inline engine
