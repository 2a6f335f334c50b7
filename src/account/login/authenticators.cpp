#include "account/login/authenticators.hpp"

#include "app/build_constants.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/enum_names.hpp"
#include "engine/sdk/sdks.hpp"

namespace mg::account {
namespace {

IGamesSignIn& GamesService() {
    return *Sdks::Current().gamesSignIn;
}

}  // namespace

void GuestAuthenticator::Login() {
    const auto last = app::Settings().LastConnectionConfiguration.GetValue();
    const bool wasGuest = last && last->AuthPlatform == Platform::Guest;
    _authListener.OnSocialNetworkAuthSuccess(wasGuest ? *last : ConnectionConfiguration{Platform::Guest});
}

void InternalAuthenticator::Login() {
    const auto last = app::Settings().LastConnectionConfiguration.GetValue();
    last ? _authListener.OnSocialNetworkAuthSuccess(*last) : _authListener.OnSocialNetworkAuthFail();
}

void GooglePlayAuthenticator::ForceToOpenUiSignInNextAuthenticationAttempt() {
    GamesService().EnableSignInScreen();
}

void GooglePlayAuthenticator::Login() {
    GamesService().SignIn(Bound(this, &GooglePlayAuthenticator::OnAuth));
}

void GooglePlayAuthenticator::Logout() {
    GamesService().SignOut();
}

std::optional<Authenticator::UserData> GooglePlayAuthenticator::LoadUserData() const {
    return UserData{GamesService().DisplayName()};
}

void GooglePlayAuthenticator::OnAuth(SignInStatus status) {
    LogInfo("On auth! signInStatus={}", EnumName(status));
    if (status == SignInStatus::Canceled) ForceToOpenUiSignInNextAuthenticationAttempt();
    if (status != SignInStatus::Success) return _authListener.OnSocialNetworkAuthFail();
    LogInfo("User id {}", GamesService().PlayerId());
    GamesService().RequestServerAuthCode(Bound(this, &GooglePlayAuthenticator::OnServerAuthCode));
}

void GooglePlayAuthenticator::OnServerAuthCode(std::string code) {
    _authListener.OnSocialNetworkAuthSuccess({.AuthPlatform = Platform::Gp,
                                              .UserId = GamesService().PlayerId(),
                                              .Token = std::move(code),
                                              .AppId = std::string(app::BuildConstants::GooglePlayAppId)});
}

}  // namespace mg::account
