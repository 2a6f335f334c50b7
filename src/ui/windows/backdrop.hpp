// Enlarges a painting just enough to cover this object, on a screen that is wider or taller than it was painted for.
#pragma once

#include "engine/widgets/layout.hpp"

namespace mg::ui {

class Backdrop : public LayoutController {
public:
    void Arrange(int axis) override;

private:
    Handle<SceneObject> _picture;
};

}  // namespace mg::ui
