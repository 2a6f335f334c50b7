// Routines that ease a value to a target: co_await Tween(_group->alpha, 0.f, 0.3f);
//
// Like any routine, a tween starts when it is awaited or given to StartRoutine, and ends with its owner.
#pragma once

#include <cmath>
#include <functional>
#include <type_traits>

#include "engine/async/routine.hpp"
#include "engine/math/curve.hpp"
#include "engine/scene/scene_object.hpp"

namespace mg::inline engine {

// Calls back with the eased progress, at once and then every frame; the last call has exactly 1.
Routine TweenProgress(float seconds, std::function<void(float)> show, Ease ease = Ease::Out);

template <class T>
T Interpolate(const T& from, const T& to, float progress) {
    if constexpr (std::is_integral_v<T>) {
        return T(std::llround(std::lerp(double(from), double(to), progress)));
    } else {
        return progress == 1 ? to : from + (to - from) * progress;
    }
}

// A number, vector or colour that lives at least as long as the routine's owner, such as a field of one of its
// children.
template <class T>
Routine Tween(T& value, std::type_identity_t<T> target, float seconds, Ease ease = Ease::Out) {
    const T start = value;
    co_await TweenProgress(seconds, [&](float progress) { value = Interpolate(start, target, progress); }, ease);
}

// These leave the object alone once it is gone, so it may belong to anybody.
Routine TweenPosition(Handle<SceneObject> object, Vec2 position, float seconds, Ease ease = Ease::Out);
Routine TweenWorldPosition(Handle<SceneObject> object, Vec2 position, float seconds, Ease ease = Ease::Out);
Routine TweenScale(Handle<SceneObject> object, Vec2 scale, float seconds, Ease ease = Ease::Out);

}  // namespace mg::inline engine
