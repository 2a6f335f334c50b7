// The ways to sign in to a platform. Each ends in a configuration with which the server can be asked for a login.
#pragma once

#include <optional>
#include <string>

#include "app/settings/connection_configuration.hpp"
#include "engine/scene/handle.hpp"
#include "engine/sdk/account_sdk.hpp"

namespace mg::account {

using app::ConnectionConfiguration;

class Authenticator : public Tracked {
public:
    using Platform = app::AuthenticatorPlatform;

    struct UserData {
        std::string Nickname;
    };

    // Outlives its authenticator.
    class IAuthenticatorListener {
    public:
        virtual ~IAuthenticatorListener() = default;
        virtual void OnSocialNetworkAuthSuccess(const ConnectionConfiguration& configuration) = 0;
        virtual void OnSocialNetworkAuthFail() = 0;
    };

    explicit Authenticator(IAuthenticatorListener& listener) : _authListener(listener) {}

    // The listener hears of one outcome, at once or later.
    virtual void Login() = 0;
    virtual void Logout() {}
    virtual std::optional<UserData> LoadUserData() const { return std::nullopt; }

protected:
    IAuthenticatorListener& _authListener;
};

class GuestAuthenticator : public Authenticator {
public:
    using Authenticator::Authenticator;

    void Login() override;
    std::optional<UserData> LoadUserData() const override { return UserData{}; }
};

// By name and password, which the login window has stored beforehand.
class InternalAuthenticator : public Authenticator {
public:
    using Authenticator::Authenticator;

    void Login() override;
};

// By the platform's games service.
class GooglePlayAuthenticator : public Authenticator {
public:
    using Authenticator::Authenticator;

    static void ForceToOpenUiSignInNextAuthenticationAttempt();

    void Login() override;
    void Logout() override;
    std::optional<UserData> LoadUserData() const override;

private:
    void OnAuth(SignInStatus status);
    void OnServerAuthCode(std::string code);
};

}  // namespace mg::account
