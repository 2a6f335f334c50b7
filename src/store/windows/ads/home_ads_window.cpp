/*
 * Fills the advert window from the server's data and keeps its initialisation open until the
 * banner has loaded or the wait runs out. Present sets the texts, countdown, buttons and theme in
 * one go, before the first wait. After that only the buttons act: each hands its own link to the
 * opener.
 */
#include "store/windows/ads/home_ads_window.hpp"

#include "app/themes/theme_switcher.hpp"
#include "core/logging/log_service.hpp"
#include "engine/assets/template.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/url_opener.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "protocol/account/advertisement.hpp"
#include "ui/kit/server_image.hpp"
#include "ui/kit/text_timer.hpp"

namespace mg::store {
namespace {

const core::LogService kLog("HOME_ADS");

}  // namespace

MG_COMPONENT(HomeAdsWindow, ui::Window, _header, _message, _bannerImage, _countdownTimer, _buttonTemplate,
             _actionButtonsRoot, _themeSwitcher);

Routine HomeAdsWindow::InitCoroutine(WindowParameters parameters) {
    // The flag is shared rather than local because the banner may arrive after the wait was given
    // up, when this coroutine's own variables are gone.
    auto bannerLoaded = std::make_shared<bool>(false);
    Present(parameters.homeAds, [bannerLoaded] { *bannerLoaded = true; });
    const double giveUpAt = Clock::Current().RealTime() + kBannerWaitSeconds;
    // A banner that reports itself loaded during Present skips the loop altogether. Otherwise the
    // flag is checked once a frame: a wait begun at 100 s of real time ends at 115 s.
    while (!*bannerLoaded) {
        if (Clock::Current().RealTime() >= giveUpAt) {
            kLog.LogWarning("The banner {} has not come; showing the advert without it", parameters.homeAds.bannerImageId);
            break;
        }
        co_await NextFrame();
    }
}

void HomeAdsWindow::Present(const protocol::advertisement::HomeAdsResponse& homeAds,
                            std::function<void()> onBannerLoaded) {
    _bannerImage->Init(homeAds.bannerImageId, std::move(onBannerLoaded));
    _header->SetLiteral(homeAds.header);
    _message->SetLiteral(homeAds.msg);

    // A time-out of 0 or less means an advert without a countdown, so the timer is hidden; 1 is
    // the smallest value that starts it.
    if (homeAds.showTimeout < 1) {
        _countdownTimer->SetActive(false);
    } else {
        _countdownTimer->SetActive(true);
        _countdownTimer->StartTimer(homeAds.showTimeout);
    }

    CreateButtons(homeAds);

    using enum ThemesList;
    // One theme is picked from each pair. An advert with a header, no message and two buttons gets
    // HasHeader, NoMessage and HasButtons.
    _themeSwitcher->ApplyTheme(app::ThemeSwitcher::Ids{
        core::ToText(homeAds.header.empty() ? NoHeader : HasHeader),
        core::ToText(homeAds.msg.empty() ? NoMessage : HasMessage),
        core::ToText(homeAds.buttons.empty() ? NoButtons : HasButtons),
    });
}

void HomeAdsWindow::CreateButtons(const protocol::advertisement::HomeAdsResponse& homeAds) {
    // Whatever stands under the root is removed first, so filling the window again does not double
    // the buttons.
    for (SceneObject* child : _actionButtonsRoot->Children()) child->Destroy();
    for (const auto& actionButton : homeAds.buttons) {
        auto& button = _buttonTemplate.Instantiate<Button>(_actionButtonsRoot.Get());
        button.Object().name = "Action";
        // The search includes inactive objects, and a template without a text still yields a
        // working button.
        if (auto* label = button.Object().FindInChildren<Text>(Inactive::Include)) label->SetLiteral(actionButton.label);
        // The link is copied into the handler, since the press comes long after the loop's
        // reference has ended.
        button.OnClick.Subscribe(this, [this, intent = actionButton.intent] {
            // The opener lets through only web, mail and store addresses, and hands the game's own links to the game.
            UrlOpener& opener = UrlOpener::Current();
            // Taken up, the advert has done its work: it goes first, so as not to come back from under the window
            // that its link opens.
            if (opener.CanOpen(intent)) Close();
            // Also reached when the opener cannot open the link; the advert then stays on screen.
            opener.Open(intent);
        });
    }
}

}  // namespace mg::store
