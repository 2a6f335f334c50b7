// What clips and skeleton animations have in common: a length, events, and a play head that loses none of them.
#pragma once

#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/xml.hpp"

namespace mg::inline engine {

class Component;
class SceneObject;
struct ReadContext;

// Sums of frame times fall a hair short of the round numbers that animations are written in.
constexpr double kAnimationEpsilon = 1e-6;
constexpr double kNever = std::numeric_limits<double>::infinity();

// A moment of an animation. It calls the handlers of its name, which take nothing, one of its values or the whole
// record.
struct AnimationEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
    // The object whose components are called. Without one: the player's, or else the nearest above it that answers.
    std::string path;
    SourceLocation where;

    // An element without a time stands at the very end, which its reader knows only later: that time is infinite.
    static AnimationEvent FromXml(const XmlElement& element);

    // Throws AssetError unless somebody in the template answers.
    void Check(const ReadContext& context) const;
    // What a handler throws is logged, so that it cannot cost the events that follow.
    void Send(SceneObject& from) const;
    // To this object's components alone, if any of them cares.
    void Offer(SceneObject& receiver) const;
};

struct Motion {
    std::string name;
    float length = 0;
    bool loop = false;
    std::vector<AnimationEvent> events;  // in time order

    bool Loops() const { return loop && length > 0; }
    // Reads the name, length, loop and events. Unless given, the length reaches the last key or event.
    void ReadTiming(const XmlElement& element, float lastKeyTime);
};

// A place in a motion that counts the events behind it, so that no rounding can skip one or repeat it.
class Playhead {
public:
    Playhead() = default;
    explicit Playhead(const Motion& motion, double time = 0) : _motion(&motion) { Seek(time); }

    // Since the start, growing past the length.
    double Time() const { return _time; }
    // The moment within the motion to show.
    float PoseTime() const;
    bool Finished() const { return !_motion->Loops() && _time + kAnimationEpsilon >= _motion->length; }

    // Jumps without events; those at the new time are still to come.
    void Seek(double time);
    // Moves towards the time but stops on the first event on the way, and returns it. Null once there.
    const AnimationEvent* AdvanceTo(double time);

private:
    const Motion* _motion = nullptr;
    double _time = 0;
    std::size_t _eventsPassed = 0;
};

// Whether the component's object is destroyed or about to be, after which its animations raise nothing more.
bool IsDeparting(const Component& component);

}  // namespace mg::inline engine
