#include "account/login/login_window.hpp"

#include "account/login/authentication_service.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "core/logging/log_service.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/widgets/text_field.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {

MG_COMPONENT(LoginWindow, ui::Window, _loginInput, _passwordInput, _deviceUID, OnGuestLoginBtnClicked,
             OnGooglePlayLoginBtnClicked, InternalLoginBtnClick);

namespace {

using Platform = Authenticator::Platform;

AuthenticationManager& Authentication() {
    return net::Service<AuthenticationService>().AuthenticationManager();
}

}  // namespace

Routine LoginWindow::InitCoroutine(std::any parameters) {
    _deviceUID->SetValue(app::Settings().Uid.GetValue());
    if (app::Settings().ForceShowLogin.GetValue()) {
        ShowForm();
    } else {
        Close();
        if (!TryLoginWithLastSuccessfulConnectionConfiguration()) OnGuestLoginBtnClicked();
    }
    co_await Window::InitCoroutine(std::move(parameters));
}

void LoginWindow::ShowForm() {
    app::Settings().ForceShowLogin.SetValue(false);
    // Left under the lobby, the form would be where the back key leads.
    _windowsManager->OnServicesDataInitializationSuccess.Subscribe(this, &LoginWindow::Close);
    const auto last = app::Settings().LastConnectionConfiguration.GetValue();
    if (!last || last->AuthPlatform != Platform::Internal) return;
    _loginInput->SetValue(last->Login);
    _passwordInput->SetValue(last->Password);
}

bool LoginWindow::TryLoginWithLastSuccessfulConnectionConfiguration() {
    const auto last = Authentication().ConnectionConfiguration();
    if (!last) return false;
    const Platform platform = last->AuthPlatform;
    LogInfo("Last login detected - {}", EnumName(platform));
    if (platform != Platform::Internal && platform != Platform::Guest) {
        LogInfo("Guest login not detected, not using it for auth");
        return false;
    }
    LogInfo("{} login detected, using it for auth, uid={}", EnumName(platform), core::kMasked);
    LoginBehindLoadingWindow(platform);
    return true;
}

void LoginWindow::LoginBehindLoadingWindow(Platform platform) {
    _windowsManager->OpenWindow(ui::WindowType::Loading);
    Authentication().Login(platform);
}

void LoginWindow::OnGuestLoginBtnClicked() {
    app::Settings().Uid.SetValue(_deviceUID->Value());
    LoginBehindLoadingWindow(Platform::Guest);
}

void LoginWindow::OnGooglePlayLoginBtnClicked() {
    LoginBehindLoadingWindow(Platform::Gp);
}

void LoginWindow::InternalLoginBtnClick() {
    Authentication().SetConnectionConfiguration(
        ConnectionConfiguration::CreateInternalLoginConfiguration(_loginInput->Value(), _passwordInput->Value()));
    Authentication().Login(Platform::Internal);
}

}  // namespace mg::account
