#include "modes/quests/reroll/reroll_mission_dialog.hpp"

#include "account/profile/user_profile.hpp"
#include "app/analytics/analytics.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "modes/quests/service/game_quest_service.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/money.hpp"
#include "ui/windows/progress.hpp"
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

// Closes once the server has answered, or failed to, whatever it said.
void RerollMissionDialog::OnRerollButtonClicked() {
    if (account::UserProfile::Instance().Gold.Value() < _cost) {
        if (_windowsManager) _windowsManager->ShowNotEnoughMoneyDialog(MoneyType::GOLD);
        return;
    }
    if (!_gameQuestService) return;
    _gameQuestService->RerollMissionRequest(
        _missionNumber, ui::WithProgress(this, [this](const quest::RerollMissionResponse* response) {
            if (response && protocol::IsOk(*response)) {
                app::Analytics::LogEventSpendVirtualCurrency("reroll_mission", core::ToText(MoneyType::GOLD), _cost);
            } else if (response) {
                kLog.LogWarning("Reroll refused: {}", core::ProtoToString(*response));
                if (_windowsManager && response->result) _windowsManager->ShowToast(response->result->errorText);
            }
            Close();
        }));
}

}  // namespace mg::modes
