#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {

// Clips the objects below it to its rectangle, for the eye and for the pointer. Its own graphics are left whole.
class Mask final : public Component {
public:
    Insets padding;
};

}  // namespace mg::inline engine
