// Where every login starts. It closes at once and logs in by itself, except after a logout, when it shows its form.
#pragma once

#include "app/settings/connection_configuration.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class TextField;
}

namespace mg::account {

class LoginWindow : public ui::Window {
private:
    Routine InitCoroutine(std::any parameters) override;
    void ShowForm();
    bool TryLoginWithLastSuccessfulConnectionConfiguration();
    void LoginBehindLoadingWindow(app::AuthenticatorPlatform platform);

    void OnGuestLoginBtnClicked();
    void OnGooglePlayLoginBtnClicked();
    void InternalLoginBtnClick();

    Handle<TextField> _loginInput;
    Handle<TextField> _passwordInput;
    Handle<TextField> _deviceUID;
};

}  // namespace mg::account
