// What it takes to log in with one platform.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace mg::app {

enum class AuthenticatorPlatform { Facebook, Vk, Ok, Gp, GameCenter, Internal, Guest };

struct ConnectionConfiguration {
    AuthenticatorPlatform AuthPlatform{};
    std::string Login;
    std::string Password;
    std::string UserId;
    std::string Token;
    std::string AppId;
    std::string SessionKey;

    static ConnectionConfiguration CreateInternalLoginConfiguration(std::string login, std::string password);
    static std::string_view PlatformString(AuthenticatorPlatform platform);
    std::string UserName() const { return std::string(PlatformString(AuthPlatform)) + UserId; }

    // JSON, with the secrets in the clear.
    std::string Serialize() const;
    static std::optional<ConnectionConfiguration> Deserialize(std::string_view text);

    // Never the fields, so that no log line can hold them.
    std::string ToString() const { return "ConnectionConfiguration"; }
    bool operator==(const ConnectionConfiguration&) const = default;
};

}  // namespace mg::app
