// A scripted sequence: tracks with clips and markers, shared by all who play it (docs/animation.md).
//
// New kinds of track, clip and marker derive from these and are described with MG_SUBRECORD.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animation/animation_asset.hpp"
#include "engine/animation/motion.hpp"

namespace mg::inline engine {

class TimelinePlayer;
struct Track;

// One evaluation. Its values stay as they are whatever is done to the player meanwhile.
struct TimelineFrame {
    double previousTime = 0;
    double time = 0;
    double step = 0;  // 0 when evaluated by hand or at speed 0
    bool first = false;
};

// Whatever is written as one element of a timeline.
struct TimelineItem {
    virtual ~TimelineItem() = default;

    SourceLocation where;

    // Sets the described fields.
    virtual void Load(const XmlElement& element);
};

// A span of a track, active from its start up to but excluding its end.
struct TimelineClip : TimelineItem {
    std::string name;
    double start = 0;
    double length = 1;

    double End() const { return start + length; }
    // Gets the track's object in a template that is being loaded. Throws std::invalid_argument.
    virtual void Check(const Track&, const ReadContext&) const {}
};

// A point of a track, delivered when playback passes it.
struct Marker : TimelineItem {
    double time = 0;
    bool retroactive = false;  // also if playback started after it, or jumped over it
    bool emitOnce = false;     // not again after looping or going back

    // To every IMarkerReceiver on the player's object.
    virtual void Deliver(TimelinePlayer& player, const Track& track) const;
    virtual void Check(const Track&, const ReadContext&) const {}
};

class IMarkerReceiver {
public:
    virtual void OnMarker(TimelinePlayer& player, const Track& track, const Marker& marker) = 0;

protected:
    ~IMarkerReceiver() = default;
};

// A track at work in one player. Each frame runs one step for all mixers before the next, in the order declared here.
class TrackMixer {
public:
    virtual ~TrackMixer() = default;

    // In the first frame and after going back, last track first: shows how things look before the track begins.
    virtual void Rewind(const TimelineFrame&) {}
    virtual void Prepare(const TimelineFrame&) {}
    // By the clip's place in the track. Stopping the player leaves every active clip, with a step of 0.
    virtual void OnClipLeave(std::size_t, const TimelineFrame&) {}
    virtual void OnClipEnter(std::size_t, const TimelineFrame&) {}
    virtual void Process(const TimelineFrame&) {}
    // The player was stopped before its end.
    virtual void Abort() {}

    bool IsClipActive(std::size_t index) const { return _activeClips[index]; }

private:
    friend class TimelinePlayer;

    std::vector<bool> _activeClips;
};

// A plain track groups other tracks and holds markers.
struct Track : TimelineItem {
    std::string name;
    std::string path;    // the object that it is bound to, from the player's
    bool muted = false;  // as authored; the player knows what holds now
    std::vector<std::unique_ptr<TimelineClip>> clips;
    std::vector<std::unique_ptr<Marker>> markers;
    std::vector<std::unique_ptr<Track>> tracks;

    void Load(const XmlElement& element) override;
    virtual double End() const;
    // The context's object is the track's own, or the player's if it has no path.
    virtual void CheckTarget(const ReadContext&) const {}
    virtual bool Accepts(const TimelineClip&) const { return false; }
    // Null if the track does nothing from frame to frame.
    virtual std::unique_ptr<TrackMixer> CreateMixer(TimelinePlayer&) const { return nullptr; }
};

struct Timeline {
    static constexpr std::string_view kFolder = "animation/timelines/";

    std::string name;
    double duration = 0;  // unless given, up to the end of the last track
    std::unique_ptr<Track> root;

    static Timeline Read(const XmlElement& element, const ReadContext&);
    // Throws AssetError unless every track finds what it drives from a player on this object.
    void Check(const ReadContext& context) const;
};

using TimelineAsset = DataAsset<Timeline>;

}  // namespace mg::inline engine
