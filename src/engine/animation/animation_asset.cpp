#include "engine/animation/animation_asset.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace mg::inline engine {

std::string NameInFolder(const XmlElement& element, std::string_view folder) {
    const std::string_view file = element.where.file ? std::string_view(*element.where.file) : "";
    return file.starts_with(folder) ? std::string(file.substr(folder.size(), file.rfind('.') - folder.size())) : "";
}

std::vector<XmlElement> Lineage(XmlElement element, std::string_view folder) {
    std::vector<XmlElement> lineage{std::move(element)};
    while (const XmlAttribute* base = lineage.front().Find("extends")) {
        const std::string file = fmt::format("{}{}.xml", folder, base->value);
        if (!AssetExists(file)) base->where.Fail(fmt::format("no file {}", file));
        if (std::ranges::any_of(lineage, [&](const XmlElement& each) { return *each.where.file == file; })) {
            base->where.Fail(fmt::format("{} extends itself", file));
        }
        lineage.insert(lineage.begin(), XmlElement::Load(file));
    }
    return lineage;
}

void AllowAttributes(const XmlElement& element, std::initializer_list<std::string_view> names) {
    for (const XmlAttribute& attribute : element.attributes) {
        if (std::ranges::find(names, attribute.name) == names.end()) {
            attribute.where.Fail(fmt::format("<{}> has no '{}'", element.tag, attribute.name));
        }
    }
}

}  // namespace mg::inline engine
