// Markers and counters over the arena's buttons. They show only what the arena service has said: without the service,
// or before it has the player's standing, markers hide and labels are empty.
#include "account/widgets/arena_service.hpp"
#include "app/localization/l10n.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/modes/arena.hpp"

namespace mg::account::widgets {
namespace {

IGameArenaService* FindArenaService() {
    auto* hub = net::AppService::FindCurrent();
    return hub ? hub->Find<IGameArenaService>() : nullptr;
}

}  // namespace

// Shows itself while arena wins can still earn their silver.
class ArenaWinPointsAvailableMarker : public Component {
    void OnAwake() override {
        if ((_arena = FindArenaService())) _arena->GameArenaInfoChanged.Subscribe(this, &ArenaWinPointsAvailableMarker::Refresh);
        Refresh();
    }
    void OnDestroy() override { _arena = nullptr; }

    void Refresh() {
        const auto* info = _arena ? _arena->ArenaInfo() : nullptr;
        Object().SetActive(info && info->arenaWinAwardCurrProgress < info->arenaWinAwardMaxProgress);
    }

    IGameArenaService* _arena = nullptr;
};
MG_COMPONENT(ArenaWinPointsAvailableMarker, Component);

// The player's battle-pass points, in the words of its key.
class BattlePassPoints : public Component {
    void OnAwake() override {
        if ((_arena = FindArenaService())) _arena->BattlePassInfoUpdated.Subscribe(this, &BattlePassPoints::Refresh);
        Refresh();
    }
    void OnDestroy() override { _arena = nullptr; }

    void Refresh() {
        const auto* pass = _arena ? _arena->BattlePassInfo() : nullptr;
        _winPointLabel->SetText(pass ? app::L10n(_localizationKey, pass->currentPoints, pass->maxPoints, pass->winPoints,
                                                 pass->maxWinPoints, pass->arenaWinPoints, pass->advWinPoints)
                                     : "");
    }

    Handle<Text> _winPointLabel;
    std::string _localizationKey;
    IGameArenaService* _arena = nullptr;
};
MG_COMPONENT(BattlePassPoints, Component, _winPointLabel, _localizationKey);

// How many battle-pass rewards wait to be taken; hidden while none do.
class BattlePassSafeReadyCounter : public Component {
    void OnAwake() override {
        if ((_arena = FindArenaService())) {
            _arena->BattlePassInfoUpdated.Subscribe(this, &BattlePassSafeReadyCounter::Refresh);
            _arena->BattlePassLevelsUpdated.Subscribe(this, &BattlePassSafeReadyCounter::Refresh);
        }
        Refresh();
    }
    void OnDestroy() override { _arena = nullptr; }

    void Refresh() {
        const bool waiting = _arena && _arena->HasUnreceivedRewards();
        _safeReadyCounter->SetText(waiting ? std::to_string(_arena->UnreceivedRewardsCount()) : "");
        Object().SetActive(waiting);
    }

    Handle<Text> _safeReadyCounter;
    IGameArenaService* _arena = nullptr;
};
MG_COMPONENT(BattlePassSafeReadyCounter, Component, _safeReadyCounter);

}  // namespace mg::account::widgets
