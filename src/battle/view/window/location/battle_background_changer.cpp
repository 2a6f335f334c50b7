/*
 * Chooses the location behind the board from a table's profile and replaces it on request.
 * InitBackground settles the fallback for the game type and then tries the alias that the table
 * names. The factory makes the locations, and ChangeLocation is the one place where the old one is
 * destroyed and the new one kept.
 */
#include "battle/view/window/location/battle_background_changer.hpp"

#include <fmt/format.h>

#include "battle/view/window/location/location.hpp"
#include "core/logging/log_service.hpp"
#include "core/table_profile_helper.hpp"
#include "protocol/table/table.hpp"

namespace mg::battle {
namespace {

const core::LogService kLog("BATTLE/BACKGROUND_CHANGER");

}  // namespace

BattleBackgroundChanger::BattleBackgroundChanger(LocationFactory& locationFactory)
    : _locationFactory(&locationFactory) {}

std::string BattleBackgroundChanger::GetTableAliasFromTableProfile(const Profile& profile) {
    return core::TableProfileHelper::GetStringParameter(profile.conventions, "tablealias");
}

std::string BattleBackgroundChanger::GetZoneNameFromTableProfile(const Profile& profile) {
    return core::TableProfileHelper::GetStringParameter(profile.conventions, "zoneName");
}

std::string BattleBackgroundChanger::BuildAdventureFallbackAlias(const Profile& profile) {
    // A zone named "Zone3" gives "Zone3_1".
    return fmt::format(fmt::runtime("{0}_1"), GetZoneNameFromTableProfile(profile));
}

std::string BattleBackgroundChanger::GetFallbackAliasFromTableProfile(const Profile& profile) {
    using namespace core::TableProfileHelper;
    const std::string gameType = GetGameType(&profile).value_or("");
    // The arena's alias is the starting value, so an arena battle and an unknown game type both
    // keep it; the unknown one is logged as well.
    std::string alias = ArenaFallbackAlias;
    if (gameType == GAME_TYPE_TUTORIAL) {
        alias = ArenaTutorialFallbackAlias;
    } else if (gameType == GAME_TYPE_ADVENTURE) {
        alias = BuildAdventureFallbackAlias(profile);
    } else if (gameType == GAME_TYPE_CHALLENGE) {
        alias = ChallengeFallbackAlias;
    } else if (gameType != GAME_TYPE_ARENA) {
        // A battle of a kind that this game does not know is still worth playing.
        kLog.LogError("GameType not supported {}, using the arena's location", gameType);
    }
    kLog.LogDebug("FallbackAlias: {}", alias);
    return alias;
}

std::string BattleBackgroundChanger::InitBackground(const Profile& profile) {
    // The fallback must be set before SetBattleBackground, which turns to it if the factory makes
    // nothing for the table's alias.
    Init(GetFallbackAliasFromTableProfile(profile));
    const std::string alias = GetTableAliasFromTableProfile(profile);
    SetBattleBackground(alias);
    // This is the alias that the table asked for, even when the fallback is what is shown.
    return alias;
}

void BattleBackgroundChanger::SetBattleBackground(const std::string& alias) {
    kLog.LogDebug("SetBattleBackground: {}", alias);
    // Asking again for the location that is already shown keeps it, instead of destroying it and
    // building a copy.
    if (_curLocation && _curLocation->Alias() == alias) return;
    Location* location = _locationFactory->CreateLocation(alias);
    if (!location) {
        kLog.LogWarning("No location {}, using {}", alias, _fallbackAlias);
        location = _locationFactory->CreateLocation(_fallbackAlias);
    }
    if (location) ChangeLocation(location);
}

void BattleBackgroundChanger::SetNextBackground() {
    // With no current location the factory starts from an end of its list: the first for next, the
    // last for previous.
    ChangeLocation(_locationFactory->CreateNextLocation(_curLocation));
}

void BattleBackgroundChanger::SetPrevBackground() {
    ChangeLocation(_locationFactory->CreatePrevLocation(_curLocation));
}

void BattleBackgroundChanger::ChangeLocation(Location* location) {
    // A disabled factory or an empty list hands back the current location itself. Without this
    // check it would be destroyed and then kept.
    if (!location || location == _curLocation.Get()) return;
    // The factory keeps no record of what it has made, so the old location would stay in the scene
    // if it were not destroyed here.
    if (_curLocation) _curLocation->Object().Destroy();
    _curLocation = location;
    kLog.LogDebug("ChangeLocation to {}", location->Alias());
}

}  // namespace mg::battle
