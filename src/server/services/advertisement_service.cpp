// The home adverts: the game's own news, each shown to a player once. The client hears that some wait, then asks for
// the next one until it is told that the list is empty. A login lets one open by itself, when no news page does.
#include <algorithm>

#include "protocol/account/advertisement.hpp"
#include "server/frame/routes.hpp"
#include "server/services/action_service.hpp"
#include "server/services/news_service.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

using namespace protocol::advertisement;

const Advert* NextUnseen(Call& call) {
    const auto& seen = call.Me().action.advertsSeen;
    const auto& adverts = call.content.adverts.adverts;
    const auto next = std::ranges::find_if(adverts, [&](const Advert& advert) { return !seen.contains(advert.name); });
    return next == adverts.end() ? nullptr : &*next;
}

HomeAdsResponse Record(const Advert& advert, std::string_view locale) {
    HomeAdsResponse answer{.header = advert.header.In(locale),
                           .bannerImageId = advert.banner,
                           .msg = advert.message.In(locale),
                           .showTimeout = advert.countdownMillis};
    for (const AdvertButton& button : advert.buttons)
        answer.buttons.push_back({.label = button.label.In(locale), .intent = button.intent});
    return answer;
}

// The login's one page is an advert when no news page opens instead.
bool MayShowAnother(Call& call) {
    return call.session.extraAdverts > 0 || (call.Me().action.pageMayOpen && !NewsPageOpens(call));
}

// An empty name asks for the next advert not seen yet, while one may open; a name asks for that one again.
HomeAdsResponse HomeAds(Call& call, const HomeAdsRequest& request) {
    const bool isNext = request.advName.empty();
    const Advert* advert = isNext ? NextUnseen(call) : call.content.adverts.Find(request.advName);
    if (IsWithheld(call, Offer::Adverts) || !advert || (isNext && !MayShowAnother(call)))
        return {.result = ResultCode::ADS_LIST_EMPTY};
    if (isNext && call.session.extraAdverts > 0) {
        --call.session.extraAdverts;
    } else if (isNext) {
        call.Me().action.pageMayOpen = false;
    }
    call.Me().action.advertsSeen.insert(advert->name);
    return Record(*advert, request.locale.empty() ? call.Me().locale : request.locale);
}

}  // namespace

void OfferAdverts(Call& call) {
    if (!IsWithheld(call, Offer::Adverts) && MayShowAnother(call) && NextUnseen(call)) call.Send(HomeAdsNotify{});
}

void OfferEveryAdvert(Call& call) {
    call.Me().action.advertsSeen.clear();
    call.session.extraAdverts = int(call.content.adverts.adverts.size());
    OfferAdverts(call);
}

void AddAdvertisementService(Routes& routes) {
    routes.Serve<AdvertisementMessage>("advertisement");
    routes.Add(HomeAds);
}

}  // namespace mg::server
