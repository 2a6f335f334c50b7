// The tracks that every timeline can use. Only timelines name them, so they have no header.

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/animation/clip.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::inline engine {
namespace {

SceneObject& TargetOf(const Track& track, const TimelinePlayer& player) {
    SceneObject* bound = player.Binding(track);
    return bound ? *bound : player.Object();
}

// Moves the attributes with these names into an element of their own.
XmlElement Take(XmlElement& element, std::initializer_list<std::string_view> names) {
    XmlElement taken{.tag = element.tag, .where = element.where};
    std::erase_if(element.attributes, [&](const XmlAttribute& attribute) {
        const bool wanted = std::ranges::find(names, attribute.name) != names.end();
        if (wanted) taken.attributes.push_back(attribute);
        return wanted;
    });
    return taken;
}

// Calls a handler, as the event of a clip does.
struct Signal : Marker {
    AnimationEvent event;

    void Load(const XmlElement& element) override {
        XmlElement call = element;
        Marker::Load(Take(call, {"retroactive", "emitOnce"}));
        event = AnimationEvent::FromXml(call);
        time = AttributeOr(call, "time", kNever);
    }
    void Check(const Track&, const ReadContext& context) const override { event.Check(context); }
    void Deliver(TimelinePlayer& player, const Track& track) const override { event.Send(TargetOf(track, player)); }
};

struct SignalTrack : Track {};

// A track that does one thing from its start, for its length or for good.
struct SpanTrack : Track {
    double start = 0;
    double length = kNever;

    double End() const override { return std::max(Track::End(), std::isinf(length) ? start : start + length); }
    bool Begun(double time) const { return time + kAnimationEpsilon >= start; }
    bool Covers(double time) const { return Begun(time) && time + kAnimationEpsilon < start + length; }
};

// Shows the pose of a clip: the first before its start, the last after its end.
struct AnimationTrack : SpanTrack {
    ClipAsset clip;

    void Load(const XmlElement& element) override {
        XmlElement own = element;
        XmlElement source = Take(own, {"loop", "ease"});
        if (const XmlElement named = Take(own, {"clip"}); !named.attributes.empty()) {
            source.Set({"from", named.attributes.front().value, named.where});
        }
        source.children = std::exchange(own.children, {});
        SpanTrack::Load(own);
        clip = ClipAsset::Read(source, {});
        if (!clip->Loops()) length = std::min<double>(length, clip->length);

        // As signals, the clip's events keep their order with the rest of the timeline.
        for (const AnimationEvent& event : clip->events) {
            auto signal = std::make_unique<Signal>();
            signal->event = event;
            signal->time = start + event.time;
            signal->where = event.where;
            markers.push_back(std::move(signal));
        }
    }
    void CheckTarget(const ReadContext& context) const override { clip->Check(context); }

    class Mixer : public TrackMixer {
    public:
        Mixer(const AnimationTrack& track, SceneObject& target) : _track(track), _binding(*track.clip, {&target}) {}

        void Rewind(const TimelineFrame& frame) override {
            _shown.reset();
            if (!_track.Begun(frame.time)) Show(0);
        }
        void Process(const TimelineFrame& frame) override {
            if (!_track.Begun(frame.time)) return;
            const float time = Playhead(*_track.clip, std::min(frame.time - _track.start, _track.length)).PoseTime();
            if (std::exchange(_shown, time) != time) Show(time);
        }

    private:
        void Show(float time) const {
            _binding.Apply(time);
            _binding.NotifyListeners();
        }

        const AnimationTrack& _track;
        ClipBinding _binding;
        std::optional<float> _shown;
    };

    std::unique_ptr<TrackMixer> CreateMixer(TimelinePlayer& player) const override {
        return std::make_unique<Mixer>(*this, TargetOf(*this, player));
    }
};

// Keeps its object active for its span, and inactive around it.
struct ActivationTrack : SpanTrack {
    void CheckTarget(const ReadContext&) const override {
        if (path.empty()) throw std::invalid_argument("needs a 'path'");
    }

    class Mixer : public TrackMixer {
    public:
        Mixer(const SpanTrack& track, SceneObject& target) : _track(track), _target(&target) {}

        void Rewind(const TimelineFrame&) override { _active.reset(); }
        // Off before on, so that several tracks can take turns with one object, and what they show can be played at
        // once.
        void Prepare(const TimelineFrame& frame) override {
            if (!_track.Covers(frame.time)) Switch(false);
        }
        void Process(const TimelineFrame& frame) override {
            if (_track.Covers(frame.time)) Switch(true);
        }

    private:
        void Switch(bool active) {
            if (std::exchange(_active, active) != active && _target) _target->SetActive(active);
        }

        const SpanTrack& _track;
        Handle<SceneObject> _target;
        std::optional<bool> _active;
    };

    std::unique_ptr<TrackMixer> CreateMixer(TimelinePlayer& player) const override {
        return std::make_unique<Mixer>(*this, TargetOf(*this, player));
    }
};

// Starts a component when playback reaches the track, and stops it after the track's length or with the player.
template <class Target>
struct CueTrack : SpanTrack {
    virtual void Begin(Target& target) const = 0;
    virtual void Finish(Target& target) const = 0;

    void CheckTarget(const ReadContext& context) const override {
        if (!context.object->Find<Target>()) {
            throw std::invalid_argument(fmt::format("'{}' has no {}", path, TypeName(typeid(Target))));
        }
    }

    class Mixer : public TrackMixer {
    public:
        Mixer(const CueTrack& track, Target& target) : _track(track), _target(&target) {}

        void Rewind(const TimelineFrame& frame) override {
            if (frame.previousTime > _track.start + kAnimationEpsilon) return;
            Abort();
            _armed = true;
        }
        void Process(const TimelineFrame& frame) override {
            if (frame.step > 0 && _track.Begun(frame.time) && std::exchange(_armed, false)) {
                // What a jump has skipped stays silent, unless it would still be running.
                const bool skipped = frame.previousTime > _track.start + kAnimationEpsilon;
                _running = _target && (!skipped || (std::isfinite(_track.length) && _track.Covers(frame.time)));
                if (_running) _track.Begin(*_target);
            }
            if (!_track.Covers(frame.time)) Abort();
        }
        void Abort() override {
            if (std::exchange(_running, false) && _target) _track.Finish(*_target);
        }

    private:
        const CueTrack& _track;
        Handle<Target> _target;
        bool _armed = true;
        bool _running = false;
    };

    std::unique_ptr<TrackMixer> CreateMixer(TimelinePlayer& player) const override {
        return std::make_unique<Mixer>(*this, TargetOf(*this, player).template Get<Target>());
    }
};

struct AudioTrack : CueTrack<AudioSource> {
    void Begin(AudioSource& source) const override { source.Play(); }
    void Finish(AudioSource& source) const override { source.Stop(); }
};

struct ParticleTrack : CueTrack<ParticleSystem> {
    void Begin(ParticleSystem& particles) const override { particles.Play(); }
    void Finish(ParticleSystem& particles) const override { particles.Stop(); }
};

// The nested player keeps its own time, so it can wait or loop while the outer one goes on.
struct TimelineTrack : CueTrack<TimelinePlayer> {
    void Begin(TimelinePlayer& nested) const override { nested.Restart(); }
    void Finish(TimelinePlayer& nested) const override { nested.Stop(); }
};

// The animation goes on until something replaces it.
struct SkeletonTrack : CueTrack<Skeleton> {
    std::string animation;

    void Begin(Skeleton& skeleton) const override { skeleton.Play(animation); }
    void Finish(Skeleton&) const override {}
};

}  // namespace

MG_SUBRECORD(Signal, Marker);
MG_SUBRECORD(SignalTrack, Track);
MG_SUBRECORD(AnimationTrack, Track, start, length);
MG_SUBRECORD(ActivationTrack, Track, start, length);
MG_SUBRECORD(AudioTrack, Track, start, length);
MG_SUBRECORD(ParticleTrack, Track, start, length);
MG_SUBRECORD(TimelineTrack, Track, start, length);
MG_SUBRECORD(SkeletonTrack, Track, start, length, animation);

}  // namespace mg::inline engine
