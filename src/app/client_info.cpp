/*
 * Gathers the facts about app, device and screen that are sent when identifying the client, sorts
 * server addresses into main and development ones, and builds the store links. The servers and
 * store values come from BuildConstants, and the texts that depend on the language from the
 * localization.
 */
#include "app/client_info.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "engine/device/device.hpp"
#include "engine/device/url_opener.hpp"
#include "engine/render/camera.hpp"
#include "protocol/net/auth.hpp"

namespace mg::app::Utils {

protocol::auth::ClientInfo GetClientInfo(const UIDPersistentStorageProperty& uid) {
    // Whole pixels, so that the text has the form "1080X2400".
    const glm::ivec2 screen(Camera::Current().ScreenSize());
    return {.applicationName = std::string(AppName),
            .version = std::string(AppVersion),
            .platform = std::string(Platform),
            .deviceinfo = GetDeviceInfo(),
            .screenResolution = fmt::format("{}X{}", screen.x, screen.y),
            .deviceId = uid.GetValue()};
}

std::string GetDeviceInfo() {
    return Device::Current().operatingSystem + " / " + Device::Current().model;
}

bool IsMainServer(const std::optional<Uri>& serverUri) {
    // Compares with the servers in use, so a built-in address does not count while the run has its
    // own list. No address is never a main server.
    return serverUri && std::ranges::count(BuildConstants::Servers(), *serverUri) > 0;
}

bool IsDevServer(const std::optional<Uri>& serverUri) {
    return serverUri == BuildConstants::DevelopmentServerUri();
}

std::locale GetCurrentCultureInfo() {
    std::string name = L10n("current_culture_name");
    // A culture name such as "de-DE" becomes "de_DE.UTF-8", the form that POSIX systems use. The
    // constructor throws if the system has no such locale.
    std::ranges::replace(name, '-', '_');
    try {
        return std::locale(name + ".UTF-8");
    } catch (const std::runtime_error&) {
        return std::locale::classic();
    }
}

std::string GetAppUrlInGooglePlay() {
    return fmt::format("{}?id={}", BuildConstants::StoreDetailsLink, BuildConstants::PackageId);
}

std::string GetAppLink() {
    return GetAppUrlInGooglePlay();
}

void OpenAppInStore() {
    UrlOpener::Current().Open(GetAppLink());
}

std::string GetAppShareReferralLink(std::int64_t userId, std::optional<std::string_view> referrerParams) {
    // A translated link wins if it is present and not empty; it gets the user id as its argument.
    if (const auto localized = L10nOrNull("app_share_url", userId); localized && !localized->empty()) return *localized;
    // The referrer text follows the package id directly, so a caller's own must begin with "&".
    // The encoded %26 and %3D keep the inviter inside the referrer's value. For user 42 the link
    // ends in "inviter_id42".
    return fmt::format("{}?id={}{}%26utm_content%3Dinviter_id{}", BuildConstants::StoreDetailsPage,
                       BuildConstants::PackageId, referrerParams.value_or("&referrer=utm_source%3Dshare"), userId);
}

}  // namespace mg::app::Utils
