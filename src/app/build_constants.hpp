// What is fixed when the client is built. The values that differ between deployments come from cmake/Deployment.cmake.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "app/uri.hpp"

namespace mg::app::BuildConstants {

constexpr std::string_view AppName;
constexpr std::string_view AppNameKey;
constexpr std::string_view ItunesAppId;
constexpr int GameModuleId = 100;
constexpr int GameKindId = 0;
constexpr std::string_view BUILD_VERSION = "1.7.3";
constexpr std::string_view BUILD_NUMBER = "1159";
constexpr std::string_view BUILD_TIMESTAMP = "28/04/2025 19:42:54";

// Development builds carry the developer tools; a release build has none of them.
#ifdef NDEBUG
constexpr bool IsDevelopmentBuild = false;
#else
constexpr bool IsDevelopmentBuild = true;
#endif
// The preference that shows the developer tools of a development build.
constexpr std::string_view PREFS_KEY_DEVELOPER_OPTIONS = "DeveloperOptions";

// Empty unless the deployment sets them.
extern const std::string_view GooglePlayAppId;
extern const std::string_view AdsAppKey;
extern const std::string_view AttributionApiKey;
extern const std::string_view StorePublicKey;
extern const std::string_view DeveloperLogin;
extern const std::string_view DeveloperPassword;

extern const std::string_view PackageId;
// The game's page in the store, as a link for the store's own program and for a browser.
extern const std::string_view StoreDetailsLink;
extern const std::string_view StoreDetailsPage;

// The main endpoint, then the backup: the build's, unless this run has its own.
const std::vector<Uri>& Servers();
const Uri& DefaultMainServerUri();
const Uri& DevelopmentServerUri();
const std::vector<Uri>& BuiltInServers();
// False if the build names no server, and so is meant for the local one.
bool HasDeployedServers();

// Servers for this run alone, which are never saved. Set before start-up.
struct RunServers {
    enum class Origin { InProcess, CommandLine };

    static RunServers& Current();

    // Those from the command line win over a stored address; the in-process one does not.
    void Use(const std::vector<Uri>& addresses, Origin from);

    std::vector<Uri> servers;
    Origin origin = Origin::InProcess;
    std::optional<Uri> selected;  // stands in for the stored address
};

}  // namespace mg::app::BuildConstants
