#include "account/account_test.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {
namespace {

using enum ui::WindowType;

// The game after login, with only the offers that the test switches on.
class OfferPresenters : public account::AccountTest {
protected:
    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    static std::string Shown(std::string_view path) { return The<Text>(path).PlainText(); }

    // The switches hold from the start; what needs a player comes after a first login, and shows at the next.
    void EnterWith(std::string_view switches, std::string_view player = "") {
        Do(switches);
        Enter();
        if (!player.empty()) Do(fmt::format("{}\nrestart", player));
    }
};

TEST_F(OfferPresenters, AFreeBeginnerSetIsTakenOnTheServerAndItsRewardsAreShown) {
    EnterWith("server offers on beginner-set\nserver beginner-set free", "server set level 2");
    Do("await-window BeginnerSetOffer\nwait 1");
    EXPECT_EQ(Shown("BeginnerSetOfferWindow/PriceNew"), "Free");
    EXPECT_EQ(Shown("BeginnerSetOfferWindow/Take/Label"), "Take it free");
    Do("server forget\ntap BeginnerSetOfferWindow/Take\nawait-window Safe");
    EXPECT_THAT(Heard("Request"), testing::Contains("BeginnerSetOfferTakeRequest"));
    EXPECT_THAT(Heard("Request"), testing::Not(testing::Contains("ContentBuyRequest")));
    // The set is gone on the server, so its window went too.
    Do("wait 1");
    EXPECT_FALSE(Windows().GetOpenedWindow(BeginnerSetOffer));
}

TEST_F(OfferPresenters, ARefusedFreeTakeSaysWhyAndKeepsTheWindowOpen) {
    EnterWith("server offers on beginner-set\nserver beginner-set free", "server set level 2");
    Do("await-window BeginnerSetOffer\nwait 1\nserver refuse BeginnerSetOfferTakeRequest\n"
       "tap BeginnerSetOfferWindow/Take\nwait 1");
    EXPECT_TRUE(IsVisible("Toast"));
    EXPECT_TRUE(Windows().GetOpenedWindow(BeginnerSetOffer));
}

// A price list that keeps the window waiting lets it show without a price after 15 s, and fills it in if it comes.
TEST_F(OfferPresenters, AnOfferWindowWaitsForItsPriceFifteenSecondsAtMost) {
    // Each answer in time, but the set's price list comes last, long after the lobby.
    EnterWith("server offers on beginner-set",
              "server set level 2\nserver delay PaymentSystemAvailabilityResponse 10\nserver delay PricesResponse 10");
    driver.Await(
        [] {
            auto* windows = app::AllServices::Find<ui::WindowsManager>();
            return windows && windows->GetOpenedWindow(BeginnerSetOffer);
        },
        "the offer's window");
    Wait(10);
    EXPECT_TRUE(Windows().IsProgressShown());
    Do("await-window BeginnerSetOffer");
    EXPECT_EQ(Shown("BeginnerSetOfferWindow/PriceNew"), "");
    Do("await-text BeginnerSetOfferWindow/PriceNew $2.99");
    // The old price is the store's too, written as the store writes the new one.
    EXPECT_EQ(Shown("BeginnerSetOfferWindow/PriceOld"), "$7.49");
}

TEST_F(OfferPresenters, TheProgressOfferIsPaintedOnThePlayersZoneAndPricedForIt) {
    EnterWith("server offers on progress-offer", "server pass 8");
    Do("await-window AdventureProgressOffer\nwait 1");
    EXPECT_EQ(Shown("AdventureProgressOfferWindow/PriceNew"), "$3.99");
    EXPECT_EQ(Shown("AdventureProgressOfferWindow/PriceOld"), "$7.99");
    EXPECT_EQ(The<Image>("AdventureProgressOfferWindow/Scenery").sprite.Name(), "offers/progress_zone_2");
}

}  // namespace
}  // namespace mg::store
