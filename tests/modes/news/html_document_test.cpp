/*
 * Checks the news markup parser by the flat list of top-level nodes that it returns. Most cases
 * reduce a document to "name:inner text" strings and compare them in order, including broken and
 * unclosed markup. The rest cover extreme nesting and the reading of attributes.
 */
#include "modes/news/html/html_document.hpp"

#include <gmock/gmock.h>

namespace mg::modes::html {
namespace {

using testing::ElementsAre;
using testing::Pair;

// Elements named here keep their content untouched instead of having it parsed. The transparent
// comparison allows lookups by string_view without building a string.
const std::set<std::string, std::less<>> kRaw{"text"};

// Each top-level node as name:inner text.
std::vector<std::string> Nodes(std::string_view html) {
    std::vector<std::string> nodes;
    for (const HtmlNode& node : HtmlDocument::Load(html, kRaw).ChildNodes())
        nodes.push_back(node.name + ":" + node.innerText);
    return nodes;
}

TEST(HtmlDocument, ReadsTopLevelNodesInOrderWithNestedElementsOnlyAddingTheirText) {
    struct Case {
        const char* html;
        std::vector<std::string> nodes;
    };
    // Some edges to keep: "</textual>" does not end a text element, because the whole name must
    // match, while "</tExt >" does, in spite of its case and space. A "<" followed by a space or a
    // digit is plain text. A br takes no content, so the words after it form a node of their own.
    const Case cases[] = {
        {"<text>a</text><image name=\"x\"/><server-image id=\"1\"></server-image>",
         {"text:a", "image:", "server-image:"}},
        // A text element's content is the label's own markup, kept as it is up to its own end tag.
        {"<text><b>bold</b> <color=#f0c35a>gold</color><br></text>",
         {"text:<b>bold</b> <color=#f0c35a>gold</color><br>"}},
        {"<TEXT>a <image/> </tExt >b", {"text:a <image/> ", "#text:b"}},
        {"<text>never closed <div>", {"text:never closed <div>"}},
        {"<text>a</textual></text>", {"text:a</textual>"}},
        {"<div>one <span>two <b>three</b></span></div><avatar/>", {"div:one two three", "avatar:"}},
        {"<p>unclosed<i>inner", {"p:unclosedinner"}},
        {"</b>stray end<br>tags", {"#text:stray end", "br:", "#text:tags"}},
        {"<!-- a note --><!DOCTYPE html><video>", {"#comment: a note ", "#comment:DOCTYPE html", "video:"}},
        {"a < b <3 <", {"#text:a < b <3 <"}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(Nodes(c.html), c.nodes) << c.html;
}

TEST(HtmlDocument, NestingOfAnyDepthIsReadWithoutRecursion) {
    // A parser that called itself for each level would run out of stack long before this depth.
    // The innermost text must still arrive in the outermost div.
    constexpr int kDepth = 200'000;
    std::string html;
    for (int i = 0; i < kDepth; ++i) html += "<div>";
    html += "<text>deep</text>";
    for (int i = 0; i < kDepth; ++i) html += "</div>";
    html += "<avatar id=\"7\"/>";
    EXPECT_THAT(Nodes(html), ElementsAre("div:deep", "avatar:"));

    // End tags that close nothing cost nothing either.
    EXPECT_THAT(Nodes(std::string(kDepth, '<') + "</b>" + std::string(kDepth, '>')).size(), 1u);
}

TEST(HtmlDocument, AttributesAreReadInAnyQuotingAndNumbersOnlyWhenWhole) {
    const auto nodes =
        HtmlDocument::Load(R"(<Server-Image ID="42" width='300' height=abc frame = 3 flag id="9"/>)").ChildNodes();
    ASSERT_EQ(nodes.size(), 1u);
    const HtmlNode& node = nodes[0];
    EXPECT_EQ(node.name, "server-image");
    // Names are turned to lower case and a bare flag gets an empty value. Both id entries are kept
    // in document order, and the lookup below takes the first, 42 and not 9.
    EXPECT_THAT(node.attributes, ElementsAre(Pair("id", "42"), Pair("width", "300"), Pair("height", "abc"),
                                             Pair("frame", "3"), Pair("flag", ""), Pair("id", "9")));
    EXPECT_EQ(node.GetAttributeValue("id", -1), 42);  // the first of two
    EXPECT_EQ(node.GetAttributeValue("width", -1), 300);
    EXPECT_EQ(node.GetAttributeValue("height", -1), -1);
    EXPECT_EQ(node.GetAttributeValue("frame", 0), 3);
    EXPECT_EQ(node.GetAttributeValue("missing", 5), 5);
    EXPECT_EQ(node.GetAttributeValue("missing", std::string("unknown")), "unknown");
    // Each of these falls back to the default: one has letters after its digits, one is beyond the
    // range of a 32-bit int, one is empty and one has a fraction.
    for (const char* number : {"12abc", "99999999999", "", "1.5"})
        EXPECT_EQ(HtmlDocument::Load(fmt::format("<a n=\"{}\">", number)).ChildNodes()[0].GetAttributeValue("n", -1),
                  -1)
            << number;
}

}  // namespace
}  // namespace mg::modes::html
