// The three groups of the quest window: the story chapter with its artifact, the daily set with the time to the next
// one, and the missions in their numbered slots. Each keeps its items by quest id and follows the service's pushes.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "engine/assets/template.hpp"
#include "modes/quests/window/quest_items.hpp"

namespace mg::ui {
class ProgressBar;
class TextTimer;
}  // namespace mg::ui

namespace mg::modes {

class QuestSection : public Component {
public:
    // Completed first, then in progress, then finished, then anything else; then by priority.
    static bool QuestComparer(const quest::QuestInfo& left, const quest::QuestInfo& right);

    void InitQuests(const protocol::List<quest::QuestInfo>& quests);
    // A repeated quest id is logged and skipped.
    virtual void AddQuests(const std::vector<QuestPtr>& quests);
    void UpdateProgress(int progress);
    QuestItem* GetQuest(std::int64_t questId) const;
    void OnQuestChanged(const quest::QuestUpdatedNotification& notification);
    virtual void OnQuestRemoved(const quest::QuestUpdatedNotification& notification);

protected:
    void InitProgress(int maxProgress, int currProgress);
    void Sort();
    void SetDescription(const std::string& text);

    Handle<ui::ProgressBar> _progressBar;
    Handle<SceneObject> _questContainer;
    Template _questItem;
    Handle<Text> _description;
    bool _sortItemsByStatus = false;
    std::map<std::int64_t, Handle<QuestItem>> _quests;
};

class DailyQuestSection : public QuestSection {
public:
    // Nothing for an absent record. The timer counts what is left of the time-out, not the time-out as it came.
    void Init(const quest::DailyQuestsInfo* dailyQuests, std::int64_t timeLeftInMillis);
    void SetDailyBonusActive(bool isActive);

private:
    Handle<Text> _dailyBonusText;
    Handle<ui::TextTimer> _nextQuestsTimer;
};

class StoryQuestSection : public QuestSection {
public:
    // An absent chapter shows that none is left.
    void Init(const quest::StoryQuestsInfo* storyQuests, const quest::ArtifactInfo* artifact);

private:
    Handle<Text> _infoTitle;
    Handle<Text> _infoText;
    Handle<SceneObject> _noMoreChaptersFrame;
    bool _isCustomTitles = false;
};

class MissionQuestSection : public QuestSection {
public:
    void Init(const quest::MissionsInfo* missionInfo);
    void AddQuests(const std::vector<QuestPtr>& quests) override;
    void AddNewMissions(const std::vector<QuestPtr>& missions) { AddQuests(missions); }
    void OnMissionRerolled(QuestPtr rolledMission);
    void OnQuestRemoved(const quest::QuestUpdatedNotification& notification) override;

private:
    MissionQuestSlot* GetSlot(int missionNumber) const;
    void PutMissionToSlot(const QuestPtr& mission);
    void RefreshQuestsList();

    std::vector<Handle<MissionQuestSlot>> _slots;
};

}  // namespace mg::modes
