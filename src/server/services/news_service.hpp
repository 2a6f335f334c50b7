// The pushes of the news service, for the tests that publish or withdraw a page while the player looks on, and its
// refusals' texts.
#pragma once

#include <array>
#include <string_view>

namespace mg::server {

class Call;

// Whether the login's one page that opens by itself is a news page.
bool NewsPageOpens(Call& call);
// Lists a page that was held back, and tells the player. Throws a Refusal for an unknown id.
void PublishNews(Call& call, int id);
// Takes a page off the list, and tells the player.
void HideNews(Call& call, int id);

namespace news_texts {
inline constexpr std::string_view kNoSuchNews = "There is no such news.";
inline constexpr std::array kAll{kNoSuchNews};
}  // namespace news_texts

}  // namespace mg::server
