// The quests and missions: the story chapter, the daily set and the missions, each in a tab. It is built from what the
// quest service holds when it opens, and then follows the service's pushes; a fresh quests answer shows only when the
// window is opened again.
#pragma once

#include "modes/quests/window/quest_sections.hpp"
#include "ui/windows/window.hpp"

namespace mg::ui {
class ToggleButton;
}

namespace mg::modes {

class QuestWindow : public ui::Window {
public:
    void PickUpQuestAward(std::int64_t questId);
    void RerollMission(int missionNumber);
    void ShowQuestDescription(const quest::QuestInfo& shown, Vec2 position);
    void HideQuestDescription();

    void OnQuestTypeTabChanged(ui::ToggleButton& toggle);
    void OnHelpButtonClicked();

private:
    void OnAwake() override;
    void OnLateUpdate() override;
    Routine InitCoroutine(std::any parameters) override;

    void BuildSections();
    void OnQuestUpdate(const quest::QuestUpdatedNotification& notification);
    void OnMissionsCompleted(const quest::MissionsCompletedNotification& notification);

    Handle<StoryQuestSection> _storySection;
    Handle<DailyQuestSection> _dailySection;
    Handle<MissionQuestSection> _missionSection;
    Handle<QuestDescription> _questDescription;
    Handle<GameQuestService> _gameQuestService;
    Handle<ui::ToggleButton> _currentTab;
    bool _sectionsBuilt = false;
};

}  // namespace mg::modes
