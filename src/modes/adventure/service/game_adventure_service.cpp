/*
 * Keeps a local copy of the adventure map and the player's progress, and sends the requests that
 * start battles. InitServiceData fills the copy; after that a battle result edits its records in
 * place and is raised to listeners only afterwards, so that they read the new state. Lookups go by
 * zone name and battle number and share the record they find, while the refill terms in start
 * answers are passed on to the express battle info.
 */
#include "modes/adventure/service/game_adventure_service.hpp"

#include <algorithm>

#include "app/analytics/analytics.hpp"
#include "modes/adventure/service/game_adventure_ads_micro_service.hpp"
#include "net/hub/app_service.hpp"

namespace mg::modes {

namespace wire = protocol::adventure;

GameAdventureService::GameAdventureService(net::AppService& appService)
    : BaseService(appService, "Game adventure service", net::Precedence::Requests), _expressBattleInfo(appService) {
    Listen<BattleResultNotify>(std::bind_front(&GameAdventureService::HandleBattleResult, this));
    Relay(TutorialResultNotify);
}

void GameAdventureService::OnAllServicesRegistered() {
    RegisterMicroService<GameAdventureAdsMicroService>(*this, app::AllServices::Get<app::IAdsRewardsService>());
}

void GameAdventureService::InitServiceData() {
    Request(wire::AdventureInfoRequest{}, [this](const wire::AdventureInfoResponse& info) {
        // Each answer gets new records, so a pointer taken from an earlier map stays valid but no
        // longer follows the service.
        _zones.clear();
        for (const ZoneInfo& zone : info.zones) _zones.push_back(std::make_shared<ZoneInfo>(zone));
        if (info.progress) SetUserProgress(*info.progress);
        _expressBattleInfo.Init(info);
        // Called from within the answer, so the base's part runs only once zones, progress and
        // prices are in place.
        BaseService::InitServiceData();
    });
}

// The common path of the single and the automatic start. The callback comes last, so whoever is
// told of the answer already sees the new refill count and prices. A missing answer leaves the
// terms alone and is passed on as null.
template <class Start>
void GameAdventureService::RequestStart(Start request, net::Callback<const net::ResponseOf<Start>*> callback) {
    const auto onAnswer = [this, callback](const net::ResponseOf<Start>* answer) {
        // A refusal may come without the terms, which does not make refills free.
        if (answer && (protocol::IsOk(*answer) || answer->refillEnergyCost || answer->refillEnergyCount ||
                       answer->refillEnergyTimeout)) {
            // An accepted start is applied even if its terms are all 0; a refusal needs at least
            // one that is not.
            _expressBattleInfo.UpdateEnergyInfo(answer->refillEnergyCost, answer->refillEnergyCount,
                                                answer->refillEnergyTimeout);
        }
        callback(answer);
    };
    RequestWithDefaultErrorHandling(std::move(request), onAnswer, net::EXTENDED_TIMEOUT);
}

void GameAdventureService::StartBattleRequest(std::string zoneName, int battleNumber,
                                              net::Callback<const wire::StartBattleResponse*> callback) {
    RequestStart(wire::StartBattleRequest{.zoneName = std::move(zoneName), .battleNumber = battleNumber},
                 std::move(callback));
}

void GameAdventureService::StartAutoBattleRequest(std::string zoneName, int battleNumber, int battleQuantity,
                                                  net::Callback<const wire::StartAutoBattleResponse*> callback) {
    RequestStart(
        wire::StartAutoBattleRequest{
            .zoneName = std::move(zoneName), .battleNumber = battleNumber, .battlesQuantity = battleQuantity},
        std::move(callback));
}

void GameAdventureService::StartTutorialRequest(net::Callback<wire::StartTutorialResponse> callback,
                                                net::ErrorCallback failed) {
    const auto onAnswer = [callback](const wire::StartTutorialResponse& answer) {
        // A refusal still reaches the callback, but is not logged as a started tutorial.
        if (protocol::IsOk(answer)) app::Analytics::LogEventTutorialStarted(app::TutorialType::Battle);
        callback(answer);
    };
    Request(wire::StartTutorialRequest{}, onAnswer, std::move(failed));
}

int GameAdventureService::IndexOf(std::string_view zoneName) const {
    const auto zone = std::ranges::find_if(_zones, [&](const auto& each) { return each->name == zoneName; });
    return zone == _zones.end() ? -1 : int(zone - _zones.begin());
}

// Gives out a record that can be changed, and is private for that reason: HandleBattleResult
// writes through it, while the public lookups return it as const.
std::shared_ptr<BattleInfo> GameAdventureService::BattleAt(std::string_view zoneName, int number) const {
    const int index = IndexOf(zoneName);
    if (index < 0) return nullptr;
    auto& battles = _zones[std::size_t(index)]->battles;
    const auto battle = std::ranges::find(battles, number, &BattleInfo::number);
    return battle == battles.end() ? nullptr : battle.Share();
}

ZonePtr GameAdventureService::FindZoneByName(std::string_view zoneName) const {
    const int index = IndexOf(zoneName);
    return index < 0 ? nullptr : _zones[std::size_t(index)];
}

BattlePtr GameAdventureService::CurrentBattle() const {
    const ZonePtr zone = CurrentZone();
    if (!zone) return nullptr;
    // The first match in list order counts. There is none when each accessible battle of the zone
    // has been won.
    const auto battle = std::ranges::find_if(zone->battles, IsCurrentBattle);
    return battle == zone->battles.end() ? nullptr : battle.Share();
}

int GameAdventureService::FindZoneIndex(const BattleResultNotify& notify) const {
    return IndexOf(notify.zoneName);
}

BattlePtr GameAdventureService::FindBattle(const BattleResultNotify& notify) const {
    return BattleAt(notify.zoneName, notify.battleNumber);
}

void GameAdventureService::SetUserProgress(const modes::UserProgress& progress) {
    // The exchange stands on the left so that it runs on every call. The first progress is no
    // change of zone: level 3 after the initial 0 raises only OnUserProgressChanged, and a later
    // level 4 raises both events.
    const bool zoneChanged = std::exchange(_hasUserProgress, true) && progress.zoneLevel != _userProgress.zoneLevel;
    _userProgress = progress;
    OnUserProgressChanged.Raise(_userProgress);
    if (zoneChanged) OnAdventureZoneChanged.Raise(_userProgress);
}

void GameAdventureService::HandleBattleResult(const BattleResultNotify& notify) {
    bool newlyPassed = false;
    if (const auto battle = BattleAt(notify.zoneName, notify.battleNumber)) {
        // Worked out before isPassed is updated below, or a first win would look like a repeated
        // one.
        newlyPassed = notify.isWin && !battle->isPassed;
        if (newlyPassed) app::Analytics::HandleAdventureBattlePassed(*battle, notify);
        // Access and stars are taken as sent, while isPassed only ever turns on: losing a battle
        // that was won before leaves it true.
        battle->isAccessible = notify.isBattleAccessible;
        battle->stars = notify.stars;
        battle->isPassed |= notify.isWin;
    }
    if (notify.progress) {
        // The next battle opens first, so that whoever hears of the progress finds a current battle.
        if (const auto next = BattleAt(notify.progress->zoneName, notify.progress->battleNumber))
            next->isAccessible = true;
        SetUserProgress(*notify.progress);
    }
    // Raised even if the battle is not on the map, with the flag then false.
    ResultNotify.Raise(notify, newlyPassed);
}

}  // namespace mg::modes
