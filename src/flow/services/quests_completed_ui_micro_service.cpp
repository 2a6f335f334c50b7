/*
 * Queues a safe for each completed chapter and opens them one at a time. Both a new notification
 * and the closing of a safe lead to OpenWaitingSafe, which does nothing while a safe is open or
 * the queue is empty.
 */
#include "flow/services/quests_completed_ui_micro_service.hpp"

#include "engine/device/log.hpp"
#include "game/rewards/rewards_builder.hpp"
#include "modes/quests/service/game_quest_service.hpp"
#include "ui/windows/window.hpp"

namespace mg::flow {

void QuestsCompletedUiMicroService::SubscribeToEvents() {
    if (auto* quests = _appService ? _appService->Find<modes::GameQuestService>() : nullptr)
        quests->StoryQuestsCompletedNotification.Subscribe(this,
                                                           &QuestsCompletedUiMicroService::HandleNewArtifactReceived);
    // Any safe counts here, also one opened by other code, since that too can hold the queue up.
    _windowsManager.OnWindowClosed.Subscribe(this, [this](ui::Window& window) {
        if (window.Type() == ui::WindowType::Safe) OpenWaitingSafe();
    });
}

// An unknown artifact makes an empty safe, which closes itself.
void QuestsCompletedUiMicroService::HandleNewArtifactReceived(
    const protocol::quest::StoryQuestsCompletedNotification& notification) {
    auto* quests = _appService ? _appService->Find<modes::GameQuestService>() : nullptr;
    const auto* artifact = quests ? quests->GetArtifact(notification.artifactName) : nullptr;
    if (!artifact) LogWarning("A chapter completed with an unknown artifact '{}'", notification.artifactName);
    _waiting.push_back({.Rewards = game::RewardsBuilder().AddArtifact(artifact).Build(),
                        .Type = game::SafeWindowParameters::RewardType::Simple});
    OpenWaitingSafe();
}

void QuestsCompletedUiMicroService::OpenWaitingSafe() {
    // Of two chapters completed together, the first opens its safe and the second stays queued
    // until that safe's closing calls this again.
    if (_waiting.empty() || _windowsManager.GetOpenedWindow(ui::WindowType::Safe)) return;
    // Taken off the queue before the window opens, so that a nested call cannot open the same
    // rewards twice.
    auto parameters = std::move(_waiting.front());
    _waiting.pop_front();
    _windowsManager.OpenWindow(ui::WindowType::Safe, std::move(parameters));
}

}  // namespace mg::flow
