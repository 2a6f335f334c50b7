/*
 * Turns clip XML into curves and events, then ties the curves to fields of objects in a scene.
 * Reading leaves key values as text, since their type is known only once Bind has found the field.
 * Binding sorts the curves into numbers, which blend, and settings, which are written whole
 * through a setter or a parser. Apply then works from those two lists without looking up a path or
 * a field again, and touches an entry only while its owner's handle still holds.
 */
#include "engine/animation/clip.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_RECORD(Clip);

namespace {

// Either field="scale" keys="...", or any number of fields as attributes of their own: scale="...".
void ReadCurves(const XmlElement& element, Ease clipEase, std::vector<ClipCurve>& curves) {
    // These names are options of the curve, so an attribute so named does not start a curve:
    // scale="0: 1; 1: 2" animates scale, but ease="..." only sets the ease for keys that name
    // none. A field called 'path' can still be reached by field="path" keys="...".
    constexpr std::array<std::string_view, 4> kOptions{"path", "field", "ease", "relative"};
    const Ease ease = AttributeOr(element, "ease", clipEase);
    // The list may already hold curves of earlier elements or of an inherited clip, so the check
    // at the end looks for growth, not for emptiness.
    const std::size_t before = curves.size();
    for (const XmlAttribute& attribute : element.attributes) {
        if (std::ranges::find(kOptions, attribute.name) != kOptions.end()) continue;
        const std::string& field = attribute.name == "keys" ? element.Require("field").value : attribute.name;
        curves.push_back({.path = AttributeOr<std::string>(element, "path", ""),
                          .field = field,
                          .keys = attribute.where.Blame(field, [&] { return Keys::Parse(attribute.value, ease); }),
                          .relative = AttributeOr(element, "relative", false),
                          .where = attribute.where});
    }
    if (curves.size() == before) element.where.Fail("<Curve> needs 'keys'");
}

// The object itself and then its components, or only those of the class after the path's colon.
std::vector<Tracked*> OwnersAt(std::string_view path, const ReadContext& context) {
    // "Body" gives the object and then its components; "Body:Image" gives only the components of
    // Body whose type name is Image. The order matters, because Bind takes the first owner that
    // fits.
    const auto colon = path.find(':');
    SceneObject& object = ResolveObject(path.substr(0, colon), context);
    std::vector<Tracked*> owners;
    if (colon == path.npos) owners.push_back(&object);
    for (const auto& owned : object.Components()) {
        Component& component = *owned;
        if (colon == path.npos || TypeName(typeid(component)) == path.substr(colon + 1)) owners.push_back(&component);
    }
    return owners;
}

}  // namespace

Clip Clip::Read(const XmlElement& element, const ReadContext&) {
    AllowAttributes(element, {"name", "length", "loop", "ease", "path", "from"});
    Clip clip;
    // The whole original is copied, with its curves, events, loop and length. Children read below
    // are added to them and replace none.
    if (const auto original = AttributeOr(element, "from", ClipAsset())) clip = *original;
    if (auto file = NameInFolder(element, kFolder); !file.empty()) clip.name = std::move(file);

    for (const XmlElement& child : element.children) {
        if (child.tag == "Curve") {
            ReadCurves(child, AttributeOr(element, "ease", Ease::Linear), clip.curves);
        } else if (child.tag != "Event") {
            child.where.Fail(fmt::format("a clip holds <Curve> and <Event>, not <{}>", child.tag));
        }
    }
    // Inherited curves are counted too, and those still without a path take the one given here.
    float lastKeyTime = 0;
    for (ClipCurve& curve : clip.curves) {
        if (curve.path.empty()) curve.path = AttributeOr<std::string>(element, "path", "");
        lastKeyTime = std::max(lastKeyTime, curve.keys.Duration());
    }
    // This also reads the <Event> children passed over above. It comes last because the length
    // depends on the final key of every curve.
    clip.ReadTiming(element, lastKeyTime);
    return clip;
}

void Clip::Check(const ReadContext& context) const {
    // Binding reads the present field values but writes none, so the trial can be dropped once it
    // has shown that no curve fails.
    const ClipBinding trial(*this, context);
    for (const AnimationEvent& event : events) event.Check(context);
}

ClipBinding::ClipBinding(const Clip& clip, const ReadContext& context) {
    for (const ClipCurve& curve : clip.curves) curve.where.Blame(curve.field, [&] { Bind(curve, context); });
}

void ClipBinding::Bind(const ClipCurve& curve, const ReadContext& context) {
    const auto owners = OwnersAt(curve.path, context);
    const auto bindSwitch = [&]<class T>(void (T::*set)(bool)) {
        // The result is not needed: the call makes a key that is no boolean fail now and not
        // during playback.
        curve.keys.Flags();
        for (Tracked* owner : owners) {
            T* target = dynamic_cast<T*>(owner);
            if (!target) continue;
            // The setter's raw target is the same object as the owner, whose handle Apply tests
            // before each call.
            _settings.push_back({owner, curve.keys, [=](const std::string& text) { (target->*set)(ParseBool(text)); }});
            return true;
        }
        return false;
    };
    // Splits at the first dot, so "position.x" looks for an owner with the field 'position' and
    // passes 'x' on as the member. False means that no owner has the field, which lets the caller
    // try another name.
    const auto bindField = [&](std::string_view name) {
        const auto dot = name.find('.');
        const auto owner =
            std::ranges::find_if(owners, [&](Tracked* each) { return bool(FindField(*each, name.substr(0, dot))); });
        if (owner == owners.end()) return false;
        BindField(curve, **owner, FindField(**owner, name.substr(0, dot)),
                  dot == name.npos ? "" : name.substr(dot + 1));
        return true;
    };

    // Without a fitting owner, as when the path names a component class and the field is 'active',
    // the name is tried as an ordinary field below.
    if (curve.field == "active" && bindSwitch(&SceneObject::SetActive)) return;
    if (curve.field == "enabled" && bindSwitch(&Component::SetEnabled)) return;
    // A lone picture or label fades without needing a group.
    if (bindField(curve.field) || (curve.field == "alpha" && bindField("color.a"))) return;
    throw std::invalid_argument(fmt::format("'{}' has no such field", curve.path.empty() ? "." : curve.path));
}

void ClipBinding::BindField(const ClipCurve& curve, Tracked& owner, FieldRef field, std::string_view member) {
    auto* listener = dynamic_cast<IAnimationListener*>(&owner);
    // Several curves may drive one owner, which is still listed once and so hears of each pose
    // once.
    if (listener && std::ranges::find(_listeners, listener, &Handle<IAnimationListener>::Get) == _listeners.end()) {
        _listeners.push_back(listener);
    }

    // The order of these pointers must match that of memberNames and of the channels from Keys,
    // since all are paired by index.
    std::vector<float*> numbers;
    std::string_view memberNames;
    if (auto* number = field.As<float>()) {
        numbers = {number};
    } else if (auto* vector = field.As<Vec2>()) {
        numbers = {&vector->x, &vector->y};
        memberNames = "xy";
    } else if (auto* color = field.As<Color>()) {
        numbers = {&color->r, &color->g, &color->b, &color->a};
        memberNames = "rgba";
    }
    if (!member.empty()) {
        // The size is tested because find would also accept "xy" or "gb" as a run of letters. For
        // "color.a" the index is 3, which leaves the pointer to a alone.
        const auto index = member.size() == 1 ? memberNames.find(member) : member.npos;
        if (index == member.npos) ThrowExpected("x or y of a vector, or r, g, b or a of a colour", member);
        numbers = {numbers[index]};
    }

    if (numbers.empty()) {
        const ValueType* type = field.field->type;
        if (!type->parse) throw std::invalid_argument("this field cannot be animated");
        // Each key is parsed into a scratch value, so that bad text fails at binding and the real
        // field stays untouched.
        for (const Keys::Key& key : curve.keys.keys) type->parse(type->Make().get(), key.value, {});
        _settings.push_back(
            {&owner, curve.keys, [=](const std::string& text) { type->parse(field.address, text, {}); }});
        return;
    }
    // A single member counts as one number, so the keys of "color.a" are plain numbers and not
    // colours.
    auto channels = numbers.size() == 1   ? curve.keys.Numbers()
                    : numbers.size() == 2 ? curve.keys.Vectors()
                                          : curve.keys.Colors();
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        // A relative curve keeps the value found at binding: with 100 in the field, a key of 20
        // gives 120 however often the clip is applied.
        _numbers.push_back({&owner, numbers[i], std::move(channels[i]), curve.relative ? *numbers[i] : 0});
    }
}

// The blend starts from what the field holds now, so with 10 in the field, a target of 20 and a
// weight of 0.25 the result is 12.5. A second call would move it further, to 14.375.
void ClipBinding::Apply(float time, float weight) const {
    for (const Number& number : _numbers) {
        if (number.owner) *number.field = std::lerp(*number.field, number.base + number.curve.Evaluate(time), weight);
    }
    if (weight < 0.5f) return;
    for (const Setting& setting : _settings) {
        if (setting.owner) setting.set(setting.keys.TextAt(time));
    }
}

// Only numbers are noted; settings are not brought back by Recall. Call this before Recall, which
// would otherwise pull the fields towards 0.
void ClipBinding::Remember() {
    for (Number& number : _numbers) {
        if (number.owner) number.remembered = *number.field;
    }
}

void ClipBinding::Recall(float weight) const {
    for (const Number& number : _numbers) {
        if (number.owner) *number.field = std::lerp(*number.field, number.remembered, weight);
    }
}

void ClipBinding::NotifyListeners() const {
    // Each handle is read just before its call, so a listener that an earlier one has destroyed is
    // passed over.
    for (IAnimationListener* listener : _listeners) {
        if (listener) listener->OnAnimationApplied();
    }
}

}  // namespace mg::inline engine
