// The adventure map, the player's progress through it, and the requests that start its battles. The server owns every
// rule; this keeps what it is sent.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "game/events/adventure_zone_events.hpp"
#include "modes/adventure/service/adventure_records.hpp"
#include "modes/adventure/service/express_battle_info.hpp"
#include "net/service/base_service.hpp"

namespace mg::modes {

class GameAdventureService : public net::BaseService<protocol::adventure::GameAdventureServiceMessage>,
                             public game::IAdventureZoneEvents {
public:
    explicit GameAdventureService(net::AppService& appService);

    // After the map and the progress have followed the result. The flag tells a battle's first win.
    Event<const BattleResultNotify&, bool> ResultNotify;
    Event<const protocol::adventure::TutorialResultNotify&> TutorialResultNotify;
    Event<const modes::UserProgress&> OnUserProgressChanged;

    void OnAllServicesRegistered() override;
    void InitServiceData() override;

    // The two start requests call back with null if there is no answer.
    void StartBattleRequest(std::string zoneName, int battleNumber,
                            net::Callback<const protocol::adventure::StartBattleResponse*> callback);
    void StartAutoBattleRequest(std::string zoneName, int battleNumber, int battleQuantity,
                                net::Callback<const protocol::adventure::StartAutoBattleResponse*> callback = {});
    void StartTutorialRequest(net::Callback<protocol::adventure::StartTutorialResponse> callback = {},
                              net::ErrorCallback failed = {});

    std::vector<ZonePtr> Zones() const { return {_zones.begin(), _zones.end()}; }
    // Zone level 0 and no zone until the server has sent one.
    const modes::UserProgress& UserProgress() const { return _userProgress; }
    const std::string& CurrentZoneName() const { return _userProgress.zoneName; }

    // Null, or -1, if there is none.
    ZonePtr FindZoneByName(std::string_view zoneName) const;
    ZonePtr CurrentZone() const { return FindZoneByName(CurrentZoneName()); }
    BattlePtr CurrentBattle() const;
    int FindZoneIndex(const BattleResultNotify& notify) const;
    BattlePtr FindBattle(const BattleResultNotify& notify) const;
    BattlePtr FindBattle(std::string_view zoneName, int battleNumber) const { return BattleAt(zoneName, battleNumber); }

    int EnergyRefillCost() const { return _expressBattleInfo.EnergyRefillCost(); }
    int CalcExpressBattleCost(const BattleInfo& battleInfo, int battlesNumber) const {
        return _expressBattleInfo.CalcExpressBattleCost(battleInfo, battlesNumber);
    }
    std::vector<int> GetExpressBattlesNumberTableForBattle(const BattleInfo& battleInfo) const {
        return _expressBattleInfo.GetExpressBattlesNumberTableForBattle(battleInfo);
    }

private:
    int IndexOf(std::string_view zoneName) const;
    std::shared_ptr<BattleInfo> BattleAt(std::string_view zoneName, int number) const;
    void SetUserProgress(const modes::UserProgress& progress);
    void HandleBattleResult(const BattleResultNotify& notify);
    template <class Start>
    void RequestStart(Start request, net::Callback<const net::ResponseOf<Start>*> callback);

    std::vector<std::shared_ptr<ZoneInfo>> _zones;
    modes::UserProgress _userProgress;
    bool _hasUserProgress = false;
    ExpressBattleInfo _expressBattleInfo;
};

// The battle that the player has reached and not yet won.
inline bool IsCurrentBattle(const BattleInfo& battle) {
    return battle.isAccessible && !battle.isPassed;
}

}  // namespace mg::modes
