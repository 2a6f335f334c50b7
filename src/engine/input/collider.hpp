// Makes its object's rectangle, or the ellipse in it, something to hit without drawing anything.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/component.hpp"

namespace mg::inline engine {

class Collider : public Component {
public:
    enum class Shape { Box, Ellipse };

    // The topmost collider at a world point, whatever is drawn over it; with a layer, only on objects of that layer.
    static Collider* At(Vec2 point, std::string_view layer = {});

    bool Contains(Vec2 worldPoint) const;

    Shape shape = Shape::Box;
    Insets padding;        // inward; negative values make a small target easier to hit
    std::string material;  // what it sounds like when struck
    bool blocksPointer = true;
};

}  // namespace mg::inline engine
