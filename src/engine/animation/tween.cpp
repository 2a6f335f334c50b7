/*
 * Moves a value of a scene object to a target over time. The public functions pick a getter and a
 * setter and hand them to TweenObject, which reads the start value when it begins to run and
 * leaves the timing to TweenProgress.
 */
#include "engine/animation/tween.hpp"

#include "engine/animation/motion.hpp"
#include "engine/async/clock.hpp"

namespace mg::inline engine {
namespace {

template <class Getter, class Setter>
Routine TweenObject(Handle<SceneObject> object, Getter get, Setter set, Vec2 target, float seconds, Ease ease) {
    if (!object) co_return;
    const Vec2 start = std::invoke(get, *object);
    const auto show = [&](float progress) {
        // The object can go between two frames, so the handle is tested again here. The tween then
        // still runs out its time.
        if (object) std::invoke(set, *object, Interpolate(start, target, progress));
    };
    co_await TweenProgress(seconds, show, ease);
}

}  // namespace

Routine TweenProgress(float seconds, std::function<void(float)> show, Ease ease) {
    const Clock& clock = Clock::Current();
    // Zero seconds skips the loop, so nothing is divided by zero and the target is set without
    // waiting for a frame.
    for (const double start = clock.Time(); clock.Time() - start + kAnimationEpsilon < seconds;) {
        show(Eased(ease, float(clock.Time() - start) / seconds));
        co_await NextFrame();
    }
    // Exactly 1 makes Interpolate return the target itself, free of rounding.
    show(1);
}

Routine TweenPosition(Handle<SceneObject> object, Vec2 position, float seconds, Ease ease) {
    const auto set = [](SceneObject& moved, Vec2 value) { moved.position = value; };
    return TweenObject(object, &SceneObject::position, set, position, seconds, ease);
}

Routine TweenWorldPosition(Handle<SceneObject> object, Vec2 position, float seconds, Ease ease) {
    return TweenObject(object, &SceneObject::WorldPosition, &SceneObject::SetWorldPosition, position, seconds, ease);
}

Routine TweenScale(Handle<SceneObject> object, Vec2 scale, float seconds, Ease ease) {
    const auto set = [](SceneObject& scaled, Vec2 value) { scaled.scale = value; };
    return TweenObject(object, &SceneObject::scale, set, scale, seconds, ease);
}

}  // namespace mg::inline engine
