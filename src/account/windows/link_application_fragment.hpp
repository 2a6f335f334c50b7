// The account part of the settings: one item for each sign-in platform that this build supports, each showing
// whether the game account is linked there. Every time it is shown, the state is asked anew from the server.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "account/windows/settings_window.hpp"
#include "engine/scene/component.hpp"
#include "protocol/account/profile.hpp"

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::account {

class LinkApplicationItem;
class UserProfileService;

class LinkApplicationFragment : public Component, public ILinkApplicationFragment {
public:
    static constexpr const char* InitializationThemeId = "Initialization";
    static constexpr const char* InitializationCompleteThemeId = "InitializationComplete";
    static constexpr const char* NotSupportedByPlatformThemeId = "NotSupportedByPlatform";

    // Completes once the state has come from the server, or could not.
    void Init(std::function<void()> onComplete) override;
    void RefreshItems();

    const std::vector<Handle<LinkApplicationItem>>& Items() const { return _linkApplicationItems; }

private:
    void DestroyNotAvailableLinkApplicationItems();
    void ResetLinkApplicationItemsState();
    void RefreshLinkApplicationItemsState(std::function<void()> onComplete);
    void ApplyLinkApplicationItemsState(const std::vector<protocol::profile::PlatformAccountLinkInfo>& links);
    void SetInitializationStatus(bool isInitialization);
    void UpdateStateTheme();
    Routine RefreshNextFrame();

    std::vector<Handle<LinkApplicationItem>> _linkApplicationItems;
    Handle<app::ThemeSwitcher> _stateThemeSwitcher;

    Handle<UserProfileService> _userProfileService;
    RoutineHandle _refreshAccountLinksCoroutine;
    bool _isInitialization = false;
};

}  // namespace mg::account
