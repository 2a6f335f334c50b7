// How the client describes itself to the server and to the player, and the links to its page in the store.
#pragma once

#include <cstdint>
#include <locale>
#include <optional>
#include <string>
#include <string_view>

#include "app/build_constants.hpp"
#include "protocol/net/auth_fwd.hpp"

namespace mg::app {

class UIDPersistentStorageProperty;

namespace Utils {

constexpr std::string_view AppName = "Marrowgate";
constexpr std::string_view AppVersion = BuildConstants::BUILD_VERSION;
constexpr std::string_view BuildNumber = BuildConstants::BUILD_NUMBER;
// The only platform that the server knows.
constexpr std::string_view Platform = "android";

protocol::auth::ClientInfo GetClientInfo(const UIDPersistentStorageProperty& uid);
std::string GetDeviceInfo();

// The backup counts as a main server.
bool IsMainServer(const std::optional<Uri>& serverUri);
bool IsDevServer(const std::optional<Uri>& serverUri);

// The conventions of the current language; the invariant ones if this computer does not have them.
std::locale GetCurrentCultureInfo();

std::string GetAppUrlInGooglePlay();
std::string GetAppLink();
void OpenAppInStore();
std::string GetAppShareReferralLink(std::int64_t userId, std::optional<std::string_view> referrerParams = {});

}  // namespace Utils
}  // namespace mg::app
