/*
 * Builds a tree of tracks, clips and markers from XML and checks it against the object of a
 * player. Timeline::Read loads one root track, whose Load turns child elements into items by their
 * registered types and so recurses into nested tracks. Only the loaded tree gives the default
 * duration, so markers are placed after that. Check is a separate walk, since it needs an object
 * to resolve paths from.
 */
#include "engine/animation/timeline/timeline.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_RECORD(Timeline);
MG_RECORD(TimelineClip, name, start, length);
MG_RECORD(Marker, time, retroactive, emitOnce);
MG_RECORD(Track, name, path, muted);

namespace {

// Whether the element is a kind of T, and so now in the list.
template <class T>
bool LoadInto(std::vector<std::unique_ptr<T>>& list, const XmlElement& element) {
    const TypeInfo* type = TypeInfo::Find(element.tag, typeid(T));
    if (!type || !type->create) return false;
    T& item = *list.emplace_back(static_cast<T*>(type->Upcast(type->create(), typeid(T))));
    item.where = element.where;
    item.Load(element);
    return true;
}

void CheckTrack(const Track& track, const ReadContext& player) {
    // Children are checked with `player` again, not with `own`: a nested track's path starts at
    // the player's object, not at its parent's.
    const ReadContext own{
        &track.where.Blame("path", [&]() -> SceneObject& { return ResolveObject(track.path, player); }), player.root};
    track.where.Blame(TypeName(typeid(track)), [&] { track.CheckTarget(own); });
    for (const auto& clip : track.clips) clip->where.Blame("clip", [&] { clip->Check(track, own); });
    for (const auto& marker : track.markers) marker->where.Blame("marker", [&] { marker->Check(track, own); });
    for (const auto& child : track.tracks) CheckTrack(*child, player);
}

// A marker without a time stands at the very end.
void PlaceMarkers(Track& track, double duration) {
    for (const auto& marker : track.markers) {
        // Playback never goes past the duration, so a marker that is late by no more than the
        // epsilon is pulled back onto it below.
        if (std::isinf(marker->time)) marker->time = duration;
        if (marker->time < 0 || marker->time > duration + kAnimationEpsilon)
            marker->where.Fail("this lies outside the timeline");
        marker->time = std::min(marker->time, duration);
    }
    for (const auto& child : track.tracks) PlaceMarkers(*child, duration);
}

}  // namespace

void TimelineItem::Load(const XmlElement& element) {
    // The cast to void* gives the address of the most derived object, the one that typeid(*this)
    // describes.
    TypeInfo::Of(typeid(*this)).Read(dynamic_cast<void*>(this), element, {});
}

void Marker::Deliver(TimelinePlayer& player, const Track& track) const {
    // Collected before the first call, because OnMarker may change the object's components while
    // the loop would still be walking them.
    std::vector<Handle<IMarkerReceiver>> receivers;
    for (const auto& component : player.Object().Components()) {
        if (auto* receiver = dynamic_cast<IMarkerReceiver*>(component.get())) receivers.push_back(receiver);
    }
    for (IMarkerReceiver* receiver : receivers) {
        if (receiver) receiver->OnMarker(player, track, *this);
    }
}

void Track::Load(const XmlElement& element) {
    XmlElement fields = element;
    // Children that become items leave the copy, so that only the rest is read as fields.
    std::erase_if(fields.children, [&](const XmlElement& child) {
        return LoadInto(tracks, child) || LoadInto(markers, child) || LoadInto(clips, child);
    });
    TimelineItem::Load(fields);
    for (const auto& clip : clips) {
        if (!Accepts(*clip)) clip->where.Fail(fmt::format("<{}> cannot hold this kind of clip", element.tag));
    }
}

double Track::End() const {
    double end = 0;
    for (const auto& clip : clips) end = std::max(end, clip->End());
    // An unplaced marker must not stretch the timeline: with a clip from 1 to 3 the end is 3, and
    // PlaceMarkers then puts the marker at 3.
    for (const auto& marker : markers) end = std::max(end, std::isinf(marker->time) ? 0 : marker->time);
    for (const auto& child : tracks) end = std::max(end, child->End());
    return end;
}

Timeline Timeline::Read(const XmlElement& element, const ReadContext&) {
    AllowAttributes(element, {"name", "duration"});
    Timeline timeline{.name = AttributeOr(element, "name", NameInFolder(element, kFolder)),
                      .root = std::make_unique<Track>()};
    timeline.root->where = element.where;
    // The root gets no attributes, as name and duration belong to the timeline itself.
    timeline.root->Load({.tag = element.tag, .children = element.children, .where = element.where});
    timeline.duration = AttributeOr(element, "duration", timeline.root->End());
    if (timeline.duration < 0) element.where.Fail("a duration cannot be negative");
    PlaceMarkers(*timeline.root, timeline.duration);
    return timeline;
}

void Timeline::Check(const ReadContext& context) const {
    CheckTrack(*root, context);
}

}  // namespace mg::inline engine
