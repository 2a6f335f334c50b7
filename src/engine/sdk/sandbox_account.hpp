// The desktop has no games service and no push messages. These stand in, and their fields decide how they answer.
#pragma once

#include <optional>

#include "engine/scene/handle.hpp"
#include "engine/sdk/account_sdk.hpp"

namespace mg::inline engine {

class SceneObject;

// One made-up player for each installation.
class SandboxGamesSignIn : public IGamesSignIn {
public:
    // What the service answers. Without one, a stand-in sign-in screen lets the player choose.
    std::optional<SignInStatus> outcome;
    std::string displayName = "Sandbox Hero";

    void SignIn(std::function<void(SignInStatus)> onResult) override;
    void EnableSignInScreen() override { _wasDeclined = false; }
    void RequestServerAuthCode(std::function<void(std::string)> onCode) override;
    void SignOut() override { _isSignedIn = false; }
    std::string PlayerId() const override;
    std::string DisplayName() const override { return _isSignedIn ? displayName : ""; }

private:
    void Answer(SignInStatus status, const std::function<void(SignInStatus)>& onResult);

    bool _isSignedIn = false;
    bool _wasDeclined = false;
    Handle<SceneObject> _screen;
};

class SandboxPushMessaging : public IPushMessaging {
public:
    std::optional<std::string> error;

    void RequestToken(std::function<void(const PushTokenResult&)> onResult) override;
};

}  // namespace mg::inline engine
