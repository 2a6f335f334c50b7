#pragma once

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {

class Painter;

// A component that can be seen. Its fields may be written at any time: every frame is drawn from what they hold then.
class Graphic : public Component {
public:
    Color color;
    bool grey = false;
    // Whether the object's rectangle catches the pointer.
    bool blocksPointer = true;

    // Must not change the tree.
    virtual void Draw(Painter& painter) const = 0;
    // A hint from a walk that draws many graphics: asks for the memory that Draw will read beyond the graphic's own
    // fields, a link at a time. Depth 0 is what the fields point to, 1 what that points to.
    virtual void Prefetch(int /*depth*/) const {}
    // The size that it would like, given this much width; 0 is no limit.
    virtual Vec2 PreferredSize(float /*width*/ = 0) const { return {}; }

    void SetColor(Color newColor) { color = newColor; }
    void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace mg::inline engine
