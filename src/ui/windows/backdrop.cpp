/*
 * Scales the picture evenly by the larger size ratio, never below 1: ratios 1.2 and 0.9 give 1.2.
 */
#include "ui/windows/backdrop.hpp"

#include <algorithm>

#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(Backdrop, LayoutController, _picture);

void Backdrop::Arrange(int) {
    const Vec2 needed = Object().Size() / _picture->Size();
    _picture->scale = Vec2(std::max({1.f, needed.x, needed.y}));
}

}  // namespace mg::ui
