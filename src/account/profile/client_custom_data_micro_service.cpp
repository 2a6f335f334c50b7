/*
 * Reads the client's flags from the player's profile and writes them back as JSON. An arriving
 * profile is parsed into _data, and a text that yields nothing is replaced by the defaults, which
 * are sent to the server at once. Changes go the other way: _data first, then the request.
 */
#include "account/profile/client_custom_data_micro_service.hpp"

#include <nlohmann/json.hpp>

#include "account/profile/user_profile.hpp"
#include "core/logging/proto_extensions.hpp"
#include "protocol/account/profile.hpp"

namespace mg::account {
namespace {

namespace profile = protocol::profile;

// Both the writer and the reader use this name. Changing it would make flags that are already
// saved read as false.
constexpr const char* kTutorialMember = "IsChallengeTutorialComplete";

}  // namespace

std::string ClientCustomData::ToJson() const {
    // The doubled braces make an object with one member, such as
    // {"IsChallengeTutorialComplete":true}.
    return nlohmann::json{{kTutorialMember, IsChallengeTutorialComplete}}.dump();
}

ClientCustomDataMicroService::ClientCustomDataMicroService(const ISendRequestProvider& service)
    : NetworkMicroService(service), _profile(UserProfile::Shared()) {}

std::optional<ClientCustomData> ClientCustomDataMicroService::DeSerializeClientCustomData(std::string_view text) try {
    // A new account has no document yet: nothing to read, but nothing wrong either.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return std::nullopt;
    // A missing member reads as false, so {} is valid. Broken JSON, a text such as [1] that is no
    // object, or a member of the wrong type throws, and the handler below turns that into nullopt.
    return account::ClientCustomData{nlohmann::json::parse(text).value(kTutorialMember, false)};
} catch (const nlohmann::json::exception& error) {
    LogWarning("Can't deserialize ClientCustomData\nexception={}", error.what());
    return std::nullopt;
}

void ClientCustomDataMicroService::ChangeClientCustomData(const account::ClientCustomData& value) {
    // Has to precede the serialization, which reads _data and not the parameter.
    _data = value;
    const std::string text = SerializeClientCustomData();
    _log.LogDebug("Saving ClientCustomData on server: {0}\nserializedData={0}", text);
    SaveDataOnServerRequest(text, [this](const profile::ChangeClientCustomDataResponse& response) {
        _log.LogDebug("SaveDataOnServer response: {}", core::ProtoToString(response));
    });
}

void ClientCustomDataMicroService::SaveDataOnServerRequest(
    std::string text, net::Callback<profile::ChangeClientCustomDataResponse> callback) {
    SequelRequest(profile::ChangeClientCustomDataRequest{.clientCustomData = std::move(text)}, callback, {},
                  net::EXTENDED_TIMEOUT);
}

bool ClientCustomDataMicroService::HandleServerMessage(const profile::UserProfileMessage& message) {
    // False leaves the message unhandled. A profile response counts as handled even when it
    // belongs to another player.
    if (!message.profileResponse) return false;
    const auto& record = message.profileResponse->profile;
    // Other players' profiles arrive by the same message and must not overwrite this player's
    // flags.
    if (record && record->id == _profile->UserId) InitClientCustomDataFromUserProfile(record->clientCustomData);
    return true;
}

void ClientCustomDataMicroService::InitClientCustomDataFromUserProfile(std::string_view text) {
    const auto read = DeSerializeClientCustomData(text);
    _data = read.value_or(account::ClientCustomData{});
    if (!read) {
        _log.LogDebug("ClientCustomData deserialize failed, using default instance and saving data on server {}",
                      _data.ToJson());
        // Blank and unreadable texts both end here, so the server is sent a readable default
        // document.
        ChangeClientCustomData(_data);
    }
    _log.LogDebug("ClientCustomData initialized: {}", read ? read->ToJson() : "");
    // Raised after _data is set, for parsed and default flags alike. ChangeClientCustomData itself
    // doesn't raise it.
    OnClientCustomDataChanged.Raise();
}

}  // namespace mg::account
