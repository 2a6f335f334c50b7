#include "account/login/authentication_service.hpp"

#include <stdexcept>

#include "account/profile/user_profile.hpp"
#include "account/profile/user_profile_service.hpp"
#include "app/client_info.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "net/hub/app_service.hpp"
#include "net/hub/network_service.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::account {
namespace {

namespace auth = protocol::auth;

void ClearSessionData() {
    UserProfile::Instance().sessionData.clear();
}

void ScheduleTrailerStart() {
    LogInfo("ScheduleTrailerStart");
    app::Settings().ShowTrailer.SetValue(true);
}

}  // namespace

AuthenticationService::AuthenticationService(net::AppService& appService)
    : BaseService(appService, "Authenticate Service"), _profile(UserProfile::Shared()) {
    appService.Get<net::NetworkService>().Kick.Subscribe(this, ClearSessionData);
}

bool AuthenticationService::IsAuthOk(ResultCode resultCode) {
    return resultCode == ResultCode::AUTHENTICATION_SUCCESSFUL || resultCode == ResultCode::ACCOUNT_CREATED ||
           resultCode == ResultCode::USER_ALREADY_AUTHENTICATED;
}

void AuthenticationService::Login(const std::optional<ConnectionConfiguration>& configuration) {
    if (!configuration) throw std::invalid_argument("Connection configuration can`t be null");
    LogInfo("Trying session auth at first");
    SessionAuthenticate([=, this](bool isLoggedIn) {
        if (!isLoggedIn) AuthenticateByPlatform(*configuration);
    });
}

void AuthenticationService::SessionAuthenticate(std::function<void(bool)> onFinish) {
    if (_profile->sessionData.empty()) return onFinish(false);
    const auto onAnswer = [=, this](const auth::SessionAuthenticateUserResponse* response) {
        const bool isAccepted = response && IsAuthOk(response->resultCode);
        LogInfo("Session authentication {}", isAccepted ? "success" : "failed");
        if (isAccepted)
            HandleSuccess(response->resultCode, _profile->UserId, _profile->Nickname, _profile->sessionData);
        onFinish(isAccepted);
    };
    RequestWithDefaultErrorHandling(
        auth::SessionAuthenticateUserRequest{.sessionData = _profile->sessionData,
                                             .userLocale = app::Settings().Locale.GetValue().Name},
        onAnswer);
}

void AuthenticationService::AuthenticateByPlatform(const ConnectionConfiguration& configuration) {
    LogInfo("Trying default authentication process AuthPlatform={}", core::ToText(configuration.AuthPlatform));
    switch (configuration.AuthPlatform) {
        using enum Authenticator::Platform;
    case Facebook:
    case Vk:
    case Ok:
    case Gp:
    case GameCenter: return ExternalAuthenticateUser(configuration);
    case Internal: return PlainAuthenticate(configuration);
    case Guest: return GuestAuthenticate();
    }
    OnSocialNetworkAuthFailed.Raise();
}

template <class LoginRequest>
void AuthenticationService::SendLogin(LoginRequest request) {
    request.userLocale = app::Settings().Locale.GetValue().Name;
    request.clientInfo = app::Utils::GetClientInfo(app::Settings().Uid);
    Request(
        std::move(request),
        [this](const LoginRequest::Response& response) {
            if (!IsAuthOk(response.resultCode)) return HandleFailure({response.resultCode, response.errorText});
            HandleSuccess(response.resultCode, response.userId, response.userNick, response.sessionData.value_or(""));
        },
        [this](net::RequestErrorType error) {
            HandleFailure({.resultCode = ResultCode::AUTHENTICATION_FAILED,
                           .errorText = fmt::format("Request error: {}", EnumName(error)),
                           .isRequestError = true});
        });
}

void AuthenticationService::PlainAuthenticate(const ConnectionConfiguration& configuration) {
    if (configuration.Login.empty() || configuration.Password.empty()) {
        return HandleFailure({ResultCode::INVALID_NAME_OR_PASSWORD, "Login or password invalid"});
    }
    SendLogin(
        auth::PlainAuthenticateUserRequest{.userName = configuration.Login, .userPassword = configuration.Password});
}

void AuthenticationService::ExternalAuthenticateUser(const ConnectionConfiguration& configuration) {
    SendLogin(auth::ExternalAuthenticateUserRequest{.userName = configuration.UserName(),
                                                    .userAuthToken = configuration.Token,
                                                    .applicationId = configuration.AppId,
                                                    .sessionKey = configuration.SessionKey});
}

void AuthenticationService::GuestAuthenticate() {
    SendLogin(auth::GuestAuthenticateUserRequest{.uid = app::Settings().Uid.GetValue()});
}

void AuthenticationService::HandleSuccess(ResultCode resultCode, std::int64_t userId, std::string userNick,
                                          std::string sessionData) {
    LogInfo("User auth success! resultCode={}", resultCode);
    _profile->UserId.SetValue(userId);
    _profile->Nickname.SetValue(std::move(userNick));
    _profile->sessionData = std::move(sessionData);
    Hub().Get<UserProfileService>().ChangeLocaleOnServer([=, this] {
        CheckAndHandleAccountCreated(resultCode);
        if (auto* tutorials = ui::ITutorialController::Instance()) {
            tutorials->StartTutorial(app::Settings().CurrentTutorialType.GetValue());
        }
        UserAuthenticated.Raise();
    });
}

void AuthenticationService::HandleFailure(const net::AuthenticationFailure& failure) {
    LogInfo("User auth failed! resultCode={} error text={}", failure.resultCode, failure.errorText);
    ClearSessionData();
    UserNotAuthenticated.Raise(failure);
}

void AuthenticationService::CheckAndHandleAccountCreated(ResultCode resultCode) {
    if (resultCode != ResultCode::ACCOUNT_CREATED) return;
    if (auto* tutorials = ui::ITutorialController::Instance()) tutorials->ScheduleTutorialStart();
    ScheduleTrailerStart();
    _manager.LoadUserData();
}

}  // namespace mg::account
