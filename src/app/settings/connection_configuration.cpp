#include "app/settings/connection_configuration.hpp"

#include <nlohmann/json.hpp>

#include "engine/reflection/enum_names.hpp"

namespace mg::app {
namespace {

constexpr const char* kPlatformMember = "AuthPlatform";
constexpr std::pair<const char*, std::string ConnectionConfiguration::*> kTextMembers[] = {
    {"Login", &ConnectionConfiguration::Login},   {"Password", &ConnectionConfiguration::Password},
    {"UserId", &ConnectionConfiguration::UserId}, {"Token", &ConnectionConfiguration::Token},
    {"AppId", &ConnectionConfiguration::AppId},   {"SessionKey", &ConnectionConfiguration::SessionKey},
};

}  // namespace

ConnectionConfiguration ConnectionConfiguration::CreateInternalLoginConfiguration(std::string login,
                                                                                  std::string password) {
    return {
        .AuthPlatform = AuthenticatorPlatform::Internal, .Login = std::move(login), .Password = std::move(password)};
}

std::string_view ConnectionConfiguration::PlatformString(AuthenticatorPlatform platform) {
    switch (platform) {
    case AuthenticatorPlatform::Facebook: return "fb:";
    case AuthenticatorPlatform::Vk: return "vk:";
    case AuthenticatorPlatform::Ok: return "ok:";
    case AuthenticatorPlatform::Gp: return "gp:";
    case AuthenticatorPlatform::GameCenter: return "agc:";
    default: return "";
    }
}

std::string ConnectionConfiguration::Serialize() const {
    nlohmann::ordered_json json{{kPlatformMember, int(AuthPlatform)}};
    for (const auto& [name, member] : kTextMembers) json[name] = this->*member;
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<ConnectionConfiguration> ConnectionConfiguration::Deserialize(std::string_view text) try {
    const auto json = nlohmann::ordered_json::parse(text);
    if (json.contains(kPlatformMember) && !json[kPlatformMember].is_number_integer()) return std::nullopt;
    ConnectionConfiguration configuration{.AuthPlatform = AuthenticatorPlatform(json.value(kPlatformMember, 0))};
    if (EnumName(configuration.AuthPlatform).empty()) return std::nullopt;
    for (const auto& [name, member] : kTextMembers) {
        if (json.contains(name) && !json[name].is_null()) json[name].get_to(configuration.*member);
    }
    return configuration;
} catch (const nlohmann::ordered_json::exception&) {
    return std::nullopt;
}

}  // namespace mg::app
