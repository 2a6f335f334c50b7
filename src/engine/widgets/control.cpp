/*
 * Turns pointer events into the small drawing effect of a control. Each handler updates the hover
 * and press flags and calls Aim, which starts a timed move towards a new lift. Effect reads that
 * lift whenever it is asked for and makes a scale and a tint of it, so nothing has to be updated
 * per frame.
 */
#include "engine/widgets/control.hpp"

#include <algorithm>

#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/group.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

MG_COMPONENT(Control, Component, interactable, feedback, greyWhenDisabled, silent);

namespace {

constexpr double kLiftSeconds = 0.12;
constexpr float kSwellPixels = 10;
constexpr float kLargestSwell = 0.06f;
// What is larger than this is a backdrop that happens to take clicks.
constexpr float kLargestWithFeedback = 1080;
constexpr Color kPressedTint{0.8f, 0.8f, 0.84f};
constexpr Color kDisabledTint{0.72f, 0.72f, 0.78f};

struct Clicks {
    Event<Control&> any;
};

}  // namespace

Event<Control&>& Control::OnAnyClick() {
    return World::Current().Local<Clicks>().any;
}

bool Control::Usable() const {
    // The walk starts at the control's own object, and a Group that is disabled blocks nothing.
    for (const SceneObject* object = &Object(); object; object = object->Parent()) {
        const auto* group = object->Find<Group>();
        if (group && group->Enabled() && !group->interactable) return false;
    }
    return interactable;
}

void Control::OnPointerEnter(const PointerEvent&) {
    _hovered = true;
    Aim();
}

void Control::OnPointerExit(const PointerEvent&) {
    _hovered = false;
    Aim();
}

void Control::OnPointerDown(const PointerEvent&) {
    // A press sets hover as well, because Aim ignores _pressed while _hovered is false.
    _hovered = _pressed = true;
    Aim();
}

void Control::OnPointerUp(const PointerEvent&) {
    _pressed = false;
    Aim();
}

void Control::OnDisable() {
    _hovered = _pressed = false;
    _liftFrom = _liftTo = 0;
}

void Control::AnnounceClick() {
    if (!silent) OnAnyClick().Raise(*this);
}

void Control::Aim() {
    // Must come before _liftTo changes: a move that is interrupted then goes on from where it
    // stands and does not jump.
    _liftFrom = Lift();
    _liftTo = !_hovered || !Usable() ? 0 : _pressed ? -1 : 1;
    _liftSince = Clock::Current().RealTime();
}

float Control::Lift() const {
    if (_liftFrom == _liftTo) return _liftTo;
    const float left = 1 - float(std::min((Clock::Current().RealTime() - _liftSince) / kLiftSeconds, 1.0));
    // Eases out. Halfway from 0 to 1, left is 0.5 and the lift is already 1 - 0.25 = 0.75.
    return _liftTo + (_liftFrom - _liftTo) * left * left;
}

DrawEffect Control::Effect() const {
    if (!interactable) return greyWhenDisabled ? DrawEffect{.tint = kDisabledTint, .grey = true} : DrawEffect{};
    const float lift = feedback ? Lift() : 0;
    if (lift == 0) return {};

    const Vec2 size = Object().Size();
    if (size.y >= kLargestWithFeedback) return {};
    // An object 400 wide and 100 high swells by 10 / 400 = 0.025. One of 100 by 100 would get 0.1
    // and is held to 0.06.
    const float swell = std::min(kSwellPixels / std::max({size.x, size.y, 1.f}), kLargestSwell);
    return {.scale = 1 + swell * lift, .tint = Color{} + (kPressedTint - Color{}) * std::max(-lift, 0.f)};
}

}  // namespace mg::inline engine
