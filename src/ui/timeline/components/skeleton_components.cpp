/*
 * Varies, tints and reads skeletons from components around them. The randomizer chooses its
 * animation once, on awakening; the colour binder writes its colour whenever an animation has been
 * applied, it is enabled or it first finds a skeleton; the tracker passes on a slot's alpha in
 * every late update.
 */
#include "ui/timeline/components/skeleton_components.hpp"

#include <regex>

#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/math/random.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/group.hpp"

namespace mg::ui {

MG_COMPONENT(UiSkeletonAnimRandomizer, Component, _skeleton, randomizeTime, regExAnimationMatcher,
             CheckAnimationMatcher);
MG_COMPONENT(UiSkeletonBinder, Component);
MG_COMPONENT(UiSkeletonColorAnimationBinder, UiSkeletonBinder, AnimateAlpha, color);
MG_COMPONENT(SlotColorTracker, Component, _skeleton, _slotName, TargetName, ColorTarget, AlphaTarget);

std::vector<std::string> UiSkeletonAnimRandomizer::MatchingAnimations() {
    // Looked up here rather than in OnAwake alone, because CheckAnimationMatcher may be called
    // before that.
    if (!_skeleton) _skeleton = &Object().Get<Skeleton>();
    // A malformed pattern makes this constructor throw std::regex_error.
    const std::regex matcher("^" + regExAnimationMatcher + "$", std::regex::icase);
    std::vector<std::string> names;
    for (const RigAnimation& animation : _skeleton->GetRig().Animations()) {
        // The empty pattern needs its own test, as "^$" would fit only an empty name.
        if (regExAnimationMatcher.empty() || std::regex_search(animation.name, matcher))
            names.push_back(animation.name);
    }
    return names;
}

void UiSkeletonAnimRandomizer::CheckAnimationMatcher() {
    const auto names = MatchingAnimations();
    LogInfo("Matched animations for \"{}\": {} {}", regExAnimationMatcher, names.size(), core::ToStringAll(names));
}

void UiSkeletonAnimRandomizer::OnAwake() {
    const auto names = MatchingAnimations();
    // With no match the skeleton keeps the starting animation it was set up with.
    if (names.empty()) return;
    Random& random = Random::Current();
    _skeleton->startingAnimation = names[std::size_t(random.Range(0, int(names.size())))];
    TrackEntry& entry = *_skeleton->SetAnimation(0, _skeleton->startingAnimation, _skeleton->startingLoop);
    if (randomizeTime)
        entry.SetTrackTime(entry.AnimationStart() + random.Range(entry.AnimationStart(), entry.AnimationEnd()));
}

Skeleton* UiSkeletonBinder::GetSkeleton() {
    if (_skeleton) return _skeleton;
    _skeleton = Object().FindInChildren<Skeleton>(Inactive::Include);
    // _skeleton must be set before this call: the colour binder's OnBound comes back into
    // GetSkeleton, which would otherwise search and bind again without end. While nothing is
    // found, each call searches anew, so a skeleton added later is still picked up.
    if (_skeleton) OnBound();
    return _skeleton;
}

void UiSkeletonColorAnimationBinder::OnAnimationApplied() {
    Skeleton* skeleton = GetSkeleton();
    if (!skeleton) return;
    // Takes over the skeleton's own alpha, so the write below changes only the other channels.
    if (!AnimateAlpha) color.a = skeleton->color.a;
    skeleton->color = color;
}

void SlotColorTracker::OnEnable() {
    for (Group* group : Object().FindAllInChildren<Group>(Inactive::Include)) {
        // The first group of that name wins, active or not. OnDisable drops it, so each enabling
        // searches afresh.
        if (!_group && group->Object().name == TargetName) _group = group;
    }
}

void SlotColorTracker::OnLateUpdate() {
    if (!_slot || !_skeleton) return;
    const float alpha = _skeleton->SlotColor(*_slot).a;
    const Color faded = _skeleton->color * alpha;
    AlphaTarget.Raise(faded.a);
    ColorTarget.Raise(faded);
    // The group gets the slot's alpha alone, without the skeleton's colour that the events
    // include.
    if (_group) _group->alpha = alpha;
}

void SkeletonHelper::SetSlotAttachmentSprite(Skeleton& skeleton, std::string_view slotName, Sprite sprite) {
    Slot* slot = skeleton.FindSlot(slotName);
    if (!slot)
        throw std::invalid_argument(
            fmt::format("The figure '{}' has no slot '{}'", skeleton.GetFigure().Name(), slotName));
    slot->attachment = sprite;
}

}  // namespace mg::ui
