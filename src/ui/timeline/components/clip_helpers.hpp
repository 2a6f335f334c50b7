// Small companions of the ClipPlayer on the same object.
#pragma once

#include <string>
#include <vector>

#include "engine/animation/clip.hpp"
#include "engine/scene/component.hpp"

namespace mg::ui {

// Plays the press, release and cancel clips of a widget whose pointer events are bound to it.
class AnimationClickHelper : public Component {
public:
    ClipAsset PointerDownClip;
    ClipAsset PointerUpClip;
    ClipAsset PointerCancelClip;  // plays only if there is a release clip too

    void PlayPointerDown();
    void PlayPointerUp();
    void PlayPointerCancel();

private:
    void Play(const ClipAsset& clip) const;

    bool _cancelled = false;
};

// Lets the clips that a deactivation interrupted go on afterwards.
class StableAnimation : public Component {
    void OnEnable() override;
    void OnDisable() override;

    std::vector<std::string> _interrupted;
};

}  // namespace mg::ui
