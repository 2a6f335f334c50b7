/*
 * Starts clips on the ClipPlayer of the same object for pointer events, and switches interrupted
 * clip states on again after a deactivation. A press resets the cancelled flag; a cancel sets it,
 * which silences further cancels and the release until the next press.
 */
#include "ui/timeline/components/clip_helpers.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(AnimationClickHelper, Component, PointerDownClip, PointerUpClip, PointerCancelClip, PlayPointerDown,
             PlayPointerUp, PlayPointerCancel);
MG_COMPONENT(StableAnimation, Component);

void AnimationClickHelper::PlayPointerDown() {
    _cancelled = false;
    Play(PointerDownClip);
}

void AnimationClickHelper::PlayPointerUp() {
    if (!_cancelled) Play(PointerUpClip);
}

void AnimationClickHelper::PlayPointerCancel() {
    if (PointerUpClip && !std::exchange(_cancelled, true)) Play(PointerCancelClip);
}

void AnimationClickHelper::Play(const ClipAsset& clip) const {
    Object().Get<ClipPlayer>().PlayClip(clip);
}

void StableAnimation::OnEnable() {
    // Empty on the first enabling, since only OnDisable fills the list.
    for (const std::string& name : _interrupted) Object().Get<ClipPlayer>().State(name)->enabled = true;
}

void StableAnimation::OnDisable() {
    // Cleared before the player is looked up, so names from an earlier deactivation never outlast
    // this one.
    _interrupted.clear();
    auto* player = Object().Find<ClipPlayer>();
    if (!player) return;
    // The player may have been disabled just before this component, or be next.
    for (const ClipState& state : player->States()) {
        if (state.enabled || state.Interrupted()) _interrupted.push_back(state.Name());
    }
}

}  // namespace mg::ui
