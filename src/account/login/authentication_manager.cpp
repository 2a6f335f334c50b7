#include "account/login/authentication_manager.hpp"

#include <stdexcept>

#include "account/login/application_update_service.hpp"
#include "account/login/authentication_service.hpp"
#include "account/profile/change_nick_network_micro_service.hpp"
#include "account/profile/user_profile.hpp"
#include "account/profile/user_profile_service.hpp"
#include "app/analytics/analytics.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "core/text/type_extensions.hpp"
#include "engine/reflection/parsing.hpp"
#include "net/hub/app_service.hpp"
#include "net/hub/network_service.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::account {
namespace {

void ResetTutorials() {
    if (auto* tutorials = ui::ITutorialController::Instance()) tutorials->ResetAll();
}

}  // namespace

std::optional<ConnectionConfiguration> AuthenticationManager::ConnectionConfiguration() const {
    return app::Settings().LastConnectionConfiguration.GetValue();
}

void AuthenticationManager::SetConnectionConfiguration(const account::ConnectionConfiguration& configuration) {
    app::Settings().LastConnectionConfiguration.SetValue(configuration);
}

void AuthenticationManager::Login(Authenticator::Platform platform) {
    _authenticator = CreateAuthenticator(platform);
    _authenticator->Login();
}

std::unique_ptr<Authenticator> AuthenticationManager::CreateAuthenticator(Authenticator::Platform platform) {
    IAuthenticatorListener& listener = *this;
    switch (platform) {
    case Authenticator::Platform::Guest: return std::make_unique<GuestAuthenticator>(listener);
    case Authenticator::Platform::Internal: return std::make_unique<InternalAuthenticator>(listener);
    case Authenticator::Platform::Gp: return std::make_unique<GooglePlayAuthenticator>(listener);
    default: throw std::invalid_argument("There is no authenticator for the platform " + core::ToText(platform));
    }
}

void AuthenticationManager::OnSocialNetworkAuthSuccess(const account::ConnectionConfiguration& configuration) {
    SetConnectionConfiguration(configuration);
    app::Analytics::LogEventLogin(configuration.UserId);
    CheckUpdates(configuration);
}

void AuthenticationManager::OnSocialNetworkAuthFail() {
    _service.OnSocialNetworkAuthFailed.Raise();
}

// With an update to be had, it is the update dialog that goes on from here.
void AuthenticationManager::CheckUpdates(const account::ConnectionConfiguration& configuration) {
    using enum protocol::update::ApplicationUpdateStatus;
    _service.Hub().Get<ApplicationUpdateService>().CheckApplicationUpdate(
        [=, this](const protocol::update::ApplicationUpdateResponse& response) {
            if (response.updateStatus == APPLICATION_UPDATE_NONE) _service.Login(configuration);
            if (response.updateStatus == WRONG_APPLICATION_OR_VERSION) OnSocialNetworkAuthFail();
        },
        [this](net::RequestErrorType error) {
            // A busy channel means a second press of the button, and the first will have its outcome.
            if (error != net::RequestErrorType::CHANNEL_BUSY) OnSocialNetworkAuthFail();
        });
}

void AuthenticationManager::LoadUserData() {
    if (_authenticator) TakePlatformNickname();
    app::Analytics::LogEventAccountCreated();
}

void AuthenticationManager::TakePlatformNickname() {
    LogInfo("Loading user data from {}", AuthenticatorName());
    const auto userData = _authenticator->LoadUserData();
    if (!userData) return LogError("LoadUserData(): failed, userData from {} is null!", AuthenticatorName());
    LogInfo("User name {}", userData->Nickname);
    if (Trim(userData->Nickname).empty()) {
        return LogInfo("Wont change nickname, cuz it's null or empty in userData from {}", AuthenticatorName());
    }
    LogInfo("Changing nickname to {}", userData->Nickname);
    _service.Hub().Get<UserProfileService>().Nick().ChangeNick(userData->Nickname);
}

void AuthenticationManager::Logout(std::optional<app::Uri> serverUri) {
    LogInfo(">> Logout()");
    SignOutOfPlatform("Logout");
    LogInfo("Logout(): >> clearing up storage");
    app::AllServices::Get<app::IGamePersistentPropertiesService>().Clear();
    UserProfile::Clear();
    app::Settings().ForceShowLogin.SetValue(true);
    ResetTutorials();
    LogInfo("Logout(): << clean up");
    DisconnectAndReload("Logout", std::move(serverUri));
    LogInfo("<< Logout()");
}

void AuthenticationManager::Relogin() {
    SignOutOfPlatform("Relogin");
    LogInfo("Relogin(): >> clean up");
    UserProfile::Clear();
    ResetTutorials();
    LogInfo("Relogin(): << clean up");
    DisconnectAndReload("Relogin", {});
}

std::string AuthenticationManager::AuthenticatorName() const {
    const Authenticator* authenticator = _authenticator.get();
    return authenticator ? core::SimplifiedTypeName(typeid(*authenticator)) : "";
}

void AuthenticationManager::SignOutOfPlatform(std::string_view operation) {
    LogInfo("{}(): >> calling logout for {}", operation, AuthenticatorName());
    if (_authenticator) _authenticator->Logout();
    LogInfo("{}(): << calling logout for {}", operation, AuthenticatorName());
}

void AuthenticationManager::DisconnectAndReload(std::string_view operation, std::optional<app::Uri> serverUri) {
    LogInfo("{}(): starting disconnect", operation);
    _service.Hub().Get<net::NetworkService>().Disconnect([=] {
        LogInfo("{}(): disconnect complete", operation);
        auto& storedUri = app::Settings().ServerUri;
        if (serverUri) storedUri.SetValue(*serverUri);
        LogInfo("{}(): reloading scene (serverUri: {})", operation, storedUri.ValueText());
        app::SceneLoadingManager::LoadMainScene();
    });
}

}  // namespace mg::account
