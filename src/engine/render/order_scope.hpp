#pragma once

#include "engine/scene/component.hpp"

namespace mg::inline engine {

// The orders below this object count only among themselves, from 0. To the rest of the tree, all of it has the
// object's.
class OrderScope : public Component {};

}  // namespace mg::inline engine
