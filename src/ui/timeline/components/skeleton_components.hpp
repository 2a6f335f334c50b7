// What windows put beside a skeleton to vary it, tint it and borrow from it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/animation/clip.hpp"
#include "engine/animation/skeleton.hpp"

namespace mg::inline engine {
class Group;
}

namespace mg::ui {

// Starts a random one of the animations whose whole name fits a pattern, in any letter case.
class UiSkeletonAnimRandomizer : public Component {
public:
    bool randomizeTime = false;
    std::string regExAnimationMatcher;  // empty matches all

    // Logs what the pattern matches.
    void CheckAnimationMatcher();

private:
    void OnAwake() override;

    std::vector<std::string> MatchingAnimations();

    Handle<Skeleton> _skeleton;  // the one on this object if empty
};

// The base of components that work on the first skeleton at or below their object.
class UiSkeletonBinder : public Component {
public:
    Skeleton* GetSkeleton();

protected:
    virtual void OnBound() = 0;

private:
    Handle<Skeleton> _skeleton;
};

// Gives clips a colour to animate, for a skeleton that is only put below it later.
class UiSkeletonColorAnimationBinder : public UiSkeletonBinder, public IAnimationListener {
public:
    bool AnimateAlpha = true;
    Color color;

    void OnAnimationApplied() override;

private:
    void OnEnable() override { OnAnimationApplied(); }
    void OnBound() override { OnAnimationApplied(); }
};

// Makes other widgets fade with one slot of a skeleton.
class SlotColorTracker : public Component {
public:
    std::string TargetName;  // of a Group below this object
    Event<Color> ColorTarget;
    Event<float> AlphaTarget;

private:
    void OnEnable() override;
    void OnStart() override { _slot = _skeleton->FindBone(_slotName); }
    void OnLateUpdate() override;
    void OnDisable() override { _group = nullptr; }

    Handle<Skeleton> _skeleton;
    std::string _slotName;

    Handle<Group> _group;
    std::optional<int> _slot;
};

namespace SkeletonHelper {

// Shows the sprite in place of the slot's own. Throws if the figure has no such slot.
void SetSlotAttachmentSprite(Skeleton& skeleton, std::string_view slotName, Sprite sprite);

}  // namespace SkeletonHelper
}  // namespace mg::ui
