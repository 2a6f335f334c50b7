// Draws a figure and moves its bones, in the interface and on the board alike. Its feet stand on the object's pivot.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/ambient_pace.hpp"
#include "engine/animation/rig.hpp"
#include "engine/render/graphic.hpp"

namespace mg::inline engine {

// An animation playing on one of a skeleton's tracks.
class TrackEntry {
public:
    TrackEntry(const RigAnimation& animation, bool loop);
    TrackEntry(const TrackEntry&) = delete;

    float speed = 1;

    const RigAnimation& Animation() const { return *_animation; }
    bool Loop() const { return _timing.loop; }
    float AnimationStart() const { return 0; }
    float AnimationEnd() const { return _timing.length; }
    // Grows past the end. Setting it raises no events.
    float TrackTime() const { return float(_playhead.Time()); }
    void SetTrackTime(float time) { _playhead.Seek(time); }
    bool Finished() const { return _playhead.Finished(); }

private:
    friend class Skeleton;

    const RigAnimation* _animation;
    Motion _timing;  // the animation's, looping as the entry was asked to
    Playhead _playhead;
};

// What code adds to one part of the figure.
struct Slot {
    Color color;
    Sprite attachment;  // drawn in place of the part's own sprite
    float turn = 0;     // degrees on top of the bone's animation
};

class Skeleton : public Graphic {
public:
    Skeleton() { blocksPointer = false; }

    // Set on track 0 when the object wakes. A skeleton under an Animator leaves this empty.
    std::string startingAnimation;
    bool startingLoop = true;
    float speed = 1;
    float fadeSeconds = 0.1f;  // from one animation of a track into the next
    bool frozen = false;
    bool flipped = false;
    // Scales the figure to fill the object's rectangle, and centres it there.
    bool fit = false;

    Event<const TrackEntry&, const AnimationEvent&> OnEvent;

    Figure GetFigure() const { return _figure; }
    // Goes on with the animations that the new figure also has.
    void SetFigure(Figure figure);
    const Rig& GetRig() const;

    // A skin goes by its number, or by its entry in skinNames. An unknown name gives the default, skin 0.
    void SetSkin(const std::string& name);
    std::optional<int> FindSkin(std::string_view name) const;
    int SkinNumber() const { return _skin; }
    std::string SkinName() const;

    // Higher tracks override lower ones. Logs an unknown name and gives null; the entry lasts until it is replaced.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // On track 0, looping if the animation is written to.
    void Play(const std::string& name);
    TrackEntry* Current(int track = 0) const;
    void ClearTracks();

    // Also forgets the slots' colours and attachments. Whatever is playing goes on from the next frame.
    void SetToSetupPose();
    // For whoever animates the bones in place of the tracks.
    Pose SetupPose() const { return Pose(_figure.Parts().size() + 1); }
    const Pose& CurrentPose() const;
    void SetPose(const Pose& pose);

    // Bones and slots share the numbers of the figure's parts.
    std::optional<int> FindBone(std::string_view name) const { return _figure.IndexOf(name); }
    // From the bone's space to the object's.
    Affine BoneMatrix(int bone) const;
    Vec2 BoneWorldPosition(int bone) const;
    // The feet, if the figure has no such bone.
    Vec2 BoneWorldPosition(std::string_view name) const;
    // To be written at once, not kept.
    Slot* FindSlot(std::string_view name);
    // The slot's own colour under the present pose, without the skeleton's.
    Color SlotColor(int slot) const;

    void Draw(Painter& painter) const override;

private:
    void OnAwake() override;
    void OnAnimate() override;

    void AdvanceTracks(float seconds, bool resting);
    void PoseFromTracks();
    Affine FigureMatrix() const;
    const std::vector<Affine>& Bones() const;

    Figure _figure;
    int _skin = 0;
    std::vector<std::string> _skinNames;

    std::map<int, std::shared_ptr<TrackEntry>> _tracks;
    std::map<int, Slot> _slots;
    Pose _fadingFrom;
    float _fadeLeft = 0;
    AmbientPace _pace;

    mutable const Rig* _rig = nullptr;
    mutable Pose _pose;
    mutable std::vector<Affine> _bones;  // in the figure's space; empty while out of date
};

// Keeps its object on a bone, such as a muzzle flash on a barrel.
class BoneFollower : public Component {
public:
    Handle<Skeleton> skeleton;  // the nearest above if empty
    std::string bone;
    bool followRotation = false;

    // Catches up at once, for code that reads the position in the middle of a frame.
    void Follow();

private:
    void OnEnable() override;
    void OnLateUpdate() override { Follow(); }
};

// Adds its object's rotation to a bone's, so that whatever turns the object aims a weapon.
class BoneDriver : public Component {
public:
    Handle<Skeleton> skeleton;  // the nearest above if empty
    std::string bone;

private:
    void OnLateUpdate() override;
};

}  // namespace mg::inline engine
