/*
 * Passes a click on a usable button first to the shared click event, then to its own.
 */
#include "engine/widgets/button.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_COMPONENT(Button, Control, OnClick);

void Button::OnPointerClick(const PointerEvent&) {
    if (!Usable()) return;
    AnnounceClick();
    OnClick.Raise();
}

}  // namespace mg::inline engine
