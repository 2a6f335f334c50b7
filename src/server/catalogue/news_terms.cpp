/*
 * Reads the news pages from news.json and finds one by its id. Load builds each page through
 * DataNode, then checks its id against the pages before it and the pictures in its body, and only
 * then adds it. The first bad entry ends the whole load with a DataError, so no partial list is
 * returned.
 */
#include "server/catalogue/news_terms.hpp"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

// Each server-image of a body must have its picture, or the page shows an empty frame.
void CheckPictures(const std::filesystem::path& directory, const DataNode& node, const Texts& body) {
    constexpr std::string_view kTag = "<server-image id=\"";
    for (const auto& [language, html] : body.byLanguage) {
        // Searching again from one character past the last match finds every tag in a body that
        // has several.
        for (auto at = html.find(kTag); at != std::string::npos; at = html.find(kTag, at + 1)) {
            std::int64_t id = 0;
            const char* first = html.data() + at + kTag.size();
            // The number ends at the first character that is not a digit, so id="12" gives 12. An
            // id that is empty, not a number or too large fails here too, before HasPicture is
            // asked.
            if (std::from_chars(first, html.data() + html.size(), id).ec != std::errc{} || !HasPicture(directory, id))
                node[language].Fail("a server-image names a picture that images/ lacks");
        }
    }
}

}  // namespace

NewsTerms NewsTerms::Load(const std::filesystem::path& directory) {
    const DataNode root = DataNode::Load(directory / "news.json");
    NewsTerms terms;
    for (const DataNode& item : root["news"].Items()) {
        NewsPage page{.id = item["id"].Number(1),
                      .header = ReadTexts(item["header"]),
                      .body = ReadTexts(item["body"]),
                      .daysAgo = item.NumberOr("daysAgo"),
                      .pinned = item.FlagOr("pinned"),
                      .popup = item.FlagOr("popup"),
                      .later = item.FlagOr("later")};
        // Find sees only the pages added so far, so this must come before the push_back or the
        // page would find itself.
        if (terms.Find(page.id)) item["id"].Fail("another page has this id");
        CheckPictures(directory, item["body"], page.body);
        terms.pages.push_back(std::move(page));
    }
    return terms;
}

// The pointer leads into pages and holds only while that vector is left unchanged.
const NewsPage* NewsTerms::Find(int id) const {
    const auto found = std::ranges::find(pages, id, &NewsPage::id);
    return found == pages.end() ? nullptr : &*found;
}

}  // namespace mg::server
