// The platform's player account: signing in to its games service, and the address for its push messages.
#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/scene/event.hpp"

namespace mg::inline engine {

enum class SignInStatus {
    Success,
    UiSignInRequired,
    DeveloperError,
    NetworkError,
    InternalError,
    Canceled,
    AlreadyInProgress,
    Failed,
    NotAuthenticated
};

// Both requests answer on the frame loop, in a later frame.
class IGamesSignIn {
public:
    virtual ~IGamesSignIn() = default;

    // May show the platform's sign-in screen, but not again once the player has declined it.
    virtual void SignIn(std::function<void(SignInStatus)> onResult) = 0;
    virtual void EnableSignInScreen() = 0;
    // Proves the sign-in to the game's server. A secret; empty if nobody is signed in.
    virtual void RequestServerAuthCode(std::function<void(std::string)> onCode) = 0;
    virtual void SignOut() = 0;

    // Empty if nobody is signed in.
    virtual std::string PlayerId() const = 0;
    virtual std::string DisplayName() const = 0;
};

struct PushMessage {
    std::string from;
    std::string sender;
    std::string link;
    std::map<std::string, std::string> data;
};

struct PushTokenResult {
    std::string token;
    std::optional<std::string> error;
};

class IPushMessaging {
public:
    virtual ~IPushMessaging() = default;

    Event<const PushMessage&> MessageReceived;

    // Answers on the frame loop, in a later frame.
    virtual void RequestToken(std::function<void(const PushTokenResult&)> onResult) = 0;
};

}  // namespace mg::inline engine
