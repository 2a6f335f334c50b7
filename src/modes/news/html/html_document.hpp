// A forgiving reader of the small HTML documents that news pages are written in. It keeps only what a page needs: the
// top-level nodes in order, each with its name, attributes and inner text. Nested elements add their text to the node
// that holds them and make no nodes of their own. Malformed text gives whatever nodes can be found; nothing throws.
#pragma once

#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace mg::modes::html {

struct HtmlNode {
    enum class Kind { Element, Text, Comment };

    Kind kind = Kind::Element;
    std::string name;  // an element's in lower case; "#text" or "#comment" otherwise
    std::vector<std::pair<std::string, std::string>> attributes;  // names in lower case, in the order written
    std::string innerText;  // the text inside it, without the tags of nested elements

    bool IsText() const { return kind == Kind::Text; }
    bool HasAttribute(std::string_view attribute) const;
    // The first attribute of that name.
    std::string GetAttributeValue(std::string_view attribute, std::string fallback) const;
    // The fallback also when the value is not a whole number that an int holds.
    int GetAttributeValue(std::string_view attribute, int fallback) const;
};

class HtmlDocument {
public:
    // Elements whose content stays raw text up to their end tag, whatever it holds. Reading stops after the element
    // that is one more than the most asked for, so that a caller can tell that the text had more.
    static HtmlDocument Load(std::string_view html, const std::set<std::string, std::less<>>& rawTextElements = {},
                             std::size_t mostElements = std::numeric_limits<std::size_t>::max() - 1);

    const std::vector<HtmlNode>& ChildNodes() const& { return _childNodes; }
    // Of a document that is going, so that a loop over a loaded one outlives it.
    std::vector<HtmlNode> ChildNodes() && { return std::move(_childNodes); }

private:
    std::vector<HtmlNode> _childNodes;
};

}  // namespace mg::modes::html
