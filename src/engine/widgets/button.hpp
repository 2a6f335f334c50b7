// Raises an event when its object, or anything drawn within it, is clicked.
#pragma once

#include "engine/widgets/control.hpp"

namespace mg::inline engine {

class Button : public Control, public IPointerClickHandler {
public:
    void OnPointerClick(const PointerEvent&) override;

    Event<> OnClick;
};

}  // namespace mg::inline engine
