#include "modes/quests/reroll/complete_quest_notification.hpp"

#include "app/localization/l10n.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "modes/quests/service/game_quest_service.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/keep_clear.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {

MG_COMPONENT(CompleteQuestNotification, Component, _animation, _description, _plate, _showClip,
             OnShowAnimationFinished);

void CompleteQuestNotification::OnAwake() {
    _windowsManager = app::AllServices::Find<ui::WindowsManager>();
    auto* hub = net::AppService::FindCurrent();
    _gameQuestService = hub ? hub->Find<GameQuestService>() : nullptr;
    if (!_gameQuestService) return;
    _gameQuestService->QuestUpdatedNotification.Subscribe(this, &CompleteQuestNotification::OnQuestUpdated);
    _gameQuestService->DailyQuestsCompletedNotification.Subscribe(this,
                                                                  &CompleteQuestNotification::OnDailyQuestsCompleted);
}

void CompleteQuestNotification::OnUpdate() {
    // A battle or a safe that opens meanwhile cuts the message short; it shows again once they have gone.
    if (_shown && !IsAbleToShowMessage()) {
        if (_animation) _animation->Stop();
        if (_plate) _plate->SetActive(false);
        _quests.push_front(_showing);
        OnShowAnimationFinished();
    }
    if (_needCheckNextMessage && IsAbleToShowMessage()) {
        _needCheckNextMessage = false;
        CheckNext();
    }
}

bool CompleteQuestNotification::IsAbleToShowMessage() const {
    if (!_windowsManager) return false;
    // Nor over a tutorial's step, which may point at what the banner would cover.
    if (const auto* tutorials = ui::ITutorialController::Instance(); tutorials && tutorials->HasActivatedCommand())
        return false;
    // Nor over the title of a popup, a dialog or a full window, which stand where the banner drops in.
    if (ui::KeepClear::AnyShown()) return false;
    return !_windowsManager->GetOpenedWindow(ui::WindowType::Battle) &&
           !_windowsManager->GetOpenedWindow(ui::WindowType::Safe);
}

void CompleteQuestNotification::CheckNext() {
    if (_shown || _quests.empty()) return;
    std::string message = std::move(_quests.front());
    _quests.pop_front();
    ShowInternal(message);
}

void CompleteQuestNotification::Show(std::string message) {
    _quests.push_back(std::move(message));
    _needCheckNextMessage = true;
}

void CompleteQuestNotification::ShowInternal(const std::string& message) {
    LogInfo("[CompletedQuestNotification] Showing message: {}", message);
    _shown = true;
    _showing = message;
    if (_description) _description->SetLiteral(message);
    // Without its clip the banner could never say that it is done, and every later message would wait for ever.
    if (!_animation || !_animation->Play(_showClip)) OnShowAnimationFinished();
}

void CompleteQuestNotification::OnShowAnimationFinished() {
    _needCheckNextMessage = true;
    _shown = false;
}

void CompleteQuestNotification::OnQuestUpdated(const protocol::quest::QuestUpdatedNotification& notification) {
    if (notification.status != protocol::quest::QuestStatus::COMPLETED || !_gameQuestService) return;
    const QuestPtr held = _gameQuestService->GetQuest(notification.questType, notification.questId);
    if (!held) return;
    LogInfo("[CompletedQuestNotification] Scheduling showing Quest completed message: {}", held->mainDescription);
    Show(held->mainDescription);
}

void CompleteQuestNotification::OnDailyQuestsCompleted(const protocol::quest::DailyQuestsCompletedNotification&) {
    std::string message = app::L10n("daily_quests_completed_msg");
    LogInfo("[CompletedQuestNotification] Scheduling showing OnDailyQuestsCompleted message: {}", message);
    Show(std::move(message));
}

}  // namespace mg::modes
