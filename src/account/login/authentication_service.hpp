// Logs the player in: by the session of an earlier login of this run if there is one, and otherwise by platform.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "account/login/authentication_manager.hpp"
#include "net/hub/authentication_events.hpp"
#include "net/service/base_service.hpp"
#include "protocol/net/auth.hpp"

namespace mg::account {

class UserProfile;

class AuthenticationService : public net::BaseService<protocol::auth::UserAuthenticateMessage>,
                              public net::AuthenticationEvents {
public:
    using ResultCode = protocol::auth::ResultCode;

    explicit AuthenticationService(net::AppService& appService);

    // The login ended before the server was asked: at the platform, or at the update check.
    Event<> OnSocialNetworkAuthFailed;

    static bool IsAuthOk(ResultCode resultCode);

    account::AuthenticationManager& AuthenticationManager() { return _manager; }
    // Comes after the update check: a login begins at the manager. Throws without a configuration.
    void Login(const std::optional<ConnectionConfiguration>& configuration);

private:
    void SessionAuthenticate(std::function<void(bool)> onFinish);
    void AuthenticateByPlatform(const ConnectionConfiguration& configuration);
    void PlainAuthenticate(const ConnectionConfiguration& configuration);
    void ExternalAuthenticateUser(const ConnectionConfiguration& configuration);
    void GuestAuthenticate();
    template <class LoginRequest>
    void SendLogin(LoginRequest request);

    void HandleSuccess(ResultCode resultCode, std::int64_t userId, std::string userNick, std::string sessionData);
    void HandleFailure(const net::AuthenticationFailure& failure);
    void CheckAndHandleAccountCreated(ResultCode resultCode);

    std::shared_ptr<UserProfile> _profile;
    account::AuthenticationManager _manager{*this};
};

}  // namespace mg::account
