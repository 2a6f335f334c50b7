/*
 * Checks how an advert from the server is laid out, when it becomes visible and what its buttons
 * do. Open() passes a response to the windows manager; the window then exists but stays hidden
 * until its banner arrives or fifteen seconds are over, so tests wait on Shown() before they look
 * inside. The banner comes from the local server under one shared id, or from a loader that holds
 * it back until the test delivers it.
 */
#include "store/windows/ads/home_ads_window.hpp"

#include "account/account_test.hpp"
#include "app/themes/theme_switcher.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/device/url_opener.hpp"
#include "engine/render/bitmap.hpp"
#include "engine/render/raw_image.hpp"
#include "engine/render/texture.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "protocol/account/advertisement.hpp"
#include "ui/kit/server_image.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {
namespace {

using protocol::advertisement::HomeAdsResponse;
using testing::ElementsAre;

class HomeAdsWindowTest : public account::AccountTest {
protected:
    // The server's picture and the adverts are joined by this id alone, so both must use it.
    static constexpr std::int64_t kBanner = 4711;

    HomeAdsWindowTest() {
        Enter();
        Bitmap({8, 4}, {40, 90, 200, 255}).SavePng(DataDirectory::Current().Path() / "banner.png");
        // The picture goes through a file because the server wants the encoded bytes. If the file
        // cannot be read, value() throws here and no test runs without its banner.
        const std::string bytes = DataDirectory::Current().Read("banner.png").value();
        driver.Game().Server().ChangeSwitches([&](auto& switches) { switches.pictures[kBanner] = bytes; });
    }

    static HomeAdsResponse FairAdvert() {
        HomeAdsResponse advert;
        advert.header = "The <b>lantern</b> fair";
        advert.msg = "Three nights of lights in the marsh.";
        advert.bannerImageId = kBanner;
        advert.showTimeout = 90'000;
        // One web link, one mail link and one local file: the first two are to be followed and the
        // third refused.
        advert.buttons = {{.label = "Read more", .intent = "https://marrowgate.example/fair"},
                          {.label = "Write to us", .intent = "mailto:fair@marrowgate.example"},
                          {.label = "Run", .intent = "file:///bin/sh"}};
        return advert;
    }
    static void Open(HomeAdsResponse advert) {
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::HomeAdsWindow,
                                                 HomeAdsWindowParameters{std::move(advert)});
    }
    // Hidden windows are included, so null means that the advert is gone and not merely waiting
    // for its banner.
    static HomeAdsWindow* AdvertWindow() { return World::Current().Find<HomeAdsWindow>(Inactive::Include); }
    // False both for a missing window and for a hidden one.
    static bool Shown() { return AdvertWindow() && AdvertWindow()->Active(); }
    static bool HasBanner() { return The<RawImage>("HomeAdsWindow/Banner/Picture").texture != nullptr; }
    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    static std::vector<std::string> Themes() {
        return AdvertWindow()->Object().Get<app::ThemeSwitcher>().CurrentThemes();
    }
};

TEST_F(HomeAdsWindowTest, AnAdvertShowsWhatTheServerSentAndItsButtonsFollowOnlySafeLinksInTheirOrder) {
    Open(FairAdvert());
    driver.Await(Shown, "the advert");
    EXPECT_TRUE(HasBanner());
    EXPECT_FALSE(Windows().IsProgressShown());
    // One theme each for the header, the message and the buttons, in that order.
    EXPECT_THAT(Themes(), ElementsAre("HasHeader", "HasMessage", "HasButtons"));
    // What the server wrote is shown as written, tags and all.
    EXPECT_EQ(The<Text>("HomeAdsWindow/Ribbon/Title").PlainText(), "The <b>lantern</b> fair");
    EXPECT_EQ(The<Text>("HomeAdsWindow/Message").PlainText(), "Three nights of lights in the marsh.");
    EXPECT_TRUE(IsVisible("HomeAdsWindow/Banner/Countdown"));
    EXPECT_NEAR(double(The<ui::TextTimer>("HomeAdsWindow/Banner/Countdown").TimeLeftInMillis()), 90'000, 1'000);

    std::vector<std::string> labels;
    std::vector<Button*> buttons = Visible("HomeAdsWindow/Buttons").FindAllInChildren<Button>();
    for (Button* button : buttons) labels.push_back(button->Object().FindInChildren<Text>()->PlainText());
    EXPECT_THAT(labels, ElementsAre("Read more", "Write to us", "Run"));

    // Raised directly, one after another, because a followed link closes the advert and a later
    // tap might find no button.
    for (Button* button : buttons) button->OnClick.Raise();
    EXPECT_THAT(UrlOpener::Current().Opened(),
                ElementsAre("https://marrowgate.example/fair", "mailto:fair@marrowgate.example"));
    EXPECT_TRUE(Logged("Refused to open an address"));
}

// Followed, an advert has done its work: it goes, rather than come back when the player leaves where it led.
TEST_F(HomeAdsWindowTest, AButtonWhoseLinkIsFollowedClosesTheAdvertAndARefusedOneLeavesItOpen) {
    HomeAdsResponse advert = FairAdvert();
    // The refused link is pressed first, while the advert is still there; the followed one ends
    // it.
    advert.buttons = {{.label = "Run", .intent = "file:///bin/sh"}, {.label = "To the store", .intent = "game://store"}};
    Open(advert);
    driver.Await(Shown, "the advert");
    Do("tap HomeAdsWindow/Buttons/Action\nwait 0.5");
    EXPECT_TRUE(Shown());
    Do("tap \"HomeAdsWindow/Buttons/~To the store\"\nawait-window Store\nwait 0.5");
    EXPECT_FALSE(AdvertWindow());
    // Leaving the store has to lead to the lobby, which shows that the advert was closed and not
    // just covered.
    Do("key back\nawait-window Lobby\nwait 0.5");
    EXPECT_EQ(Windows().GetTopWindow()->Type(), ui::WindowType::Lobby);
    EXPECT_FALSE(AdvertWindow());
}

TEST_F(HomeAdsWindowTest, AnAdvertWithoutTextsButtonsOrTimeShowsOnlyItsBannerAndAWayOut) {
    // Zero and a negative time both mean that there is no countdown.
    for (const int showTimeout : {0, -5}) {
        SCOPED_TRACE(showTimeout);
        HomeAdsResponse advert;
        advert.bannerImageId = kBanner;
        advert.showTimeout = showTimeout;
        Open(advert);
        driver.Await(Shown, "the advert");
        EXPECT_THAT(Themes(), ElementsAre("NoHeader", "NoMessage", "NoButtons"));
        EXPECT_FALSE(IsVisible("HomeAdsWindow/Ribbon"));
        EXPECT_FALSE(IsVisible("HomeAdsWindow/Banner/Countdown"));
        // With no buttons sent, the plain Ok is the way out. The window must be gone before the
        // next round opens another.
        Do("tap HomeAdsWindow/Plain/Ok\nwait 0.5");
        EXPECT_FALSE(AdvertWindow());
    }
}

// The image service gives up after its own time-out; a loader that holds on shows what the window does meanwhile.
struct HeldImageLoader : ui::IImageLoader {
    // Answers nothing by itself: it notes the size asked for and packs the answer into deliver.
    // The lambda copies the handle and the callback, since it runs long after this call has
    // returned, and it checks the handle because the picture may be gone by then.
    void LoadImage(std::int64_t, int width, int height, Handle<RawImage> target, Callback callback, bool) override {
        size = {width, height};
        deliver = [=] {
            auto texture = std::make_shared<Texture>(Bitmap({8, 4}, {40, 90, 200, 255}));
            if (target) target->texture = texture;
            callback(texture);
        };
    }
    glm::ivec2 size{};
    // Empty until an image has been asked for, and calling it before that throws. A second request
    // replaces the first.
    std::function<void()> deliver;
};

TEST_F(HomeAdsWindowTest, ABannerThatDoesNotComeHoldsTheAdvertFifteenSecondsAndFillsInWhenItArrives) {
    auto loader = std::make_shared<HeldImageLoader>();
    // Must come before Open(), as the window asks for its banner while it is opening.
    World::Current().Provide<ui::IImageLoader>(loader);
    Open(FairAdvert());
    // The window is still hidden, so the banner's size comes from its template.
    EXPECT_EQ(loader->size, glm::ivec2(1216, 424));
    // 14 seconds and then 1.5 more fall on either side of the fifteen-second limit.
    Wait(14);
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(Windows().IsProgressShown());
    Wait(1.5);
    EXPECT_TRUE(Shown());
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_FALSE(HasBanner());
    EXPECT_TRUE(IsVisible("HomeAdsWindow/Banner/Placeholder"));
    // The banner is late but not lost: it goes into the window that is already showing.
    loader->deliver();
    EXPECT_TRUE(HasBanner());
}

}  // namespace
}  // namespace mg::store
