// One sign-in platform in the settings' account part: whether the game account is linked to an account there, and the
// button that links or unlinks it. Linking signs in to the platform first, and may move the player to the game account
// that already holds the platform account, once the player has confirmed that.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "account/login/authenticators.hpp"
#include "engine/scene/component.hpp"
#include "protocol/account/profile.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class WindowsManager;
}

namespace mg::account {

class UserProfileService;

class LinkApplicationItem : public Component {
public:
    using Platform = protocol::profile::AccountLinkPlatform;
    using LinkInfo = protocol::profile::PlatformAccountLinkInfo;
    // Gets no configuration if the sign-in failed. Comes exactly once.
    using AuthCallback = std::function<void(std::optional<ConnectionConfiguration>)>;

    // The themes of the button's label.
    static constexpr const char* LinkedThemeId = "Linked";
    static constexpr const char* NotLinkedThemeId = "NotLinked";

    virtual Platform GetPlatform() const = 0;
    virtual bool IsAvailable() const = 0;
    // The player's name on the platform.
    virtual std::string GetNickname() const = 0;
    virtual std::string GetLinkPlatformName() const = 0;
    virtual void RequestPlatformAuth(AuthCallback callback) = 0;

    void Init(std::optional<LinkInfo> accountLinkInfo, UserProfileService& userProfileService);
    void UpdateStatus();
    void OnLinkButtonClicked();

    const std::optional<LinkInfo>& AccountLinkInfo() const { return _accountLinkInfo; }
    bool IsLinking() const { return _isLinking; }
    bool IsUnlinking() const { return _isUnlinking; }

protected:
    // Logged always, and shown as a toast only when important. A key without a text shows as itself.
    template <class... Values>
    void ShowToast(std::string_view key, bool important, const Values&... values);

private:
    void Link();
    Routine CreateLinkInternal();
    Routine HandleLinkResponse(std::string platformAccountId,
                               protocol::profile::CreatePlatformAccountLinkResponse response);
    void OnLinked(bool needToRelogin);
    void Unlink();
    void SendUnlink();
    void OnUnlinkAnswer(const protocol::profile::ResetPlatformAccountLinkResponse* response);
    void OnUnlinked(bool needToRelogin);
    void Relogin();
    void RefreshFragment();
    std::string PlatformText() const;

    Handle<Text> _status;
    Handle<app::ThemeSwitcher> _linkThemeSwitcher;  // the button's label, if any

    std::optional<LinkInfo> _accountLinkInfo;
    Handle<UserProfileService> _userProfileService;
    Handle<ui::WindowsManager> _windowManager;
    bool _isUnlinking = false;
    bool _isLinking = false;
};

// Through the platform's games service.
class LinkApplicationItemPlayGames : public LinkApplicationItem, public Authenticator::IAuthenticatorListener {
public:
    // A sign-in that has not answered by then counts as failed, so that the button works again.
    static constexpr double kSignInSeconds = 120;

    Platform GetPlatform() const override { return Platform::GOOGLE_PLAY; }
    bool IsAvailable() const override { return true; }
    std::string GetNickname() const override;
    std::string GetLinkPlatformName() const override;
    void RequestPlatformAuth(AuthCallback callback) override;

private:
    void OnSocialNetworkAuthSuccess(const ConnectionConfiguration& configuration) override;
    void OnSocialNetworkAuthFail() override;
    void Finish(std::optional<ConnectionConfiguration> configuration);
    Routine GiveUpSignIn();

    std::unique_ptr<GooglePlayAuthenticator> _authenticator;
    AuthCallback _onAuthFinishAction;
    RoutineHandle _signInLimit;
};

}  // namespace mg::account
