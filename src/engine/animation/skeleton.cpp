/*
 * Plays rig animations on numbered tracks and draws the figure in the resulting pose. Each frame
 * moves the play heads, raises the events they pass and samples the tracks into one pose, blended
 * with the previous pose during a fade. Bone matrices are computed from the pose on demand and
 * cached; an empty cache means out of date, so whatever changes the pose or hands out a slot must
 * clear it. The two bone components tie objects to this: one copies a bone's place, the other
 * turns a bone.
 */
#include "engine/animation/skeleton.hpp"

#include <algorithm>

#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/painter.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

MG_COMPONENT(Skeleton, Graphic, _figure, _skin, _skinNames, startingAnimation, startingLoop, speed, fadeSeconds, frozen,
             flipped, fit, SetSkin, Play);
MG_COMPONENT(BoneFollower, Component, skeleton, bone, followRotation);
MG_COMPONENT(BoneDriver, Component, skeleton, bone);

// The entry has its own copy of the timing, because the caller's loop flag may differ from the
// animation's. The play head points into that copy, so an entry must stay at the address where it
// was made.
TrackEntry::TrackEntry(const RigAnimation& animation, bool loop)
    : _animation(&animation), _timing{animation.name, animation.length, loop, animation.events}, _playhead(_timing) {}

void Skeleton::SetFigure(Figure figure) {
    if (figure == _figure) return;
    _figure = figure;
    // Must be forgotten before GetRig is called below, which would otherwise search the old
    // figure's animations.
    _rig = nullptr;
    SetToSetupPose();
    // The tracks are emptied first, so SetAnimation finds nothing to fade from and the old
    // figure's pose does not leak into the new one. Animations that the new rig shares start over
    // from their beginning.
    for (const auto& [track, entry] : std::exchange(_tracks, {})) {
        if (GetRig().Find(entry->Animation().name)) SetAnimation(track, entry->Animation().name, entry->Loop());
    }
    if (_tracks.empty() && GetRig().Find(startingAnimation)) SetAnimation(0, startingAnimation, startingLoop);
}

const Rig& Skeleton::GetRig() const {
    if (!_rig) _rig = &Rig::Of(_figure);
    return *_rig;
}

// Given names win over numbers: "2" means the third skin unless a skin bears that name.
std::optional<int> Skeleton::FindSkin(std::string_view name) const {
    if (const auto named = std::ranges::find(_skinNames, name); named != _skinNames.end()) {
        return int(named - _skinNames.begin());
    }
    for (int skin = 0; skin < _figure.SkinCount(); ++skin) {
        if (name == std::to_string(skin)) return skin;
    }
    return std::nullopt;
}

void Skeleton::SetSkin(const std::string& name) {
    _skin = FindSkin(name).value_or(0);
}

std::string Skeleton::SkinName() const {
    return std::size_t(_skin) < _skinNames.size() ? _skinNames[std::size_t(_skin)] : std::to_string(_skin);
}

TrackEntry* Skeleton::SetAnimation(int track, std::string_view name, bool loop) {
    const RigAnimation* animation = GetRig().Find(name);
    if (!animation) {
        LogError("The figure '{}' on {} has no animation '{}'", _figure.Name(), Object().Path(), name);
        return nullptr;
    }
    // The fade starts from the pose as it is now, even halfway through another fade, so nothing
    // jumps. It covers the whole figure and not just this track.
    if (Current(track) && ActiveAndEnabled()) {
        _fadingFrom = CurrentPose();
        _fadeLeft = fadeSeconds;
    }
    const auto& entry = _tracks[track] = std::make_shared<TrackEntry>(*animation, loop);
    PoseFromTracks();
    World::Current().RequestFrame();
    // The track owns the entry, so the pointer holds only until the track is replaced or cleared.
    return entry.get();
}

void Skeleton::Play(const std::string& name) {
    const RigAnimation* animation = GetRig().Find(name);
    // An unknown name goes through as well, so that SetAnimation logs it.
    SetAnimation(0, name, animation && animation->loop);
}

TrackEntry* Skeleton::Current(int track) const {
    const auto found = _tracks.find(track);
    return found != _tracks.end() ? found->second.get() : nullptr;
}

// The last pose stays: without tracks OnAnimate leaves it alone.
void Skeleton::ClearTracks() {
    _tracks.clear();
    _fadeLeft = 0;
}

void Skeleton::SetToSetupPose() {
    // Pointers that FindSlot returned earlier are invalid after this.
    _slots.clear();
    _fadeLeft = 0;
    SetPose(SetupPose());
}

const Pose& Skeleton::CurrentPose() const {
    // Before anything has played the pose may be shorter than the figure. The bones added here are
    // in the setup pose.
    _pose.resize(_figure.Parts().size() + 1);
    return _pose;
}

void Skeleton::SetPose(const Pose& pose) {
    _pose = pose;
    _bones.clear();
}

void Skeleton::OnAwake() {
    if (_figure && !startingAnimation.empty() && !Current()) SetAnimation(0, startingAnimation, startingLoop);
}

void Skeleton::OnAnimate() {
    if (_tracks.empty()) return;
    const Clock& clock = Clock::Current();
    // A figure that only loops, as it breathes or stands ready, is at rest.
    const auto resting = [&] {
        return _fadeLeft <= 0 && std::ranges::all_of(_tracks, [](const auto& track) {
                   return track.second->Loop() && !track.second->Finished();
               });
    };
    const bool wasResting = resting();
    if (!wasResting) _pace.Forget();
    // At rest, _pace decides how much time to pass on, and zero leaves the play heads where they
    // are. Otherwise the full frame counts.
    const double seconds = wasResting && !frozen ? _pace.Take(clock.Time(), clock.Delta(), true) : clock.Delta();
    if (!frozen && (!wasResting || seconds > 0)) AdvanceTracks(float(seconds) * speed, wasResting);
    // A handler that started something that ends wants the next frame.
    if (wasResting && !resting()) World::Current().RequestFrame();
    // A handler may have cleared the tracks, and then the pose it left must not be overwritten.
    if (!_tracks.empty()) PoseFromTracks();
}

void Skeleton::AdvanceTracks(float seconds, bool resting) {
    // The seconds already include the skeleton's speed, so at a speed of 2 a fade of 0.2 seconds
    // takes 0.1.
    _fadeLeft = std::max(_fadeLeft - seconds, 0.f);
    // Over a copy, which keeps an entry alive while a listener replaces it.
    for (const auto& [track, entry] : std::vector(_tracks.begin(), _tracks.end())) {
        if (!resting && (!entry->Finished() || _fadeLeft > 0)) World::Current().RequestFrame();
        const double target = entry->_playhead.Time() + seconds * entry->speed;
        // Checked again after each event, because its handler may replace this track, disable the
        // component or freeze it.
        while (Current(track) == entry.get() && ActiveAndEnabled() && !frozen) {
            const AnimationEvent* event = entry->_playhead.AdvanceTo(target);
            if (!event || IsDeparting(*this)) break;
            // Lets the handler see the bones as they are at the moment of the event, not at the
            // end of the frame.
            PoseFromTracks();
            Guarded([&] { OnEvent.Raise(*entry, *event); });
        }
    }
}

void Skeleton::PoseFromTracks() {
    // Starts from the setup pose, because Sample leaves channels without keys untouched. Where
    // tracks share a channel, the later one wins.
    _pose.assign(_figure.Parts().size() + 1, {});
    for (const auto& [track, entry] : _tracks) entry->Animation().Sample(entry->_playhead.PoseTime(), _pose);
    // The weight belongs to the old pose and falls from 1 to 0: with 0.05 of 0.2 seconds left, it
    // is the eased value of 0.25.
    if (_fadeLeft > 0 && fadeSeconds > 0) Mix(_pose, _fadingFrom, Eased(Ease::Smooth, _fadeLeft / fadeSeconds));
    _bones.clear();
}

Affine Skeleton::FigureMatrix() const {
    const Vec2 facing{flipped ? -1 : 1, 1};
    const Rect bounds{_figure.BoundsMin(), _figure.BoundsMax()};
    if (!fit || bounds.Empty()) return Affine::From({}, 0, facing);
    const Rect frame = Object().LocalRect();
    const Vec2 room = frame.Size() / bounds.Size();
    // The tighter side decides: bounds of 100 by 200 in a frame of 300 by 300 allow 3 and 1.5, so
    // the scale is 1.5. The centres coincide, mirrored or not.
    const Vec2 scale = facing * std::min(room.x, room.y);
    return Affine::From(frame.Center() - bounds.Center() * scale, 0, scale);
}

// The matrices leave out FigureMatrix, so flipping or resizing needs no new ones. The reference
// holds until the cache is next cleared.
const std::vector<Affine>& Skeleton::Bones() const {
    if (!_bones.empty()) return _bones;
    const auto parts = _figure.Parts();
    const auto order = GetRig().ParentsFirst();
    const Pose& pose = CurrentPose();
    _bones.resize(pose.size());
    _bones.back() = pose.back().Matrix({});
    // Parents come first, so their matrices are ready here. A part without a parent hangs from the
    // root, and a slot's turn carries over to the bones below it.
    for (const std::size_t bone : order) {
        const Affine& parent = parts[bone].parent < 0 ? _bones.back() : _bones[std::size_t(parts[bone].parent)];
        BonePose local = pose[bone];
        if (const auto slot = _slots.find(int(bone)); slot != _slots.end())
            local.values[BonePose::kRotation] += slot->second.turn;
        _bones[bone] = parent * local.Matrix(parts[bone].offset);
    }
    return _bones;
}

Affine Skeleton::BoneMatrix(int bone) const {
    return FigureMatrix() * Bones().at(std::size_t(bone));
}

Vec2 Skeleton::BoneWorldPosition(int bone) const {
    return Object().ToWorld(BoneMatrix(bone).origin);
}

Vec2 Skeleton::BoneWorldPosition(std::string_view name) const {
    // An unknown name gives the position of the root, the entry after the parts.
    return BoneWorldPosition(FindBone(name).value_or(int(_figure.Parts().size())));
}

Slot* Skeleton::FindSlot(std::string_view name) {
    const auto slot = FindBone(name);
    // The caller may change the slot's turn. Through a pointer kept for longer, a new turn shows
    // only once the cache has been cleared again.
    _bones.clear();
    return slot ? &_slots[*slot] : nullptr;
}

Color Skeleton::SlotColor(int slot) const {
    const Pose& pose = CurrentPose();
    // The root's tint colours the whole figure, but other bones do not pass theirs on to their
    // children.
    const Color animated = pose.at(std::size_t(slot)).Tint() * pose.back().Tint();
    const auto own = _slots.find(slot);
    return own != _slots.end() ? animated * own->second.color : animated;
}

void Skeleton::Draw(Painter& painter) const {
    const Affine placement = FigureMatrix();
    const auto& bones = Bones();
    const auto parts = _figure.Parts();
    // Parts are drawn in the figure's order, later ones on top, whatever their parents.
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const auto own = _slots.find(int(i));
        const Sprite sprite =
            own != _slots.end() && own->second.attachment ? own->second.attachment : parts[i].SpriteFor(_skin);
        const Color tint = SlotColor(int(i)) * color;
        if (sprite && tint.a > 0) painter.Draw(sprite, placement * bones[i], tint);
    }
}

void BoneFollower::OnEnable() {
    if (!skeleton) skeleton = Object().FindInParents<Skeleton>();
    Follow();
}

void BoneFollower::Follow() {
    const auto index = skeleton ? skeleton->FindBone(bone) : std::nullopt;
    if (!index) return;
    const Affine world = skeleton->Object().WorldMatrix() * skeleton->BoneMatrix(*index);
    Object().SetWorldPosition(world.origin);
    if (!followRotation) return;
    const SceneObject* parent = Object().Parent();
    // The parent's transform is taken out, because the rotation set below is relative to it.
    const Affine local = parent ? parent->WorldMatrix().Inverse() * world : world;
    Object().rotation = local.Degrees();
    // A mirrored bone has a negative determinant, which turns a scale of 2 into -2. The size
    // itself stays as it was.
    Object().scale.x = std::copysign(Object().scale.x, local.Determinant());
}

void BoneDriver::OnLateUpdate() {
    if (!skeleton) skeleton = Object().FindInParents<Skeleton>();
    // The turn adds to the animated rotation instead of replacing it, and FindSlot clears the
    // cache so that it shows.
    if (Slot* slot = skeleton ? skeleton->FindSlot(bone) : nullptr) slot->turn = Object().rotation;
}

}  // namespace mg::inline engine
