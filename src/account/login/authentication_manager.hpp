// Leads a login from the platform's sign-in through the update check to the server, and carries out a logout.
#pragma once

#include <memory>
#include <optional>

#include "account/login/authenticators.hpp"
#include "app/uri.hpp"

namespace mg::account {

class AuthenticationService;

class AuthenticationManager : private Authenticator::IAuthenticatorListener {
public:
    explicit AuthenticationManager(AuthenticationService& service) : _service(service) {}

    // Throws for a platform other than Guest, Internal and Gp.
    void Login(Authenticator::Platform platform);
    // Forgets the account and nearly every setting, and comes back at the login form, on the given server if any.
    void Logout(std::optional<app::Uri> serverUri = {});
    // Keeps the settings, and comes back by a full login.
    void Relogin();
    // For a new account: takes over the name that the player has on the platform.
    void LoadUserData();

    // That of the last login, stored before the server has seen it.
    std::optional<account::ConnectionConfiguration> ConnectionConfiguration() const;
    void SetConnectionConfiguration(const account::ConnectionConfiguration& configuration);
    bool HasAvailableConfig() const { return ConnectionConfiguration().has_value(); }

private:
    void OnSocialNetworkAuthSuccess(const account::ConnectionConfiguration& configuration) override;
    void OnSocialNetworkAuthFail() override;

    std::unique_ptr<Authenticator> CreateAuthenticator(Authenticator::Platform platform);
    void CheckUpdates(const account::ConnectionConfiguration& configuration);
    void TakePlatformNickname();
    std::string AuthenticatorName() const;
    void SignOutOfPlatform(std::string_view operation);
    void DisconnectAndReload(std::string_view operation, std::optional<app::Uri> serverUri);

    AuthenticationService& _service;
    std::unique_ptr<Authenticator> _authenticator;
};

}  // namespace mg::account
