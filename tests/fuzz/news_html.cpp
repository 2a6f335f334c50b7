// Any bytes, as a news page: the reader finds what nodes it can, at any depth of nesting, and a text element's content
// comes back exactly as it was written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "modes/news/html/html_document.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using mg::modes::html::HtmlDocument;
    using mg::modes::html::HtmlNode;
    const std::set<std::string, std::less<>> raw{"text"};
    const std::string_view html(reinterpret_cast<const char*>(data), size);

    std::size_t text = 0;
    for (const HtmlNode& node : HtmlDocument::Load(html, raw).ChildNodes()) {
        if (node.name.empty()) std::abort();
        text += node.innerText.size();
        for (const auto& [name, value] : node.attributes) {
            if (name.empty()) std::abort();
            (void)node.GetAttributeValue(name, -1);
        }
    }
    if (text > size) std::abort();

    if (html.find("</") == std::string_view::npos) {
        const std::string wrapped = "<text>" + std::string(html) + "</text>";
        const auto nodes = HtmlDocument::Load(wrapped, raw).ChildNodes();
        if (nodes.size() != 1 || nodes[0].innerText != html) std::abort();
    }
    return 0;
}
