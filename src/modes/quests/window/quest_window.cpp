/*
 * Links the quest service to the three sections and opens the windows that belong to quests.
 * OnAwake subscribes to the service's pushes, and the first late update builds the sections from
 * the records held by then. After that each quest update goes to the section of its type, while
 * completed sets, new missions and rerolls have their own handlers. Award, reroll and help calls
 * open other windows and leave the sections alone.
 */
#include "modes/quests/window/quest_window.hpp"

#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "engine/reflection/describe.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "modes/quests/reroll/reroll_mission_dialog.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/toggle_button.hpp"
#include "ui/windows/dialogs/help_window.hpp"
#include "ui/windows/progress.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {

MG_COMPONENT(QuestWindow, ui::Window, _storySection, _dailySection, _missionSection, _questDescription,
             OnQuestTypeTabChanged, OnHelpButtonClicked, HideQuestDescription);

using game::SafeWindowParameters;
using quest::QuestType;

void QuestWindow::OnAwake() {
    Window::OnAwake();
    _gameQuestService = _appService ? _appService->Find<GameQuestService>() : nullptr;
    // Without the service there is nothing to subscribe to, and BuildSections and PickUpQuestAward
    // return early for the same reason.
    if (!_gameQuestService) return;
    auto& service = *_gameQuestService;
    service.QuestUpdatedNotification.Subscribe(this, &QuestWindow::OnQuestUpdate);
    // The sections keep the service's own records, which later pushes change, never a push's copy.
    service.StoryQuestsCompletedNotification.Subscribe(this, [this](const quest::StoryQuestsCompletedNotification&) {
        // After the last chapter the service may hold no story. Init then gets null and shows that
        // none is left, and no artifact is looked up.
        const auto& story = _gameQuestService->StoryQuestInfo();
        if (_storySection)
            _storySection->Init(story.get(), story ? _gameQuestService->GetArtifact(story->artifactName) : nullptr);
    });
    service.DailyQuestsCompletedNotification.Subscribe(this, [this](const quest::DailyQuestsCompletedNotification& n) {
        // The record in the push is just tested for presence; what the section gets is the
        // service's own.
        if (_dailySection && n.dailyQuestsInfo)
            _dailySection->Init(_gameQuestService->DailyQuestsInfo().get(),
                                _gameQuestService->NextDailyQuestsTimeLeftInMillis());
    });
    service.MissionsCompletedNotification.Subscribe(this, &QuestWindow::OnMissionsCompleted);
    service.NewMissionAddedNotification.Subscribe(this, [this](const quest::NewMissionsAddedNotification& n) {
        std::vector<QuestPtr> added;
        for (const auto& mission : n.missions) {
            // Each id is exchanged for the service's record, and an id it does not hold is
            // dropped. If the push names 7 and 8 and the service holds 7 alone, the section gets
            // one mission.
            if (QuestPtr held = _gameQuestService->GetQuest(QuestType::MISSION, mission.questId)) added.push_back(held);
        }
        if (_missionSection) _missionSection->AddNewMissions(added);
    });
    service.MissionRerolledNotification.Subscribe(this, [this](const quest::RerollMissionResponse& response) {
        if (!_missionSection || !response.rolledMission) return;
        // If the service does not hold the rolled mission, the section receives null and merely
        // rebuilds its table.
        _missionSection->OnMissionRerolled(
            _gameQuestService->GetQuest(QuestType::MISSION, response.rolledMission->questId));
    });
}

// Ignores its parameters and ends after one frame; the sections are built in OnLateUpdate, not
// here.
Routine QuestWindow::InitCoroutine(std::any) {
    co_await NextFrame();
}

void QuestWindow::OnLateUpdate() {
    // The exchange returns the old flag and sets it in one step: the first call sees false and
    // builds, later ones see true and return. The flag is set even when the service is absent, so
    // the build is not tried again.
    if (std::exchange(_sectionsBuilt, true)) return;
    BuildSections();
}

// Any of the three records may be null, and each Init deals with that itself: the story shows its
// end, the daily section stays as it is, and the missions still learn whether they are open.
void QuestWindow::BuildSections() {
    if (!_gameQuestService) return;
    const auto& service = *_gameQuestService;
    const auto& story = service.StoryQuestInfo();
    if (_storySection)
        _storySection->Init(story.get(), story ? service.GetArtifact(story->artifactName) : nullptr);
    if (_dailySection)
        _dailySection->Init(service.DailyQuestsInfo().get(), service.NextDailyQuestsTimeLeftInMillis());
    if (_missionSection) _missionSection->Init(service.MissionQuestsInfo().get());
}

void QuestWindow::OnQuestUpdate(const quest::QuestUpdatedNotification& notification) {
    // The casts bring three different handle types to one pointer type, which the conditional
    // needs. Any other quest type gives null and the push is ignored.
    QuestSection* section = notification.questType == QuestType::MISSION ? static_cast<QuestSection*>(_missionSection)
                            : notification.questType == QuestType::DAILY ? static_cast<QuestSection*>(_dailySection)
                            : notification.questType == QuestType::STORY ? static_cast<QuestSection*>(_storySection)
                                                                         : nullptr;
    if (!section || !_gameQuestService) return;
    // Whether the service still holds the quest decides between change and removal, not the status
    // in the push. A finished quest that is still held stays on show as finished; one no longer
    // held is taken out. This needs the service to apply the push before raising it.
    if (_gameQuestService->GetQuest(notification.questType, notification.questId)) {
        section->OnQuestChanged(notification);
    } else {
        section->OnQuestRemoved(notification);
    }
}

// Shows the rewards for the full set and touches no slot.
void QuestWindow::OnMissionsCompleted(const quest::MissionsCompletedNotification& notification) {
    if (!_windowsManager) return;
    _windowsManager->OpenWindow(ui::WindowType::Safe,
                                SafeWindowParameters{.Rewards = game::RewardsCreators::CreateRewardsList(notification),
                                                     .Type = SafeWindowParameters::RewardType::SafeAllMissionsComplete});
}

// Whatever its result, an answer opens the safe: a refusal holds nothing, and an empty safe closes itself.
void QuestWindow::PickUpQuestAward(std::int64_t questId) {
    if (!_gameQuestService) return;
    _gameQuestService->PickUpQuestAwardRequest(
        questId, ui::WithProgress(this, [this](const quest::PickUpQuestAwardResponse* response) {
            // Without a response no safe opens. The sections are not changed here either; they
            // follow the pushes.
            if (!response || !_windowsManager) return;
            _windowsManager->OpenWindow(
                ui::WindowType::Safe,
                SafeWindowParameters{.Rewards = game::RewardsCreators::CreateRewardsList(*response),
                                     .Type = SafeWindowParameters::RewardType::SafeMissionComplete});
        }));
}

// Only opens the dialog. The slot changes later, when MissionRerolledNotification reaches the
// handler set up in OnAwake.
void QuestWindow::RerollMission(int missionNumber) {
    if (_windowsManager)
        _windowsManager->OpenWindow(ui::WindowType::RerollMission, RerollMissionParameters{.missionNumber = missionNumber});
}

void QuestWindow::OnQuestTypeTabChanged(ui::ToggleButton& toggle) {
    // Choosing the current tab again does nothing, so it makes no sound.
    if (_currentTab.Get() == &toggle) return;
    // The first tab is set silently, because no tab is current yet. The check therefore has to
    // come before the assignment below: first tab A is silent, then B plays the sound.
    if (_currentTab && _soundService) _soundService->PlaySound(app::SoundId::UiToggleGroupTabChanged);
    _currentTab = &toggle;
}

void QuestWindow::ShowQuestDescription(const quest::QuestInfo& shown, Vec2 position) {
    if (!_questDescription) return;
    // The text is filled in before the hint is shown, so the previous quest's award does not
    // appear.
    _questDescription->Init(shown);
    _questDescription->Show(position);
    if (_soundService) _soundService->PlaySound(app::SoundId::QuestWindowShowQuestDescription);
}

void QuestWindow::HideQuestDescription() {
    if (_questDescription) _questDescription->Hide();
}

void QuestWindow::OnHelpButtonClicked() {
    if (!_windowsManager) return;
    _windowsManager->OpenWindow(ui::WindowType::Help,
                                ui::HelpParameters{.title = app::L10n("quest_window_help_window_title"),
                                                   .message = app::L10n("quest_window_help_window_message")});
}

}  // namespace mg::modes
