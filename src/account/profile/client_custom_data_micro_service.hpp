// The client's own flags, which the server keeps as a JSON text in the player's profile.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/logging/log_service.hpp"
#include "net/service/network_micro_service.hpp"
#include "protocol/account/profile_fwd.hpp"

namespace mg::account {

class UserProfile;

struct ClientCustomData {
    bool IsChallengeTutorialComplete = false;

    std::string ToJson() const;
    bool operator==(const ClientCustomData&) const = default;
};

class ClientCustomDataMicroService : public net::NetworkMicroService<protocol::profile::UserProfileMessage> {
public:
    explicit ClientCustomDataMicroService(const ISendRequestProvider& service);

    // When the player's own profile has arrived.
    Event<> OnClientCustomDataChanged;

    const account::ClientCustomData& ClientCustomData() const { return _data; }
    // Holds at once, whether or not the server takes it.
    void ChangeClientCustomData(const account::ClientCustomData& value);

    std::string SerializeClientCustomData() const { return _data.ToJson(); }
    static std::optional<account::ClientCustomData> DeSerializeClientCustomData(std::string_view text);

private:
    bool HandleServerMessage(const protocol::profile::UserProfileMessage& message) override;
    void InitClientCustomDataFromUserProfile(std::string_view text);
    void SaveDataOnServerRequest(std::string text,
                                 net::Callback<protocol::profile::ChangeClientCustomDataResponse> callback);

    std::shared_ptr<UserProfile> _profile;
    account::ClientCustomData _data;
    core::LogService _log{"CUSTOM_CLIENT_DATA_SERVICE"};
};

}  // namespace mg::account
