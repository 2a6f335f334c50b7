/*
 * Places the hint unflipped at a screen point, measures it, and flips it on each axis where it
 * would cross an edge of its room. Show starts with Hide, so an open hint closes before it opens
 * anew. A press in a later frame closes it through OnUpdate.
 */
#include "ui/kit/hint.hpp"

#include "core/scene/rect_transform_ext.hpp"
#include "engine/async/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/image.hpp"
#include "engine/widgets/layout.hpp"

namespace mg::ui {

MG_COMPONENT(Hint, Component, viewport, _flippable, _flipContentRoot, OnShow, OnHide, Hide);

void Hint::Show(Vec2 screenPos, SceneObject* newViewport) {
    if (newViewport) viewport = newViewport;
    Hide();
    Object().SetActive(true);
    RebuildLayout(Object());
    // The bounds below must be those of the unflipped bubble, not of how it last lay.
    SetFlippedY(false);
    SetFlippedX(false);

    const Camera& camera = Camera::Current();
    Object().SetWorldPosition(camera.ScreenToWorld(screenPos));
    const Rect bounds = Object().WorldBounds();
    const Rect room = viewport ? viewport->WorldBounds() : camera.View();
    for (const int axis : {0, 1}) Flip(axis, bounds.min[axis] < room.min[axis] || bounds.max[axis] > room.max[axis]);

    _isShown = true;
    _shownInFrame = Clock::Current().Frame();
    OnShow.Raise();
}

void Hint::Hide() {
    // Empty means never hidden yet: the object is switched off without OnHide. If OnAwake comes
    // only when Show activates the object, it finds false here and leaves the object on.
    const std::optional<bool> wasShown = std::exchange(_isShown, false);
    if (wasShown.value_or(true)) Object().SetActive(false);
    if (wasShown.has_value()) OnHide.Raise();
}

void Hint::OnUpdate() {
    // The press that opened the hint does not close it.
    if (Input::Current().PointerPressed() && Clock::Current().Frame() != _shownInFrame) Hide();
}

void Hint::Flip(int axis, bool flipped) {
    if (std::exchange(_flipped[axis], flipped) == flipped) return;
    if (!_flippable) _flippable = Object().Find<Image>();
    if (!_flipContentRoot) _flipContentRoot = _flippable ? &_flippable->Object() : &Object();

    if (_flippable) (axis == 0 ? _flippable->flipX : _flippable->flipY) = flipped;
    // Flipping the content may move the object, so its point is put back afterwards.
    const Vec2 point = Object().WorldPosition();
    (axis == 0 ? core::FlipLayoutHorizontally : core::FlipLayoutVertically)(*_flipContentRoot);
    Object().SetWorldPosition(point);
}

}  // namespace mg::ui
