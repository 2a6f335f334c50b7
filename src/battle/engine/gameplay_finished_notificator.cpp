/*
 * Waits out the last animations of a finished party. The party-finished event starts a routine
 * that checks once a frame whether game events are still being processed or a unit is in action,
 * and when neither holds it tells the battle logic that gameplay is finished. Destroying the
 * object stops the wait.
 */
#include "battle/engine/gameplay_finished_notificator.hpp"

#include "battle/engine/battle_presentation.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/pipeline/battle.hpp"
#include "battle/engine/services/battle_game_events_processor_micro_service.hpp"
#include "core/text/string_extensions.hpp"

namespace mg::battle {

GameplayFinishedNotificator::GameplayFinishedNotificator(IBattle& battle,
                                                         const BattleGameEventsProcessorMicroService& processor)
    : _battle(battle),
      _processor(processor),
      _partyFinished(battle.BattleLogic().OnPartyFinished.Subscribe([this] { OnBattleLogicEventPartyFinished(); })) {}

void GameplayFinishedNotificator::OnBattleLogicEventPartyFinished() {
    // Dropped before the wait starts, so a second event cannot start another wait and announce the
    // end twice.
    _partyFinished.Reset();
    // Not among the battle's routines, which a state restore stops.
    _wait = StartTask(WaitForGamePlayFinishedAndNotify());
}

Routine GameplayFinishedNotificator::WaitForGamePlayFinishedAndNotify() const {
    // A frame passes before the first check, so even an idle battle is not declared finished from
    // inside the party-finished event.
    do {
        co_await NextFrame();
    } while (IsBusy());
    _battle.BattleLogic().NotifyGameplayFinished();
}

bool GameplayFinishedNotificator::IsBusy() const {
    std::vector<std::string> busyUnits;
    for (const IUnitPresenter* unit : _battle.GetUnitPresenters()) {
        if (unit->IsInAction()) busyUnits.push_back(unit->Alias());
    }
    const bool hasPendingActionsInQueue = !_processor.IsBypassing();
    const bool isBusy = hasPendingActionsInQueue || !busyUnits.empty();
    LogInfo("FinishParty awaiting: isBusy={} hasPendingActionsInQueue={} hasBusyUnit={} busyUnits={}",
            core::ToText(isBusy), core::ToText(hasPendingActionsInQueue), core::ToText(!busyUnits.empty()),
            core::ToStringAll(busyUnits, ","));
    return isBusy;
}

}  // namespace mg::battle
