// Makes an animation's pose show in this very frame.
#pragma once

#include "engine/animation/animator.hpp"
#include "engine/animation/clip_player.hpp"

namespace mg::core::inline AnimationExtensions {

// Every running clip jumps to its end.
inline void EndAllAnimations(ClipPlayer& player) {
    for (ClipState& state : player.States()) state.SetNormalizedTime(1);
    player.Sample();
}

inline void PlayImmediate(Animator& animator, std::string_view state, float normalizedTime = 0) {
    animator.Play(state, normalizedTime);
    animator.Update(0);
}

}  // namespace mg::core::inline AnimationExtensions
