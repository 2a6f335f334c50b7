// What the hub needs to hear from the authentication service, which derives from this.
#pragma once

#include <string>

#include "engine/scene/event.hpp"
#include "protocol/net/auth_fwd.hpp"

namespace mg::net {

struct AuthenticationFailure {
    protocol::auth::ResultCode resultCode;
    std::string errorText;
    // The server's verdict never came, so nothing is known against the login itself.
    bool isRequestError = false;
};

class AuthenticationEvents {
public:
    Event<> UserAuthenticated;
    Event<const AuthenticationFailure&> UserNotAuthenticated;
};

}  // namespace mg::net
