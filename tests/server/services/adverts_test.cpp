/*
 * Checks when a login lets an advert open on the home screen, which advert it is and in which
 * language. LogInSpeaking connects as one and the same guest, Start sends the request that a
 * starting client ends with and lists the messages it brings, and Run collects adverts until the
 * server reports an empty list. What the player has seen lasts from one login to the next, so the
 * order of logins and requests decides each result.
 */
#include <gmock/gmock.h>

#include "protocol/account/action.hpp"
#include "protocol/account/advertisement.hpp"
#include "protocol/account/image.hpp"
#include "protocol/net/auth.hpp"
#include "server/server_test.hpp"

namespace mg::server {
namespace {

using namespace protocol::advertisement;
using testing::ElementsAre;

class Adverts : public ServerTest {
protected:
    // The news pages that would open by themselves stay away, and a login lets an advert open instead.
    Adverts() { switches.news.popups = false; }

    // Returns the session, which a reconnect or a change of language takes up again.
    std::string LogInSpeaking(const std::string& locale) {
        // Each login gets a fresh connection, but the uid stays the same, so the same player comes
        // back with the adverts already seen.
        Connect();
        return Ask(protocol::auth::GuestAuthenticateUserRequest{.uid = "device", .userLocale = locale})
            .sessionData.value_or("");
    }

    // What a client asks last when it starts.
    Names Start() {
        Send(protocol::action::AdvProgressOfferInfoRequest{});
        return Waiting();
    }

    // Asks for the next advert until the list is empty.
    std::vector<HomeAdsResponse> Run(const std::string& locale = "") {
        std::vector<HomeAdsResponse> shown;
        // The limit keeps a server that never reports an empty list from hanging the test.
        // Reaching it marks the test as failed and still returns what was collected.
        for (int asked = 0; asked < 10; ++asked) {
            auto answer = Ask(HomeAdsRequest{.locale = locale});
            if (answer.result != ResultCode::OK) return shown;
            shown.push_back(std::move(answer));
        }
        ADD_FAILURE() << "the list never ends";
        return shown;
    }
};

TEST_F(Adverts, EachLoginOfAStartingClientShowsTheNextAdvertNotSeenUntilThereAreNoMore) {
    std::vector<HomeAdsResponse> shown;
    for (std::size_t login = 0; login < content.adverts.adverts.size(); ++login) {
        LogInSpeaking("en");
        EXPECT_THAT(Start(), ElementsAre("AdvProgressOfferInfoResponse", "HomeAdsNotify"));
        const auto run = Run();
        // Fatal, as run[0] is read next. Run asked twice here: the first answer held the advert
        // and the second was empty.
        ASSERT_EQ(run.size(), 1u) << "one a login";
        shown.push_back(run[0]);
    }
    EXPECT_EQ(shown[0].header, "The road to the Marrowgate");
    EXPECT_EQ(shown[0].bannerImageId, 701);
    ASSERT_EQ(shown[0].buttons.size(), 1u);
    EXPECT_EQ(shown[0].buttons[0].intent, "game://adventure");
    EXPECT_EQ(shown[1].header, "Safes from the marsh");
    EXPECT_EQ(shown[2].buttons[0].intent, "https://marrowgate.example/notes");

    LogInSpeaking("en");
    EXPECT_THAT(Start(), ElementsAre("AdvProgressOfferInfoResponse")) << "nothing new";
    EXPECT_EQ(Ask(HomeAdsRequest{}).result, ResultCode::ADS_LIST_EMPTY);
    // Asking by name brings back an advert already seen, even when the list has nothing new. An
    // unknown name gets the same answer as an empty list.
    EXPECT_EQ(Ask(HomeAdsRequest{.advName = "store_safes"}).header, "Safes from the marsh");
    EXPECT_EQ(Ask(HomeAdsRequest{.advName = "nothing"}).result, ResultCode::ADS_LIST_EMPTY);
}

TEST_F(Adverts, NoneOpensAtALoginWhoseNewsPageDoesNorWhenTheSessionIsTakenUpAgain) {
    switches.news.popups = true;
    LogInSpeaking("en");
    EXPECT_THAT(Start(), ElementsAre("AdvProgressOfferInfoResponse")) << "a news page opens instead";
    EXPECT_EQ(Ask(HomeAdsRequest{}).result, ResultCode::ADS_LIST_EMPTY);

    switches.news.popups = false;
    const std::string session = LogInSpeaking("en");
    EXPECT_EQ(Run().size(), 1u);
    Connect();
    // Only one advert has been seen so far and the list has at least three, so the silence below
    // comes from the resumed session and not from a lack of adverts.
    Ask(protocol::auth::SessionAuthenticateUserRequest{.sessionData = session});
    EXPECT_THAT(Start(), ElementsAre("AdvProgressOfferInfoResponse")) << "a reconnect or a change of language";
    EXPECT_EQ(Ask(HomeAdsRequest{}).result, ResultCode::ADS_LIST_EMPTY);
}

TEST_F(Adverts, AnAdvertSpeaksTheLanguageOfItsRequestElseThePlayers) {
    LogInSpeaking("de_DE");
    EXPECT_EQ(Ask(HomeAdsRequest{}).header, "Der Weg zum Knochentor");
    // The locale of the request wins over the German of the player. Without one, "de_DE" was
    // enough above to find the German text.
    const auto russian = Ask(HomeAdsRequest{.locale = "ru", .advName = "store_safes"});
    EXPECT_EQ(russian.header, "Сундуки с болот");
    EXPECT_EQ(russian.buttons[0].label, "В магазин");
}

TEST_F(Adverts, SwitchedOffThereIsNoNewsAndAStrangerIsTurnedAway) {
    // Has to come before the login, since this fixture, unlike the one for actions, starts without
    // a player.
    EXPECT_EQ(Ask(HomeAdsRequest{}).result, ResultCode::USER_NOT_AUTHENTICATED);
    switches.actions.off.insert(Offer::Adverts);
    LogInSpeaking("en");
    EXPECT_THAT(Start(), ElementsAre("AdvProgressOfferInfoResponse"));
    EXPECT_EQ(Ask(HomeAdsRequest{}).result, ResultCode::ADS_LIST_EMPTY);
}

}  // namespace
}  // namespace mg::server
