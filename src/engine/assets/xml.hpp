// An XML document as plain values that remember where they were written.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mg::inline engine {

struct SourceLocation {
    std::shared_ptr<const std::string> file;
    int line = 0;

    // Throws an AssetError that reads "file:line: message".
    [[noreturn]] void Fail(std::string_view message) const;

    // Runs a parser, and blames this place for the std::invalid_argument that it may throw.
    template <class Parser>
    decltype(auto) Blame(std::string_view subject, Parser&& parser) const {
        try {
            return parser();
        } catch (const std::invalid_argument& error) {
            Fail(std::string(subject) + ": " + error.what());
        }
    }
};

struct XmlAttribute {
    std::string name;
    std::string value;
    SourceLocation where;
};

struct XmlElement {
    std::string tag;
    std::vector<XmlAttribute> attributes;
    std::vector<XmlElement> children;
    std::string text;
    SourceLocation where;

    static XmlElement Parse(std::string_view content, std::string fileName);
    static XmlElement Load(std::string_view asset);

    const XmlAttribute* Find(std::string_view name) const;
    const XmlAttribute& Require(std::string_view name) const;
    // Replaces the attribute of that name, or adds it.
    void Set(XmlAttribute attribute);
};

}  // namespace mg::inline engine
