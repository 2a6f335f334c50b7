#include "flow/tutorial/tutorial_spotlight.hpp"

#include <algorithm>
#include <cmath>

#include "engine/reflection/describe.hpp"
#include "engine/reflection/parsing.hpp"
#include "engine/render/mask.hpp"
#include "engine/scene/world.hpp"
#include "flow/tutorial/tutorial_narrator_controller.hpp"

namespace mg::flow {

namespace {
constexpr float kPointerGap = 8;
}

MG_COMPONENT(TutorialSpotlight, Component, _target, _padding, _minSize, _maxHeight, _offset, _fromBelow, _pointerAt,
             _onlyTarget, _whole);

bool TutorialSpotlight::LetsThrough(const SceneObject& beneath) const {
    if (!_onlyTarget) return true;
    const SceneObject* target = _found.Get();
    return target && beneath.IsWithin(*target);
}

void TutorialSpotlight::OnLateUpdate() {
    SceneObject& self = Object();
    const SceneObject* parent = self.Parent();
    if (!parent) return;
    // The first of the targets that is on screen: a control that another may stand in for, as the ways to pay for a
    // training do.
    SceneObject* target = nullptr;
    for (std::string_view rest = _target; !rest.empty() && !target;) {
        const std::size_t comma = std::min(rest.find(','), rest.size());
        SceneObject* found = World::Current().Root().FindChild(Trim(rest.substr(0, comma)));
        if (found && found->ActiveInHierarchy()) target = found;
        rest.remove_prefix(std::min(comma + 1, rest.size()));
    }
    _found = target;
    Rect window{self.LocalPosition(), self.LocalPosition()};
    Rect bounds;
    bool shown = target != nullptr;
    if (shown) {
        // Only what the masks above the target leave in sight, as of a list that runs on below the screen. A place on
        // the board has no size, and is there as long as it lies inside.
        bounds = target->WorldBounds();
        for (const SceneObject* at = target->Parent(); at; at = at->Parent()) {
            if (at->Find<Mask>()) bounds = bounds.Intersection(at->WorldBounds());
        }
        shown = bounds.min.x <= bounds.max.x && bounds.min.y <= bounds.max.y;
    }
    if (shown) {
        const Vec2 a = parent->ToLocal(bounds.min);
        const Vec2 b = parent->ToLocal(bounds.max);
        window = {glm::min(a, b), glm::max(a, b)};
        if (_maxHeight > 0) window.min.y = std::max(window.min.y, window.max.y - _maxHeight);
        window = {window.min - _padding, window.max + _padding};
        window = Rect::Around(window.Center() + _offset, glm::max(window.Size(), _minSize));
        // The badges of the target and of its neighbours, as of the units beside a place on the board.
        const SceneObject* around = target->Parent() ? target->Parent() : target;
        for (std::string_view rest = _whole; !rest.empty();) {
            const std::size_t comma = std::min(rest.find(','), rest.size());
            const std::string_view name = Trim(rest.substr(0, comma));
            rest.remove_prefix(std::min(comma + 1, rest.size()));
            for (const SceneObject* each : around->Children()) {
                const SceneObject* badge = each->FindChild(name);
                if (!badge || !badge->ActiveInHierarchy()) continue;
                const Vec2 c = parent->ToLocal(badge->WorldBounds().min);
                const Vec2 d = parent->ToLocal(badge->WorldBounds().max);
                const Rect local{glm::min(c, d) - _padding / 2, glm::max(c, d) + _padding / 2};
                if (!local.Empty() && window.Overlaps(local)) window = window.Union(local);
            }
        }
    }
    self.anchorMin = self.anchorMax = self.pivot = Vec2{0.5f};
    self.SetSize(window.Size());
    self.SetLocalPosition(window.Center());
    // The hand taps from above, unless the step asks for below, or the target is so near the top that the hand would be
    // off the screen, or the hand would lie over words, such as the screen's title, that it leaves clear from below:
    // then it is mirrored to tap from below.
    if (SceneObject* pointer = self.FindChild("Pointer")) {
        const float reach = std::abs(pointer->size.y) + kPointerGap;
        const float finger = window.min.y + _pointerAt.y * window.Size().y;
        const float fingerBelow = window.min.y + (1 - _pointerAt.y) * window.Size().y;
        bool below = _fromBelow || finger + reach > parent->LocalRect().max.y;
        if (!below && shown && fingerBelow - reach >= parent->LocalRect().min.y) {
            const float x = window.min.x + _pointerAt.x * window.Size().x;
            const float halfWidth = std::abs(pointer->size.x) / 2;
            const auto hand = [&](float from, float to) {
                const Vec2 a = parent->ToWorld({x - halfWidth, from});
                const Vec2 b = parent->ToWorld({x + halfWidth, to});
                return Rect{glm::min(a, b), glm::max(a, b)};
            };
            const std::vector<Rect> words = WordsBeneath(*parent);
            const auto covers = [&](const Rect& at) {
                return std::ranges::any_of(words, [&](const Rect& each) { return at.Overlaps(each); });
            };
            below = covers(hand(finger + kPointerGap, finger + reach)) &&
                    !covers(hand(fingerBelow - reach, fingerBelow - kPointerGap));
        }
        pointer->anchorMin = pointer->anchorMax = Vec2{_pointerAt.x, below ? 1 - _pointerAt.y : _pointerAt.y};
        pointer->position.y = below ? -kPointerGap : kPointerGap;
        pointer->scale.y = below ? -1.f : 1.f;
    }
}

}  // namespace mg::flow
