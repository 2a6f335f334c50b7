/*
 * Builds the set of animations for a figure from XML and applies them to poses. The first request
 * for a figure reads its chain of files in order, each able to replace or build on animations read
 * before it, and the result is kept in the current World. Names of bones become indices into a
 * pose while reading, with the root after all parts, so sampling needs no lookups. Sample then
 * writes curve values into a pose, and Mix blends two such poses.
 */
#include "engine/animation/rig.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>

#include "engine/animation/animation_asset.hpp"
#include "engine/animation/keys.hpp"

namespace mg::inline engine {
namespace {

constexpr std::string_view kRigsFolder = "animation/rigs/";
constexpr std::string_view kFiguresFolder = "animation/figures/";

// A map keeps its entries in place as it grows, so the references that Rig::Of returns stay valid
// when other figures are loaded.
struct LoadedRigs {
    std::map<std::string, Rig> byFigure;
};

// An attribute of <Bone>, and the run of channels that it drives.
struct Property {
    std::string_view name;
    std::vector<Curve> (Keys::*parse)() const;
    BonePose::Channel first;
    int count = 1;
};

// The channels of a property must follow each other in BonePose::Channel, and its parser must give
// a curve for each: "color" fills red, green and blue, while alpha has an attribute of its own.
constexpr Property kProperties[] = {
    {"x", &Keys::Numbers, BonePose::kX},
    {"y", &Keys::Numbers, BonePose::kY},
    {"position", &Keys::Vectors, BonePose::kX, 2},
    {"rotation", &Keys::Numbers, BonePose::kRotation},
    {"scale", &Keys::Vectors, BonePose::kScaleX, 2},
    {"scaleX", &Keys::Numbers, BonePose::kScaleX},
    {"scaleY", &Keys::Numbers, BonePose::kScaleY},
    {"color", &Keys::Colors, BonePose::kRed, 3},
    {"alpha", &Keys::Numbers, BonePose::kAlpha},
    {"visible", &Keys::Flags, BonePose::kVisible},
};

std::vector<XmlElement> FilesOf(Figure figure) {
    const std::string ownFile = fmt::format("{}{}.xml", kFiguresFolder, figure.Name());
    // A figure needs no file of its own. This empty element then takes its place and carries a
    // location for error messages.
    XmlElement own{.tag = "Rig", .where = {std::make_shared<const std::string>(ownFile), 1}};
    if (AssetExists(ownFile)) own = XmlElement::Load(ownFile);
    // An "extends" in the figure's own file wins over the rig that the figure names.
    if (!own.Find("extends") && !figure.Rig().empty()) own.Set({"extends", figure.Rig(), own.where});
    return Lineage(std::move(own), kRigsFolder);
}

// Returns the time of the last key, which counts also where the figure lacks the bone: a rig's timing is the same for
// all.
float ReadBone(const XmlElement& element, Ease ease, Figure figure, RigAnimation& animation) {
    std::vector<std::size_t> bones;
    for (const auto name : SplitList(element.Require("name").value, ' ')) {
        // The root comes after the parts in a pose: in a figure of 12 parts it is bone 12. Names
        // that the figure lacks are dropped, but their attributes are still parsed below for
        // errors and timing.
        const auto bone = name == Rig::kRootBone ? int(figure.Parts().size()) : figure.IndexOf(name);
        if (bone) bones.push_back(std::size_t(*bone));
    }

    float lastKeyTime = 0;
    for (const XmlAttribute& attribute : element.attributes) {
        if (attribute.name == "name" || attribute.name == "ease") continue;
        const auto* property = std::ranges::find(kProperties, attribute.name, &Property::name);
        if (property == std::end(kProperties)) attribute.where.Fail(fmt::format("a bone has no '{}'", attribute.name));
        const auto curves = attribute.where.Blame(
            attribute.name, [&] { return (Keys::Parse(attribute.value, ease).*property->parse)(); });
        lastKeyTime = std::max(lastKeyTime, curves.front().Duration());
        for (const std::size_t bone : bones) {
            for (int i = 0; i < property->count; ++i) {
                const auto channel = BonePose::Channel(property->first + i);
                // Keeps one curve per bone and channel, the latest. An animation made "from"
                // another thus replaces the rotation of a bone and keeps its copied x, and a
                // "scale" after a "scaleX" replaces that too.
                std::erase_if(animation.curves,
                              [&](const auto& old) { return old.bone == bone && old.channel == channel; });
                animation.curves.push_back({bone, channel, curves[std::size_t(i)]});
            }
        }
    }
    return lastKeyTime;
}

}  // namespace

Affine BonePose::Matrix(Vec2 setupOffset) const {
    return Affine::From(setupOffset + Vec2(values[kX], values[kY]), values[kRotation],
                        {values[kScaleX], values[kScaleY]});
}

// Visibility multiplies the alpha, so a hidden bone is simply fully transparent.
Color BonePose::Tint() const {
    return {values[kRed], values[kGreen], values[kBlue], values[kAlpha] * values[kVisible]};
}

void Mix(Pose& pose, const Pose& towards, float weight) {
    for (std::size_t bone = 0; bone < std::min(pose.size(), towards.size()); ++bone) {
        auto& values = pose[bone].values;
        // The goal's angle is moved to the nearest equivalent: from 350 towards 10 it becomes 370,
        // so half the way is 360 and not 180. Visibility blends like a number, which fades a bone
        // in or out.
        auto goal = towards[bone].values;
        // A bone that has spun a full turn does not unwind.
        goal[BonePose::kRotation] = values[BonePose::kRotation] +
                                    std::remainder(goal[BonePose::kRotation] - values[BonePose::kRotation], 360.f);
        for (std::size_t i = 0; i < values.size(); ++i) values[i] += (goal[i] - values[i]) * weight;
    }
}

// The pose must already have an entry for each part and the root, since indices are not checked.
void RigAnimation::Sample(float time, Pose& pose) const {
    for (const auto& [bone, channel, curve] : curves) pose[bone].values[channel] = curve.Evaluate(time);
}

const Rig& Rig::Of(Figure figure) {
    auto& rigs = World::Current().Local<LoadedRigs>().byFigure;
    const auto found = rigs.find(figure.Name());
    // The rig is stored only after it has been read completely, so a failed load leaves no entry
    // and the next call tries again.
    return (found != rigs.end() ? found : rigs.emplace(figure.Name(), Rig(figure)).first)->second;
}

Rig::Rig(Figure figure) : _parentsFirst(figure.Parts().size()) {
    for (const XmlElement& file : FilesOf(figure)) {
        AllowAttributes(file, {"extends"});
        for (const XmlElement& element : file.children) ReadAnimation(element, figure);
    }

    // Sorting by the number of ancestors puts parents first. For parts whose parents are 1, -1 and
    // 0, the depths are 1, 0 and 2 and the order is 1, 0, 2. Equal depths keep the figure's order.
    const auto depth = [parts = figure.Parts()](std::size_t part) {
        int ancestors = 0;
        for (int above = parts[part].parent; above >= 0; above = parts[std::size_t(above)].parent) ++ancestors;
        return ancestors;
    };
    std::iota(_parentsFirst.begin(), _parentsFirst.end(), 0);
    std::ranges::stable_sort(_parentsFirst, {}, depth);
}

void Rig::ReadAnimation(const XmlElement& element, Figure figure) {
    if (element.tag != "Animation") element.where.Fail(fmt::format("a rig holds <Animation>, not <{}>", element.tag));
    AllowAttributes(element, {"name", "length", "loop", "ease", "from"});
    const std::string& name = element.Require("name").value;

    RigAnimation animation;
    if (const XmlAttribute* from = element.Find("from")) {
        // Only animations read so far are found. That includes an inherited one of the same name,
        // so a file can extend what it is about to replace.
        const RigAnimation* original = Find(from->value);
        if (!original) from->where.Fail(fmt::format("no animation '{}' so far", from->value));
        animation = *original;
    }
    float lastKeyTime = 0;
    for (const XmlElement& child : element.children) {
        if (child.tag == "Bone") {
            // The bone's own ease comes first, then the animation's, then Smooth.
            const Ease ease = AttributeOr(child, "ease", AttributeOr(element, "ease", Ease::Smooth));
            lastKeyTime = std::max(lastKeyTime, ReadBone(child, ease, figure, animation));
        } else if (child.tag == "Event") {
            // One event of its own is enough to drop all the copied ones. ReadTiming reads the new
            // ones after this loop.
            animation.events.clear();
        } else {
            child.where.Fail(fmt::format("an animation holds <Bone> and <Event>, not <{}>", child.tag));
        }
    }
    animation.ReadTiming(element, lastKeyTime);

    // Replacing in place keeps names unique, so Find has one candidate. Adding may move the
    // others, which is harmless because pointers to them are handed out only after construction.
    const auto inherited = std::ranges::find(_animations, name, &RigAnimation::name);
    (inherited != _animations.end() ? *inherited : _animations.emplace_back()) = std::move(animation);
}

const RigAnimation* Rig::Find(std::string_view name) const {
    const auto found = std::ranges::find(_animations, name, &RigAnimation::name);
    return found != _animations.end() ? &*found : nullptr;
}

}  // namespace mg::inline engine
