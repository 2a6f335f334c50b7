// The desktop has no games service and no push messages. These stand in, and their fields decide how they answer.
#pragma once

#include "engine/sdk/account_sdk.hpp"

namespace mg::inline engine {

// One made-up player for each installation.
class SandboxGamesSignIn : public IGamesSignIn {
public:
    // What the player, or the service, makes of the sign-in screen.
    SignInStatus outcome = SignInStatus::Success;
    std::string displayName = "Sandbox Hero";

    void SignIn(std::function<void(SignInStatus)> onResult) override;
    void EnableSignInScreen() override { _wasDeclined = false; }
    void RequestServerAuthCode(std::function<void(std::string)> onCode) override;
    void SignOut() override { _isSignedIn = false; }
    std::string PlayerId() const override;
    std::string DisplayName() const override { return _isSignedIn ? displayName : ""; }

private:
    bool _isSignedIn = false;
    bool _wasDeclined = false;
};

class SandboxPushMessaging : public IPushMessaging {
public:
    std::optional<std::string> error;

    void RequestToken(std::function<void(const PushTokenResult&)> onResult) override;
};

}  // namespace mg::inline engine
