/*
 * Expands a template file into a tree of Blueprints. ExpandFile takes a copy of the parsed file,
 * fills in its parameters and passes the root to ExpandObject, which makes the bare object and
 * lets Apply add children, components and attributes. Children lead back to ExpandObject, and a
 * Use leads back to ExpandFile before its own content is applied on top of the result. Parsed
 * files and styles come from Sources, which is kept in the World and shared by successive loads.
 */
#include "engine/assets/blueprint.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/assets/asset_files.hpp"
#include "engine/assets/template.hpp"
#include "engine/reflection/parsing.hpp"
#include "engine/reflection/type_info.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

// Any other character ends a name, so "$a_b" is the parameter "a" followed by "_b".
constexpr std::string_view kNameLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

// Parsed files and named styles, kept for the run because the kit is included over and over.
class Sources {
public:
    Sources() {
        for (const std::string& file : ListAssets(kStylesFolder)) {
            for (XmlElement& style : XmlElement::Load(file).children) {
                const XmlAttribute name = style.Require("name");
                // The name is that of the style; left in, it would rename the objects that use it.
                std::erase_if(style.attributes, [](const XmlAttribute& each) { return each.name == "name"; });
                // Styled resolves the style's own styles now, so a style can build only on those
                // read before it. Files are read in sorted order.
                if (!_styles.emplace(name.value, Styled(style)).second) name.where.Fail("this style exists already");
            }
        }
    }

    const XmlElement& File(const std::string& file) {
        const auto found = _files.find(file);
        // The right side runs first, so a file that fails to load leaves no entry. References into
        // the map stay valid as it grows.
        return found != _files.end() ? found->second : _files[file] = XmlElement::Load(file);
    }

    // The element's attributes on top of those of its styles.
    std::vector<XmlAttribute> Styled(const XmlElement& element) const {
        const XmlAttribute* styles = element.Find("style");
        if (!styles) return element.attributes;
        XmlElement merged;
        // Later styles override earlier ones. The attributes take the location of the style
        // attribute, so that an error points at the element that uses the style.
        for (const auto name : SplitList(styles->value, ' ')) {
            const auto style = _styles.find(name);
            if (style == _styles.end()) styles->where.Fail(fmt::format("no style '{}'", name));
            for (const XmlAttribute& attribute : style->second)
                merged.Set({attribute.name, attribute.value, styles->where});
        }
        for (const XmlAttribute& attribute : element.attributes) {
            // The element's own attributes come last and win. The style attribute itself, known by
            // its address, is left out of the result.
            if (&attribute != styles) merged.Set(attribute);
        }
        return merged.attributes;
    }

private:
    std::map<std::string, XmlElement> _files;
    std::map<std::string, std::vector<XmlAttribute>, std::less<>> _styles;
};

bool IsObjectAttribute(std::string_view name) {
    // These go to the object even if one of its components has a field of the same name.
    return name == "active" || name == "anchor" || name == "pos" || name == "margin" ||
           TypeInfo::Of(typeid(SceneObject)).FindField(nullptr, name);
}

// A small first letter marks a field, unless the name is that of a component (a few have such names).
bool IsFieldElement(const XmlElement& element) {
    if (element.tag.front() < 'a' || element.tag.front() > 'z') return false;
    const TypeInfo* component = TypeInfo::Find(element.tag, typeid(Component));
    return !component || !component->create;
}

bool IsObjectElement(const XmlElement& element) {
    // A name turns a component's tag into shorthand for an object: <Label name="title"> is an
    // object with a Label, while <Label> without a name is a component of the object around it.
    return element.tag == "Object" || element.tag == "Use" || element.Find("name");
}

// Fills in $name and ${name}. An attribute that is nothing but an empty parameter is left out.
void Substitute(XmlElement& element, const XmlElement& parameters) {
    std::erase_if(element.attributes, [&](XmlAttribute& attribute) {
        std::string& value = attribute.value;
        bool substituted = false;
        for (auto at = value.find('$'); at != value.npos; at = value.find('$', at)) {
            const bool braced = value.compare(at + 1, 1, "{") == 0;
            const auto start = at + 1 + braced;
            // A name that runs to the end of the value gives npos, which is cut to the size.
            const auto end = std::min(value.find_first_not_of(kNameLetters, start), value.size());
            const std::string name = value.substr(start, end - start);
            const XmlAttribute* parameter = parameters.Find(name);
            if (!parameter) attribute.where.Fail(fmt::format("no parameter '{}'", name));
            // The whole value comes from the parameter, so errors should point to where that was
            // given.
            if (at == 0 && end + braced >= value.size()) attribute.where = parameter->where;
            // In "${a}x" this replaces four characters, from the dollar sign to the closing brace.
            value.replace(at, end + braced - at, parameter->value);
            // Moves past the inserted text, so a dollar sign inside a parameter's value is not
            // expanded again.
            at += parameter->value.size();
            substituted = true;
        }
        // An attribute that was written empty stays; one emptied by its parameter goes, as if it
        // had not been written.
        return substituted && value.empty();
    });
    // A tag cannot hold a parameter, so <Component class="$kind"> stands for it.
    if (element.tag == "Component" && element.Find("class")) {
        element.tag = element.Require("class").value;
        // Left in, the class would be taken for a field of the component.
        std::erase_if(element.attributes, [](const XmlAttribute& each) { return each.name == "class"; });
        if (element.tag.empty()) element.where.Fail("a component needs a class");
    }
    for (XmlElement& child : element.children) Substitute(child, parameters);
}

Blueprint* FindNamed(Blueprint& top, std::string_view name) {
    // Goes down level by level, so the match nearest to the top wins. The top itself is not
    // compared.
    for (std::vector<Blueprint*> level{&top}; !level.empty();) {
        for (Blueprint* parent : std::exchange(level, {})) {
            for (Blueprint& child : parent->children) {
                const XmlAttribute* childName = child.object.Find("name");
                if (childName && childName->value == name) return &child;
                level.push_back(&child);
            }
        }
    }
    return nullptr;
}

Blueprint* FindSlot(Blueprint& blueprint) {
    // An outer slot is found before one further down, which is why AddChild closes the outer one
    // when a slot opens inside a child.
    if (blueprint.slot) return &blueprint;
    for (Blueprint& child : blueprint.children) {
        if (Blueprint* found = FindSlot(child)) return found;
    }
    return nullptr;
}

class Expander {
public:
    // Takes the parameters that the file declares out of the including element.
    Blueprint ExpandFile(const Template& source, XmlElement& use) {
        const std::string file = source.File();
        // The list holds the files being expanded right now, so a file may be used many times but
        // not inside itself.
        if (std::ranges::find(_including, file) != _including.end()) use.where.Fail(file + " includes itself");
        // A copy, because the expansion changes the tree and the parsed file is used again.
        XmlElement root = _sources.File(file);

        XmlElement parameters;
        if (const auto declared = std::ranges::find(root.children, "Params", &XmlElement::tag);
            declared != root.children.end()) {
            parameters = std::move(*declared);
            root.children.erase(declared);
        }
        // Declared parameters replace their defaults and leave the Use element; the rest is
        // applied to the expanded object. If the file declares "label" but not "pos", a given
        // label fills $label and a given pos places the object.
        std::erase_if(use.attributes, [&](const XmlAttribute& given) {
            const bool isParameter = parameters.Find(given.name);
            if (isParameter) parameters.Set(given);
            return isParameter;
        });
        // Comes before the expansion, so parameters can also choose styles, component classes and
        // the templates of inner Use elements.
        Substitute(root, parameters);
        // An object without a name is called after its file, without folder and extension. A name
        // on the Use element can still replace it.
        if (!root.Find("name")) root.Set({"name", std::filesystem::path(file).stem(), root.where});

        _including.push_back(file);
        Blueprint blueprint = ExpandObject(std::move(root));
        _including.pop_back();
        return blueprint;
    }

private:
    Blueprint ExpandObject(XmlElement element) {
        Blueprint blueprint{.object = {.where = element.where}};
        if (element.tag == "Use") {
            const XmlAttribute key = element.Require("template");
            std::erase_if(element.attributes, [](const XmlAttribute& each) { return each.name == "template"; });
            const Template source(key.value);
            if (!source.Exists()) key.where.Fail(fmt::format("no template '{}'", key.value));
            blueprint = ExpandFile(source, element);
        } else if (element.tag != "Object") {
            // Called for its check: an unknown tag fails here, at the element's own location.
            ComponentType(element);
            // Starts without attributes. Apply then sends them to the object or to this component,
            // depending on the name.
            blueprint.components.push_back({.tag = element.tag, .where = element.where});
        }
        Apply(element, blueprint, element.tag == "Use");
        return blueprint;
    }

    // When amending an included object, a component that it has already is changed instead of added.
    void Apply(XmlElement& element, Blueprint& blueprint, bool amending) {
        // Slots of included templates are used up here; one of this file's own stays open for whoever includes it.
        bool ownSlot = false;
        for (XmlElement& child : element.children) {
            // Field elements wait for the last loop, since the component that owns the field may
            // come later in the list.
            if (IsFieldElement(child)) continue;
            if (child.tag == "Edit") {
                Edit(child, blueprint);
            } else if (child.tag == "Slot") {
                Blueprint& host = Host(blueprint, amending);
                // Records how many children stand before the slot. In a plain object with A, Slot
                // and B it is 1, so an including template's objects go between A and B.
                host.slot = host.slot.value_or(host.children.size());
                ownSlot = true;
            } else if (IsObjectElement(child)) {
                AddChild(Host(blueprint, amending), std::move(child), amending && !ownSlot);
                // The child was moved from, but the last loop looks at its tag again. "Object" is
                // no field element and has a first letter to test.
                child = {.tag = "Object"};
            } else {
                AddComponent(blueprint, child, amending);
            }
        }
        // Runs after the components are in place, because Owner searches them. Styled returns a
        // copy, so its attributes can be moved.
        for (XmlAttribute& attribute : _sources.Styled(element)) {
            XmlElement& owner = IsObjectAttribute(attribute.name) ? blueprint.object
                                                                  : Owner(blueprint, attribute.name, attribute.where);
            owner.Set(std::move(attribute));
        }
        for (XmlElement& child : element.children) {
            if (IsFieldElement(child)) Owner(blueprint, child.tag, child.where).children.push_back(child);
        }
    }

    static Blueprint& Host(Blueprint& blueprint, bool amending) {
        // Content for an included template goes into its open slot, or to the object itself if it
        // has none.
        Blueprint* slot = amending ? FindSlot(blueprint) : nullptr;
        return slot ? *slot : blueprint;
    }

    void AddChild(Blueprint& host, XmlElement element, bool intoSlot) {
        // Must be read before the element is moved away. It sees the slots written here, not those
        // inside included templates.
        const bool opensSlot = ContainsSlot(element);
        Blueprint child = ExpandObject(std::move(element));
        if (!opensSlot) {
            while (Blueprint* closed = FindSlot(child)) closed->slot.reset();
        }
        // The slot moves along with each insertion, which keeps the written order: with A and B
        // and the slot at 1, X goes to 1 and Y to 2, giving A, X, Y, B.
        const std::size_t place = intoSlot && host.slot ? (*host.slot)++ : host.children.size();
        host.children.insert(host.children.begin() + std::ptrdiff_t(place), std::move(child));
        // The open place is now inside the child. FindSlot would meet the host's slot first, so
        // that one is closed.
        if (opensSlot) host.slot.reset();
    }

    static bool ContainsSlot(const XmlElement& element) {
        return element.tag == "Slot" || std::ranges::any_of(element.children, &ContainsSlot);
    }

    void AddComponent(Blueprint& blueprint, XmlElement& element, bool amending) {
        ComponentType(element);
        auto component = std::ranges::find(blueprint.components, element.tag, &XmlElement::tag);
        // A plain object may have several components of one class. When amending, the first of
        // that class is changed.
        if (!amending || component == blueprint.components.end()) {
            component =
                blueprint.components.insert(blueprint.components.end(), {.tag = element.tag, .where = element.where});
        }
        // Everything goes to the component here, even names that Apply would give to the object.
        for (XmlAttribute& attribute : _sources.Styled(element)) component->Set(std::move(attribute));
        std::ranges::move(element.children, std::back_inserter(component->children));
    }

    void Edit(XmlElement& edit, Blueprint& blueprint) {
        const XmlAttribute path = edit.Require("name");
        // The name tells which object to edit; left in, it would be applied as an attribute.
        std::erase_if(edit.attributes, [](const XmlAttribute& each) { return each.name == "name"; });
        Blueprint* target = &blueprint;
        // Each step searches anywhere below the object found before, so "panel/title" need not
        // list the levels between.
        for (const auto name : SplitList(path.value, '/')) {
            target = FindNamed(*target, name);
            if (!target) path.where.Fail(fmt::format("no object '{}'", path.value));
        }
        Apply(edit, *target, true);
    }

    static XmlElement& Owner(Blueprint& blueprint, std::string_view field, const SourceLocation& where) {
        // With several components that have the field, the first in the list gets it.
        for (XmlElement& component : blueprint.components) {
            if (ComponentType(component).FindField(nullptr, field)) return component;
        }
        where.Fail(fmt::format("no component of this object has a field '{}'", field));
    }

    Sources& _sources = World::Current().Local<Sources>();
    std::vector<std::string> _including;
};

}  // namespace

Blueprint Blueprint::Load(const Template& source) {
    // Without arguments, the parameters of the outermost file keep their defaults.
    XmlElement noArguments;
    return Expander().ExpandFile(source, noArguments);
}

const TypeInfo& ComponentType(const XmlElement& element) {
    const TypeInfo* type = TypeInfo::Find(element.tag, typeid(Component));
    // A type that is known but cannot be created is refused like an unknown one.
    if (!type || !type->create) element.where.Fail(fmt::format("no component '{}'", element.tag));
    return *type;
}

}  // namespace mg::inline engine
