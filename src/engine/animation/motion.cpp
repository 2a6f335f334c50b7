/*
 * Reads a motion's timing and events, finds the handlers that an event names, and moves a playhead
 * from one event to the next. ReadTiming leaves the events sorted and within the length, and both
 * Seek and AdvanceTo depend on that. The playhead only reports an event that is due; its caller
 * sends it, which looks up the handlers afresh and calls them with a copy.
 */
#include "engine/animation/motion.hpp"

#include <algorithm>
#include <cmath>

#include "engine/device/log.hpp"
#include "engine/reflection/parsing.hpp"
#include "engine/reflection/references.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
namespace {

// The list is complete before the first call, and a handler may destroy the owner of a later one,
// hence a handle.
struct Receiver {
    Handle<Tracked> owner;
    HandlerRef handler;
};

// Handlers get a copy, since one of them may take its argument by reference.
struct Payload : AnimationEvent {
    // A handler that takes a bool gets this: int="1" means true, and an event without an int gives
    // false.
    bool flag = intValue != 0;
};

// Null for a type that an event does not carry.
void* ArgumentOf(Payload& event, const std::type_info& type) {
    if (type == typeid(bool)) return &event.flag;
    if (type == typeid(int)) return &event.intValue;
    if (type == typeid(float)) return &event.floatValue;
    if (type == typeid(std::string)) return &event.stringValue;
    // The cast yields the address of the AnimationEvent part, as the handler will read the untyped
    // pointer as that type.
    return type == typeid(AnimationEvent) ? static_cast<AnimationEvent*>(&event) : nullptr;
}

// Collects every fitting handler, those of the components before that of the object. One with two
// parameters, or with a type that an event does not carry, is passed over as if it were absent.
std::vector<Receiver> ReceiversOn(SceneObject& object, Payload& event) {
    std::vector<Receiver> receivers;
    const auto consider = [&](Tracked& candidate) {
        const HandlerRef found = FindHandler(candidate, event.name);
        if (!found) return;
        const auto& parameters = found.handler->parameters;
        if (parameters.empty() || (parameters.size() == 1 && ArgumentOf(event, *parameters.front()))) {
            receivers.push_back({&candidate, found});
        }
    };
    for (const auto& component : object.Components()) consider(*component);
    consider(object);
    return receivers;
}

// Without a path, the search climbs from the starting object through its parents and at last tries
// the context's root. It ends at the first object with a fitting handler, so those further out are
// not called. With a path, only the named object is asked.
std::vector<Receiver> RequireReceivers(Payload& event, const ReadContext& context) {
    SceneObject* object = event.where.Blame(event.name, [&] { return &ResolveObject(event.path, context); });
    while (object) {
        if (auto receivers = ReceiversOn(*object, event); !receivers.empty()) return receivers;
        if (!event.path.empty() || object == context.root) break;
        object = object->Parent() ? object->Parent() : context.root;
    }
    event.where.Fail(fmt::format("no handler '{}' that an animation can call", event.name));
}

// Each call is guarded by itself, so one failing handler does not keep the rest from running. All
// of them share the one copy of the event.
void Call(const std::vector<Receiver>& receivers, Payload& event) {
    for (const auto& [owner, found] : receivers) {
        const auto& parameters = found.handler->parameters;
        const std::array arguments{parameters.empty() ? nullptr : ArgumentOf(event, *parameters.front())};
        if (owner) Guarded([&] { found.Call(arguments); });
    }
}

}  // namespace

AnimationEvent AnimationEvent::FromXml(const XmlElement& element) {
    // An event without a time starts as infinite, which ReadTiming later replaces by the end of
    // the motion.
    AnimationEvent event{.name = element.Require("name").value, .time = float(kNever), .where = element.where};
    for (const XmlAttribute& attribute : element.attributes) {
        attribute.where.Blame(attribute.name, [&] {
            if (attribute.name == "time") {
                event.time = ParseNumber<float>(attribute.value);
            } else if (attribute.name == "int") {
                event.intValue = ParseNumber<int>(attribute.value);
            } else if (attribute.name == "float") {
                event.floatValue = ParseNumber<float>(attribute.value);
            } else if (attribute.name == "string") {
                event.stringValue = attribute.value;
            } else if (attribute.name == "path") {
                event.path = attribute.value;
            } else if (attribute.name != "name") {
                ThrowExpected("time, name, path, int, float or string", attribute.name);
            }
        });
    }
    return event;
}

void AnimationEvent::Check(const ReadContext& context) const {
    // The same search as in Send, made for its error alone; nothing is called.
    Payload copy{*this};
    RequireReceivers(copy, context);
}

void AnimationEvent::Send(SceneObject& from) const {
    Payload copy{*this};
    Guarded([&] { Call(RequireReceivers(copy, {&from}), copy); });
}

// Asks this object only, ignoring the event's path and its parents, and having no handler is no
// error here.
void AnimationEvent::Offer(SceneObject& receiver) const {
    Payload copy{*this};
    Call(ReceiversOn(receiver, copy), copy);
}

void Motion::ReadTiming(const XmlElement& element, float lastKeyTime) {
    if (const XmlAttribute* given = element.Find("name")) name = given->value;
    if (const XmlAttribute* given = element.Find("loop")) {
        loop = given->where.Blame("loop", [&] { return ParseBool(given->value); });
    }
    for (const XmlElement& child : element.children) {
        if (child.tag == "Event") events.push_back(AnimationEvent::FromXml(child));
    }

    // Keys to 0.5 and an event at 0.8 give a length of 0.8, unless an inherited length is greater.
    // A length written in the element replaces this result and may cut off keys, but an event
    // beyond it is an error: 0.6 would fail here.
    length = std::max(length, lastKeyTime);
    for (const AnimationEvent& event : events) {
        if (std::isfinite(event.time)) length = std::max(length, event.time);
    }
    if (const XmlAttribute* given = element.Find("length")) {
        length = given->where.Blame("length", [&] { return ParseNumber<float>(given->value); });
        if (length < 0) given->where.Fail("a length cannot be negative");
    }

    // Events without a time can be placed only now that the length is final.
    for (AnimationEvent& event : events) {
        if (std::isinf(event.time)) event.time = length;
        if (event.time < 0 || event.time > length) event.where.Fail(fmt::format("this event lies outside '{}'", name));
    }
    // A stable sort keeps events of the same moment in the order in which they were written.
    std::ranges::stable_sort(events, {}, &AnimationEvent::time);
}

float Playhead::PoseTime() const {
    if (Finished()) return _motion->length;
    return float(_motion->Loops() ? std::fmod(_time, _motion->length) : _time);
}

// Recounts the events passed, over all loops. With a length of 2 and events at 0.5 and 1, time 5
// is two loops and 1 over, so the count is 2 * 2 + 1 = 5. The epsilon keeps an event at the very
// time sought ahead of the playhead, so one at 0 is still raised after a rewind.
void Playhead::Seek(double time) {
    _time = std::max(time, 0.0);
    const double loops = _motion->Loops() ? std::floor(_time / _motion->length) : 0;
    const double withinLoop = _time - loops * _motion->length - kAnimationEpsilon;
    const auto& events = _motion->events;
    const auto next = std::ranges::lower_bound(events, withinLoop, {}, &AnimationEvent::time);
    _eventsPassed = std::size_t(loops) * events.size() + std::size_t(next - events.begin());
}

// Stops at the next due event and returns it, so the caller repeats the call with the same time
// until it gets null. With a length of 2, events at 0.5 and 1.5 and 3 of them passed, the next is
// the second event of the second loop, due at 1 * 2 + 1.5 = 3.5.
const AnimationEvent* Playhead::AdvanceTo(double time) {
    const auto& events = _motion->events;
    if (_eventsPassed < events.size() || (_motion->Loops() && !events.empty())) {
        const AnimationEvent& next = events[_eventsPassed % events.size()];
        const double due = double(_eventsPassed / events.size()) * _motion->length + next.time;
        if (due <= time + kAnimationEpsilon) {
            // The due time may lie slightly behind after a seek, and the playhead must not step
            // back.
            _time = std::max(_time, due);
            ++_eventsPassed;
            return &next;
        }
    }
    // An earlier time leaves the playhead where it is; only Seek moves it back.
    _time = std::max(_time, time);
    return nullptr;
}

// A doomed parent counts as well, since the component's object hangs below it. Alive is asked
// before the object is used.
bool IsDeparting(const Component& component) {
    if (!component.Alive()) return true;
    for (const SceneObject* object = &component.Object(); object; object = object->Parent()) {
        if (object->Doomed()) return true;
    }
    return false;
}

}  // namespace mg::inline engine
