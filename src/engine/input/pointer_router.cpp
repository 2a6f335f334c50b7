/*
 * Keeps one pointer event up to date and sends it to the objects concerned. A press fixes the
 * pressed, dragged and click targets, movement may turn it into a drag, and a release settles it
 * as a click, a drop or neither. Each step first looks again at what is hit, since the targets are
 * chosen from that and its ancestors.
 */
#include "engine/input/pointer_router.hpp"

#include <algorithm>

#include "engine/device/log.hpp"
#include "engine/input/hit_test.hpp"
#include "engine/render/camera.hpp"

namespace mg::inline engine {
namespace {

template <class Receiver>
void Send(SceneObject* target, void (Receiver::*method)(const PointerEvent&), const PointerEvent& event) {
    if (!target) return;
    // A receiver may add, disable or destroy its neighbours.
    std::vector<Handle<Component>> components;
    for (const auto& component : target->Components()) components.emplace_back(component.get());
    for (Component* component : components) {
        auto* receiver = dynamic_cast<Receiver*>(component);
        // Checked just before each call, so a receiver that an earlier one has disabled gets
        // nothing.
        if (receiver && component->ActiveAndEnabled()) Guarded([&] { (receiver->*method)(event); });
    }
}

// Kinds come before nearness: a parent that takes presses wins over a child that only takes
// clicks. The child still gets its click, as the click target is looked up separately.
SceneObject* PressTarget(SceneObject* hit) {
    if (SceneObject* target = NearestWith<IPointerDownHandler>(hit)) return target;
    if (SceneObject* target = NearestWith<IPointerUpHandler>(hit)) return target;
    return NearestWith<IPointerClickHandler>(hit);
}

bool Lists(const std::vector<Handle<SceneObject>>& objects, const SceneObject* object) {
    return std::ranges::find(objects, object, &Handle<SceneObject>::Get) != objects.end();
}

}  // namespace

Vec2 PointerEvent::ScreenPosition() const {
    return Camera::Current().WorldToScreen(position);
}

void PointerRouter::Move(Vec2 position) {
    _event.delta = position - _event.position;
    _event.position = position;
    _inside = true;
    RefreshHover();

    if (!_event.dragged || _event.delta == Vec2(0)) return;
    // After a press at (0, 0), moving to (6, 8) is a distance of 10 and no drag yet, while (12, 0)
    // begins one. Once begun, it lasts until the release, even if the pointer comes back.
    if (!_event.dragging && glm::distance(position, _event.pressPosition) >= kDragThreshold) BeginDrag();
    if (_event.dragging) Send(_event.dragged, &IDragHandler::OnDrag, _event);
}

void PointerRouter::BeginDrag() {
    _event.dragging = true;
    Send(_event.dragged, &IDragHandler::OnBeginDrag, _event);
    // An object that is both pressed and dragged keeps its press, and can still be clicked if
    // released over itself. Any other pressed object gets its release now, and is cleared so that
    // it gets neither a second one nor a click.
    if (_event.pressed.Get() == _event.dragged.Get()) return;

    Send(_event.pressed, &IPointerUpHandler::OnPointerUp, _event);
    _event.pressed = nullptr;
    _clickTarget = nullptr;
}

void PointerRouter::Press() {
    // Ends a press whose release never came, and does nothing if none is held.
    Release();
    RefreshHover();
    _held = true;
    _event.pressPosition = _event.position;
    _event.delta = {};
    _event.pressed = PressTarget(_event.hit);
    _event.dragged = NearestWith<IDragHandler>(_event.hit);
    _clickTarget = NearestWith<IPointerClickHandler>(_event.hit);

    Send(_event.pressed, &IPointerDownHandler::OnPointerDown, _event);
    Send(_event.dragged, &IDragHandler::OnPotentialDrag, _event);
}

void PointerRouter::Release() {
    // Cleared before any handler runs, so a release from within one returns here.
    if (!std::exchange(_held, false)) return;
    RefreshHover();
    // Decided before the up handlers run, as these may move or remove what is under the pointer.
    const bool clicked = _clickTarget && _clickTarget.Get() == NearestWith<IPointerClickHandler>(_event.hit);

    Send(_event.pressed, &IPointerUpHandler::OnPointerUp, _event);
    if (clicked) {
        Send(_clickTarget, &IPointerClickHandler::OnPointerClick, _event);
    } else if (_event.dragging) {
        Send(NearestWith<IDropHandler>(_event.hit), &IDropHandler::OnDrop, _event);
    }
    if (_event.dragging) Send(_event.dragged, &IDragHandler::OnEndDrag, _event);

    _event = {.position = _event.position, .hit = _event.hit};
    _clickTarget = nullptr;
}

void PointerRouter::Scroll(Vec2 notches) {
    RefreshHover();
    // The scroll goes into a copy, so it doesn't linger in the state that later events carry.
    PointerEvent event = _event;
    event.scroll = notches;
    Send(NearestWith<IScrollHandler>(event.hit), &IScrollHandler::OnScroll, event);
}

void PointerRouter::Leave() {
    _inside = false;
    RefreshHover();
}

void PointerRouter::RefreshHover() {
    _event.hit = _inside ? HitTest(_event.position) : nullptr;
    std::vector<Handle<SceneObject>> now;
    for (SceneObject* object = _event.hit; object; object = object->Parent()) now.emplace_back(object);

    // The new list is stored before anything is sent, so a refresh from within a handler compares
    // with it. Going from one child to its sibling sends the first an exit, then the second an
    // enter, and their shared parent nothing.
    const auto before = std::exchange(_hovered, now);
    for (SceneObject* object : before) {
        if (!Lists(now, object)) Send(object, &IHoverHandler::OnPointerExit, _event);
    }
    for (SceneObject* object : now) {
        if (!Lists(before, object)) Send(object, &IHoverHandler::OnPointerEnter, _event);
    }
}

}  // namespace mg::inline engine
