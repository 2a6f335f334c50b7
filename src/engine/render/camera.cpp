/*
 * Sizes the world's root to cover the reference space in the screen's shape.
 */
#include "engine/render/camera.hpp"

#include <algorithm>

#include "engine/scene/world.hpp"

namespace mg::inline engine {

Camera& Camera::Current() {
    return World::Current().Local<Camera>();
}

void Camera::SetScreenSize(Vec2 pixels) {
    _screenSize = glm::max(pixels, 1.f);
    // The larger ratio fits both axes: 1280x960 gives 1.5 and 1.125, so the root becomes
    // 1920x1440.
    const Vec2 needed = kReferenceSize / _screenSize;
    World::Current().Root().size = _screenSize * std::max(needed.x, needed.y);
}

Rect Camera::View() const {
    return World::Current().Root().LocalRect();
}

}  // namespace mg::inline engine
