// Shows the game account that a platform account already belongs to, and asks whether the player moves to it.
// It reports once, however it is closed: confirmed only through its OK button.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "protocol/account/profile.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::account {

class ProfileUserInfo;

struct ConfirmAccountLinkDialogParameters {
    using ResultListener =
        std::function<void(bool isConfirmed, const std::optional<protocol::profile::UserProfile>& profile)>;

    std::int64_t UserId = 0;  // the game account that holds the platform account
    ResultListener OnResult;
};

class ConfirmAccountLinkDialog : public ui::WindowWithParams<ConfirmAccountLinkDialogParameters> {
public:
    bool ActivateWindowAfterInit() const override { return true; }
    bool ShowProgressDuringInit() const override { return true; }

    void OnOkButtonPressed();
    void OnCancelButtonPressed() { Close(); }
    void Close() override;

private:
    Routine InitCoroutine(WindowParameters parameters) override;
    void OnDestroy() override;
    void Report();

    Handle<ProfileUserInfo> _userInfo;
    Handle<Text> _registrationDateLabel;
    Handle<Text> _lastLoginDateLabel;

    bool _isConfirmed = false;
    std::optional<protocol::profile::UserProfile> _profile;
    WindowParameters::ResultListener _onResultListener;
};

}  // namespace mg::account
