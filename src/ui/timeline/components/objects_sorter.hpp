// Puts its object's children in the order of their names.
#pragma once

#include "engine/scene/component.hpp"

namespace mg::ui {

class ObjectsSorter : public Component {
public:
    void SortByName();
};

}  // namespace mg::ui
