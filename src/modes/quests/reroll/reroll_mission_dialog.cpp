/*
 * Fills the dialog from the quest service when the window opens and sends the reroll through
 * account::Pay when a button is clicked. OnAwake looks the service up; without it the dialog still
 * opens, but a click does nothing. InitCoroutine stores the mission number and the gold cost that
 * the click handler uses later, so it has to run before a click.
 */
#include "modes/quests/reroll/reroll_mission_dialog.hpp"

#include "account/profile/spend.hpp"
#include "core/logging/log_service.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "modes/quests/service/game_quest_service.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/money.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {

MG_COMPONENT(RerollMissionDialog, ui::Window, _price, _buyButton, _buyForFreeButton, _questDescription,
             OnRerollButtonClicked);

namespace {
const core::LogService kLog("GAME_QUEST_SERVICE");
using protocol::money::MoneyType;
}  // namespace

void RerollMissionDialog::OnAwake() {
    Window::OnAwake();
    if (_appService) _gameQuestService = _appService->Find<GameQuestService>();
}

Routine RerollMissionDialog::InitCoroutine(WindowParameters parameters) {
    _missionNumber = parameters.missionNumber;
    bool paid = false;
    QuestPtr mission;
    if (_gameQuestService) {
        mission = _gameQuestService->GetMission(_missionNumber);
        const auto& missions = _gameQuestService->MissionQuestsInfo();
        // Gold is asked for only when no free reroll is due and the price is at least 1. A price
        // of 50 shows the buy button with "50"; a price of 0 shows the free button instead.
        if (!_gameQuestService->IsFreeRerollAvailable() && missions) {
            _cost = missions->rerollGoldCost;
            paid = _cost >= 1;
        }
    }
    if (!mission) kLog.LogWarning("Reroll of mission {}, which is not held", _missionNumber);
    if (paid && _price) _price->SetLiteral(std::to_string(_cost));
    if (_buyButton) _buyButton->SetActive(paid);
    if (_buyForFreeButton) _buyForFreeButton->SetActive(!paid);
    if (_questDescription) _questDescription->SetLiteral(mission ? mission->mainDescription : std::string());
    co_await NextFrame();
}

// Closes once the server has answered, or failed to, whatever it said. A free reroll reports a spend of nothing.
void RerollMissionDialog::OnRerollButtonClicked() {
    if (!_gameQuestService) return;
    // The service applies the new mission before it passes the reply on, so the dialog can close
    // without refreshing anything itself.
    account::Pay(
        *this,
        account::Purchase<quest::RerollMissionResponse>{
            .price = {MoneyType::GOLD, _cost},
            .item = "reroll_mission",
            .send = [this](auto reply) { _gameQuestService->RerollMissionRequest(_missionNumber, std::move(reply)); },
            .settled = [this](auto) { Close(); }});
}

}  // namespace mg::modes
