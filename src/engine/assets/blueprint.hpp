// A template with its includes, parameters, styles and shorthands worked out: plain objects and their components.
#pragma once

#include <optional>
#include <vector>

#include "engine/assets/xml.hpp"

namespace mg::inline engine {

class Template;
struct TypeInfo;

constexpr std::string_view kStylesFolder = "templates/styles/";

struct Blueprint {
    XmlElement object;  // only the attributes of the object itself
    std::vector<XmlElement> components;
    std::vector<Blueprint> children;
    // Where among the children an including template's own objects go.
    std::optional<std::size_t> slot;

    static Blueprint Load(const Template& source);
};

// The component class that the element's tag names. Throws AssetError.
const TypeInfo& ComponentType(const XmlElement& element);

}  // namespace mg::inline engine
