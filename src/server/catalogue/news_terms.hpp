// The game's news pages, as the server lists them: each a title and an HTML body in every language.
#pragma once

#include <filesystem>
#include <vector>

#include "server/catalogue/advert_terms.hpp"

namespace mg::server {

struct NewsPage {
    int id = 0;
    Texts header;
    Texts body;           // the page's HTML
    int daysAgo = 0;      // when it was written, counted back from the server's clock
    bool pinned = false;  // listed first
    bool popup = false;   // may open by itself while unread, as a login's one page that does
    bool later = false;   // not listed until it is published
};

struct NewsTerms {
    // Reads news.json. Throws DataError, also for a picture that images/ lacks.
    static NewsTerms Load(const std::filesystem::path& directory);

    // Null for an unknown id.
    const NewsPage* Find(int id) const;

    std::vector<NewsPage> pages;  // in the order in which they are listed
};

}  // namespace mg::server
