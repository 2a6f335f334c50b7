/*
 * Drives AdsService over a scripted connection and compares the requests it sends with the adverts
 * its listeners get. Sent messages wait in a queue until TakeAsked moves their names into asked;
 * Answer and Notify call it, so a test that uses neither has to call it itself. The constructor's
 * listener writes each advert into received, together with the length asked had at that moment.
 */
#include "store/ads/ads_service.hpp"

#include "app/settings/game_persistent_properties.hpp"
#include "net/net_test.hpp"

namespace mg::store {
namespace {

namespace advertisement = protocol::advertisement;
using advertisement::ResultCode;
using testing::ElementsAre;
using testing::IsEmpty;

class HomeAds : public net::ScriptedNetTest {
protected:
    HomeAds() {
        Start({{AdsService::Id,
                [](net::AppService& hub) { return std::make_unique<AdsService>(hub, app::Settings()); }}});
        Ads().OnHomeAdsReceived.Subscribe(&Ads(), [this](const advertisement::HomeAdsResponse& ads) {
            // What was asked for by the time a listener has the advert.
            received.push_back(ads.header + " after " + std::to_string(asked.size()));
        });
    }

    static AdsService& Ads() { return net::Service<AdsService>(); }

    // Takes what was sent, and notes the names asked for.
    void TakeAsked() {
        // The exchange empties the queue, so a request is noted once however often this is called.
        for (const auto& envelope : std::exchange(Latest().sent, {})) {
            const auto container =
                protocol::ProtoHelper::Deserialize<advertisement::AdvertisementMessage>(*envelope.messageData);
            // A request without a name is one for a regular advert. Other messages in the queue
            // are dropped without a note.
            if (container.homeAdsRequest)
                asked.push_back(container.homeAdsRequest->advName.empty() ? "regular"
                                                                          : container.homeAdsRequest->advName);
        }
    }
    // With nullopt the response's result is left unset, so an answer without any result can be
    // played too.
    void Answer(std::optional<ResultCode> result, std::string header = "") {
        // Requests that are still queued go into asked first, so that the listener's count
        // includes the request now being answered.
        TakeAsked();
        advertisement::HomeAdsResponse response{.header = std::move(header)};
        if (result) response.result = *result;
        Receive(response);
        TakeAsked();
    }
    void Notify() {
        Receive(advertisement::HomeAdsNotify{});
        TakeAsked();
    }

    std::vector<std::string> asked, received;
};

TEST_F(HomeAds, ANoticeStartsARunOfRegularAdvertsUntilTheServerHasNoMore) {
    EXPECT_THAT(TakeSent(), IsEmpty());  // nothing is asked for before the server says so
    Notify();
    EXPECT_THAT(asked, ElementsAre("regular"));
    Answer(ResultCode::OK, "Lanterns");
    Answer(std::nullopt, "Bones");  // no result is an advert too
    // This ends the run: its header reaches no listener and no fourth request follows. The three
    // requests come from the notice, Lanterns and Bones.
    Answer(ResultCode::ADS_LIST_EMPTY, "Nothing");
    EXPECT_THAT(asked, ElementsAre("regular", "regular", "regular"));
    // Each listener had its advert before the next was asked for.
    EXPECT_THAT(received, ElementsAre("Lanterns after 1", "Bones after 2"));
}

TEST_F(HomeAds, NoticesDuringARunAreServedAfterItOneByOne) {
    Notify();
    Notify();
    Notify();
    // One request is out and two notices wait. Below, One brings the second request, the empty
    // list ends the first run and starts the next notice's with the third, and the refusal ends
    // that one and starts the last with the fourth.
    EXPECT_THAT(asked, ElementsAre("regular"));
    Answer(ResultCode::OK, "One");
    Answer(ResultCode::ADS_LIST_EMPTY);
    Answer(ResultCode::USER_NOT_AUTHENTICATED);
    Answer(ResultCode::ADS_LIST_EMPTY);
    EXPECT_THAT(asked, ElementsAre("regular", "regular", "regular", "regular"));
    EXPECT_THAT(received, ElementsAre("One after 1"));
}

TEST_F(HomeAds, ANamedAdvertIsAskedForOnceInTheLocalesLanguage) {
    Ads().RequestHomeAds("spring", {});
    // The queue is emptied by hand to look at the whole request, so asked stays empty and the
    // advert below is noted "after 0".
    const auto sent = std::exchange(Latest().sent, {});
    ASSERT_EQ(sent.size(), 1u);
    const auto request =
        protocol::ProtoHelper::Deserialize<advertisement::AdvertisementMessage>(*sent[0].messageData).homeAdsRequest;
    EXPECT_EQ(request->advName, "spring");
    EXPECT_EQ(request->locale, app::Settings().Locale.GetValue().Name);
    Answer(ResultCode::OK, "Spring");
    // An accepted named advert is not followed by another request, unlike one in a regular run.
    EXPECT_THAT(asked, IsEmpty());
    EXPECT_THAT(received, ElementsAre("Spring after 0"));
}

// A run that meets a failed request goes on with the next queued name, as after an answer without an advert.
TEST_F(HomeAds, ARequestThatGoesUnansweredEndsItsTurn) {
    Notify();
    Notify();
    ExpectError("Request error (TIMEOUT)");
    // One past the time-out, so the first request fails and the second notice gets its turn. No
    // Answer or Notify runs here, hence the TakeAsked by hand.
    Wait(net::DEFAULT_TIMEOUT + 1);
    TakeAsked();
    EXPECT_THAT(asked, ElementsAre("regular", "regular"));
    Answer(ResultCode::ADS_LIST_EMPTY);
    Notify();
    EXPECT_THAT(asked, ElementsAre("regular", "regular", "regular"));
}

TEST_F(HomeAds, OnlyTheGamesOwnLinksAreFollowed) {
    std::vector<std::string> opened;
    Ads().OnRequestDeepLinkOpen.Subscribe(&Ads(), [&](const std::string& host) { opened.push_back(host); });
    for (const char* intent : {"game://store", "GAME://Arena/path", "https://example.org/game", "game:store", "store",
                               "", "javascript://game"}) {
        Ads().HandleAdsIntent(intent);
    }
    EXPECT_THAT(opened, ElementsAre("store", "arena"));
}

}  // namespace
}  // namespace mg::store
