// A promotion that the server made: its banner, header, message, link buttons and an optional countdown.
#pragma once

#include "engine/assets/template.hpp"
#include "store/offers/home_ads.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class ServerImage;
class TextTimer;
}  // namespace mg::ui

namespace mg::store {

class HomeAdsWindow : public ui::WindowWithParams<HomeAdsWindowParameters> {
public:
    // The banner may never come: after this long the window shows without it, and the picture fills in if it arrives.
    static constexpr double kBannerWaitSeconds = 15;

    enum class ThemesList { HasHeader, NoHeader, HasMessage, NoMessage, HasButtons, NoButtons };

    bool ActivateWindowAfterInit() const override { return true; }
    bool ShowProgressDuringInit() const override { return true; }
    bool CreateBackgroundSnapshot() const override { return true; }

private:
    Routine InitCoroutine(WindowParameters parameters) override;
    void Present(const protocol::advertisement::HomeAdsResponse& homeAds, std::function<void()> onBannerLoaded);
    void CreateButtons(const protocol::advertisement::HomeAdsResponse& homeAds);

    Handle<Text> _header;
    Handle<Text> _message;
    Handle<ui::ServerImage> _bannerImage;
    Handle<ui::TextTimer> _countdownTimer;
    Template _buttonTemplate;
    Handle<SceneObject> _actionButtonsRoot;
    Handle<app::ThemeSwitcher> _themeSwitcher;
};

}  // namespace mg::store
