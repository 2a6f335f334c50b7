/*
 * Holds the values set by the deployment and decides which servers the client uses. A run's own
 * list, kept in the world, takes the place of the built-in one as a whole; the two are not merged.
 * Local addresses stand in for endpoints that the deployment leaves empty.
 */
#include "app/build_constants.hpp"

#include "app/deployment.hpp"
#include "core/collections/extensions.hpp"
#include "engine/scene/world.hpp"

namespace mg::app::BuildConstants {
namespace {

// Two spellings of one local server, because the main and the backup address must differ.
constexpr std::string_view kLocalMain = "ws://127.0.0.1:7350/ws";
constexpr std::string_view kLocalBackup = "ws://localhost:7350/ws";
constexpr std::string_view kLocalDevelopment = "ws://127.0.0.1:7351/ws";

Uri Endpoint(std::string_view deployed, std::string_view local) {
    return Uri::Parse(deployed.empty() ? local : deployed);
}

// The connection walks the list by looking its address up, so a repeat would make it circle for ever.
std::vector<Uri> Distinct(const std::vector<Uri>& addresses) {
    std::vector<Uri> distinct;
    // The first of several equal addresses keeps its place, so the main one stays in front. If
    // main and backup are equal, the list has one entry.
    core::AddRangeExclusive(distinct, addresses);
    return distinct;
}

}  // namespace

const std::string_view GooglePlayAppId = MG_SIGN_IN_APP_ID;
const std::string_view AdsAppKey = MG_ADS_APP_KEY;
const std::string_view AttributionApiKey = MG_ATTRIBUTION_API_KEY;
const std::string_view StorePublicKey = MG_STORE_PUBLIC_KEY;
const std::string_view DeveloperLogin = MG_DEVELOPER_LOGIN;
const std::string_view DeveloperPassword = MG_DEVELOPER_PASSWORD;
const std::string_view PackageId = MG_PACKAGE_ID;
const std::string_view StoreDetailsLink = MG_STORE_LINK;
const std::string_view StoreDetailsPage = MG_STORE_PAGE;

const std::vector<Uri>& BuiltInServers() {
    static const auto servers =
        Distinct({Endpoint(MG_MAIN_SERVER, kLocalMain), Endpoint(MG_BACKUP_SERVER, kLocalBackup)});
    return servers;
}

const std::vector<Uri>& Servers() {
    const auto& own = RunServers::Current().servers;
    // An empty list means that the run has none of its own. Otherwise the reference points into
    // RunServers, and a later Use changes what it shows.
    return own.empty() ? BuiltInServers() : own;
}

const Uri& DefaultMainServerUri() {
    // There is a first element in either case: the built-in list has at least the main endpoint,
    // and an own list is used only if it is not empty.
    return Servers().front();
}

const Uri& DevelopmentServerUri() {
    static const Uri server = Endpoint(MG_DEVELOPMENT_SERVER, kLocalDevelopment);
    return server;
}

bool HasDeployedServers() {
    return !std::string_view(MG_MAIN_SERVER).empty();
}

RunServers& RunServers::Current() {
    return World::Current().Local<RunServers>();
}

void RunServers::Use(const std::vector<Uri>& addresses, Origin from) {
    servers = Distinct(addresses);
    origin = from;
    // Clears the choice of an earlier call, so that in-process servers never inherit one from the
    // command line.
    selected.reset();
    if (from == Origin::CommandLine && !servers.empty()) selected = servers.front();
}

}  // namespace mg::app::BuildConstants
