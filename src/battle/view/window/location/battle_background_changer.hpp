// Keeps one location behind the board: the one that the table names, or else its game type's.
#pragma once

#include <string>

#include "battle/engine/battle_presentation.hpp"

namespace mg::battle {

class Location;
class LocationFactory;

class BattleBackgroundChanger : public IBattleBackground {
public:
    using Profile = protocol::table::Profile;

    static constexpr char ArenaFallbackAlias[] = "Arena_1";
    static constexpr char ArenaTutorialFallbackAlias[] = "Zone1_1";
    static constexpr char AdventureFallbackAlias[] = "{0}_1";
    static constexpr char ChallengeFallbackAlias[] = "Arena_1";

    explicit BattleBackgroundChanger(LocationFactory& locationFactory);

    static std::string GetTableAliasFromTableProfile(const Profile& profile);
    static std::string GetZoneNameFromTableProfile(const Profile& profile);
    static std::string BuildAdventureFallbackAlias(const Profile& profile);
    // An unknown game type is logged, and gets the arena's.
    static std::string GetFallbackAliasFromTableProfile(const Profile& profile);

    std::string InitBackground(const Profile& profile) override;
    void Init(std::string fallbackAlias) { _fallbackAlias = std::move(fallbackAlias); }
    // The present location stays if neither this alias nor the fallback is known.
    void SetBattleBackground(const std::string& alias);
    void SetNextBackground() override;
    void SetPrevBackground() override;

private:
    void ChangeLocation(Location* location);

    Handle<LocationFactory> _locationFactory;
    std::string _fallbackAlias;
    Handle<Location> _curLocation;
};

}  // namespace mg::battle
