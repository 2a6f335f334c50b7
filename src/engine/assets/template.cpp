/*
 * Turns template XML into live object trees. The first use of a template in a world builds its
 * prototype in two passes: BuildTree makes the objects with bare components, then ReadFields fills
 * those components in. Instantiating clones the prototype, also in two passes, first the tree and
 * then the fields, so that references can be led to their copies. The caller's preparation runs on
 * the finished copy, which is adopted into the tree last.
 */
#include "engine/assets/template.hpp"

#include <fmt/format.h>

#include <map>

#include "engine/assets/asset_files.hpp"
#include "engine/assets/blueprint.hpp"
#include "engine/reflection/parsing.hpp"
#include "engine/reflection/type_info.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

constexpr std::string_view kTemplatesFolder = "templates/";

struct Prototypes {
    std::map<std::string, std::unique_ptr<SceneObject>> byKey;
};

// Upcast turns the address of the newly made concrete type into that of its Component part, on
// which the static_cast relies. The object then owns the component.
Component& AddComponent(SceneObject& object, const TypeInfo& type) {
    return object.Attach(
        std::unique_ptr<Component>(static_cast<Component*>(type.Upcast(type.create(), typeid(Component)))));
}

// Shorthands for the anchors. They also put the pivot there, so that a position counts from the same edge.
void ApplyAnchor(SceneObject& object, std::string_view name) {
    static const std::map<std::string_view, Rect> kAnchors = {
        {"top-left", {{0, 1}, {0, 1}}},    {"top", {{.5f, 1}, {.5f, 1}}},        {"top-right", {{1, 1}, {1, 1}}},
        {"left", {{0, .5f}, {0, .5f}}},    {"center", {{.5f, .5f}, {.5f, .5f}}}, {"right", {{1, .5f}, {1, .5f}}},
        {"bottom-left", {{0, 0}, {0, 0}}}, {"bottom", {{.5f, 0}, {.5f, 0}}},     {"bottom-right", {{1, 0}, {1, 0}}},
        {"fill", {{0, 0}, {1, 1}}},        {"fill-x", {{0, .5f}, {1, .5f}}},     {"fill-y", {{.5f, 0}, {.5f, 1}}},
        {"fill-top", {{0, 1}, {1, 1}}},    {"fill-bottom", {{0, 0}, {1, 0}}},    {"fill-left", {{0, 0}, {0, 1}}},
        {"fill-right", {{1, 0}, {1, 1}}},
    };
    const auto found = kAnchors.find(name);
    if (found == kAnchors.end()) ThrowExpected("an anchor such as top-left, fill or fill-bottom", name);
    object.anchorMin = found->second.min;
    object.anchorMax = found->second.max;
    // The pivot is the middle of the anchor rectangle: "fill-bottom" spans (0, 0) to (1, 0), which
    // gives (0.5, 0).
    object.pivot = found->second.Center();
}

// Keeps the object away from its anchors along each axis on which it stretches.
void ApplyMargin(SceneObject& object, const Insets& margin) {
    const Vec2 low{margin.left, margin.bottom};
    for (const int axis : {0, 1}) {
        // Where the anchors coincide there is nothing to stretch, so size and position stay as
        // they were given.
        if (object.anchorMin[axis] == object.anchorMax[axis]) continue;
        // On a stretched axis the size is relative to the span between the anchors, hence
        // negative. With 10 on the low side, a total of 40 and a pivot of 0.5, the size becomes
        // -40 and the position 10 - 20 = -10.
        object.size[axis] = -margin.Total()[axis];
        object.position[axis] = low[axis] - margin.Total()[axis] * object.pivot[axis];
    }
}

// The element comes by value because the shorthands are removed from it as they are applied. What
// remains is read as ordinary described fields, which do not include the shorthands.
void ReadObjectAttributes(SceneObject& object, XmlElement element) {
    const auto take = [&](std::string_view name) {
        std::optional<XmlAttribute> taken;
        // Copied before the erase, since the pointer leads into the vector that the erase changes.
        if (const XmlAttribute* attribute = element.Find(name)) taken = *attribute;
        std::erase_if(element.attributes, [&](const XmlAttribute& each) { return each.name == name; });
        return taken;
    };
    const auto apply = [](const std::optional<XmlAttribute>& attribute, const auto& parser) {
        if (attribute) attribute->where.Blame(attribute->name, [&] { parser(attribute->value); });
    };
    apply(take("active"), [&](std::string_view text) { object.SetActive(ParseBool(text)); });
    apply(take("anchor"), [&](std::string_view text) { ApplyAnchor(object, text); });
    apply(take("pos"), [&](std::string_view text) { object.position = ParseVec2(text); });
    // Taken out before Read but applied after it, because ApplyMargin uses the anchors and the
    // pivot, and overwrites size and position, any of which Read may set.
    const auto margin = take("margin");
    TypeInfo::Of(typeid(SceneObject)).Read(&object, element, {});
    apply(margin, [&](std::string_view text) { ApplyMargin(object, Insets::Parse(text)); });
}

// Sets the attributes of the objects but leaves the components at their defaults. Components and
// children are added in blueprint order, which ReadFields relies on to find them again by index.
std::unique_ptr<SceneObject> BuildTree(const Blueprint& blueprint) {
    auto object = std::make_unique<SceneObject>("");
    ReadObjectAttributes(*object, blueprint.object);
    for (const XmlElement& component : blueprint.components) AddComponent(*object, ComponentType(component));
    for (const Blueprint& child : blueprint.children) object->Adopt(BuildTree(child));
    return object;
}

// A second pass, so that a reference can name what comes later in the file.
void ReadFields(const Blueprint& blueprint, SceneObject& object, SceneObject& root) {
    for (std::size_t i = 0; const XmlElement& element : blueprint.components) {
        // Read takes an untyped address, so it must be that of the complete object; dynamic_cast
        // to void* gives this even where Component is not the first base.
        ComponentType(element).Read(dynamic_cast<void*>(object.Components()[i++].get()), element, {&object, &root});
    }
    for (int i = 0; const Blueprint& child : blueprint.children) ReadFields(child, object.Child(i++), root);
}

// Serves a single Clone call, since the recorded pairs are not cleared afterwards.
class Cloner {
public:
    std::unique_ptr<SceneObject> Clone(const SceneObject& original) {
        auto copy = CopyTree(original);
        // Runs once the whole tree exists. A field may refer to an object or component that is
        // copied later than its owner, and its twin must be known by then.
        for (const auto& [type, from, to] : _copies) type->Copy(from, to, _twins);
        return copy;
    }

private:
    struct Copy {
        const TypeInfo* type;
        const void* from;
        void* to;
    };

    std::unique_ptr<SceneObject> CopyTree(const SceneObject& original) {
        auto copy = std::make_unique<SceneObject>("");
        copy->SetActive(original.Active());
        Pair(_objectType, original, *copy);
        for (const auto& owned : original.Components()) {
            const Component& component = *owned;
            // typeid on a reference yields the type of the actual component, not Component itself,
            // so the copy is made as the same concrete type.
            const TypeInfo& type = TypeInfo::Of(typeid(component));
            Pair(type, component, AddComponent(*copy, type));
        }
        for (int i = 0; i < original.ChildCount(); ++i) copy->Adopt(CopyTree(original.Child(i)));
        return copy;
    }

    // Records one original and its copy twice: by their Tracked addresses, to redirect references,
    // and by their complete addresses, to copy the fields.
    void Pair(const TypeInfo& type, const Tracked& from, Tracked& to) {
        _twins.emplace(&from, &to);
        _copies.push_back({&type, dynamic_cast<const void*>(&from), dynamic_cast<void*>(&to)});
    }

    const TypeInfo& _objectType = TypeInfo::Of(typeid(SceneObject));
    Twins _twins;
    std::vector<Copy> _copies;
};

}  // namespace

Template Template::Parse(std::string_view key) {
    Template parsed{std::string(key)};
    // The empty key passes without a look at the files and gives the empty template.
    if (parsed && !parsed.Exists()) ThrowExpected("the key of a template", key);
    return parsed;
}

std::vector<Template> Template::All() {
    std::vector<Template> all;
    for (const auto folder : {"scenes", "templates", "windows"}) {
        for (std::string_view file : ListAssets(folder)) {
            if (!file.ends_with(".xml") || file.starts_with(kStylesFolder)) continue;
            // Keys must lead back through File(): "templates/kit/button.xml" becomes "kit/button",
            // while "windows/shop.xml" keeps its folder and becomes "windows/shop".
            if (file.starts_with(kTemplatesFolder)) file.remove_prefix(kTemplatesFolder.size());
            all.emplace_back(std::string(file.substr(0, file.rfind('.'))));
        }
    }
    return all;
}

std::string Template::File() const {
    const bool ownFolder = _key.starts_with("windows/") || _key.starts_with("scenes/");
    return fmt::format("{}{}.xml", ownFolder ? "" : kTemplatesFolder, _key);
}

bool Template::Exists() const {
    return AssetExists(File());
}

const SceneObject& Template::Prototype() const {
    // A map keeps its entries in place, so this reference survives the insertion of other keys. If
    // loading throws, the entry stays null and the next call tries again.
    auto& prototype = World::Current().Local<Prototypes>().byKey[_key];
    if (!prototype) {
        const Blueprint blueprint = Blueprint::Load(*this);
        auto root = BuildTree(blueprint);
        ReadFields(blueprint, *root, *root);
        // Stored only when the fields are read, so a half-built tree is not left behind as a
        // prototype.
        prototype = std::move(root);
    }
    return *prototype;
}

SceneObject& Template::Instantiate(SceneObject* parent, const Preparation& prepare) const {
    return Clone(Prototype(), parent, prepare);
}

SceneObject& Clone(const SceneObject& original, SceneObject* parent, const Preparation& prepare) {
    auto copy = Cloner().Clone(original);
    if (prepare) prepare(*copy);
    return (parent ? *parent : World::Current().Root()).Adopt(std::move(copy));
}

}  // namespace mg::inline engine
