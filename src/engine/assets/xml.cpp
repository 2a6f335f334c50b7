/*
 * Parses XML into plain values that own their strings and know their line. Document copies the
 * text, notes where its lines end, lets pugixml parse the copy in place and then converts the
 * nodes recursively. Failures along the way become an AssetError through SourceLocation::Fail.
 */
#include "engine/assets/xml.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <pugixml.hpp>

#include "engine/assets/asset_files.hpp"

namespace mg::inline engine {
namespace {

// Bounds the recursion of Convert. The root has depth 0, so an element 64 levels below it still
// passes.
constexpr int kMaxDepth = 64;

// The parser works in place, so the address of any name tells its line.
class Document {
public:
    Document(std::string_view content, std::string fileName)
        : _buffer(content), _file(std::make_shared<const std::string>(std::move(fileName))) {
        // Collected before parsing, because the parser writes into the buffer and may overwrite
        // line breaks.
        for (auto at = content.find('\n'); at != content.npos; at = content.find('\n', at + 1)) _lineEnds.push_back(at);
    }

    XmlElement Read() {
        pugi::xml_document document;
        const auto result =
            document.load_buffer_inplace(_buffer.data(), _buffer.size(), pugi::parse_default, pugi::encoding_utf8);
        if (!result) At(_buffer.data() + result.offset).Fail(result.description());
        return Convert(document.document_element(), 0);
    }

private:
    SourceLocation At(const char* address) const {
        const auto offset = std::size_t(address - _buffer.data());
        return {_file, 1 + int(std::ranges::lower_bound(_lineEnds, offset) - _lineEnds.begin())};
    }

    XmlElement Convert(pugi::xml_node node, int depth) const {
        // The text is that of the first text child only: in <a>one<b/>two</a> it is "one".
        XmlElement element{.tag = node.name(), .text = node.child_value(), .where = At(node.name())};
        if (depth > kMaxDepth) element.where.Fail("elements are nested too deeply");
        for (const auto attribute : node.attributes()) {
            // The parser accepts repeated attributes, so they are caught here, before Find could
            // silently settle for the first one.
            if (element.Find(attribute.name()))
                element.where.Fail(fmt::format("'{}' is given twice", attribute.name()));
            element.attributes.push_back({attribute.name(), attribute.value(), At(attribute.name())});
        }
        for (const auto child : node.children()) {
            if (child.type() == pugi::node_element) element.children.push_back(Convert(child, depth + 1));
        }
        return element;
    }

    // Must stay in place and unchanged in size while reading, as At() measures addresses from its
    // start.
    std::string _buffer;
    std::shared_ptr<const std::string> _file;
    std::vector<std::size_t> _lineEnds;
};

}  // namespace

void SourceLocation::Fail(std::string_view message) const {
    throw AssetError(fmt::format("{}:{}: {}", file ? *file : "", line, message));
}

XmlElement XmlElement::Parse(std::string_view content, std::string fileName) {
    return Document(content, std::move(fileName)).Read();
}

XmlElement XmlElement::Load(std::string_view asset) {
    return Parse(ReadAsset(asset), std::string(asset));
}

const XmlAttribute* XmlElement::Find(std::string_view name) const {
    const auto found = std::ranges::find(attributes, name, &XmlAttribute::name);
    return found != attributes.end() ? &*found : nullptr;
}

const XmlAttribute& XmlElement::Require(std::string_view name) const {
    // Fail does not return, so no value is needed after it.
    if (const XmlAttribute* attribute = Find(name)) return *attribute;
    where.Fail(fmt::format("<{}> needs '{}'", tag, name));
}

// A replaced attribute moves to the end of the list.
void XmlElement::Set(XmlAttribute attribute) {
    std::erase_if(attributes, [&](const XmlAttribute& old) { return old.name == attribute.name; });
    attributes.push_back(std::move(attribute));
}

}  // namespace mg::inline engine
