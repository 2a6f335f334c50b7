// One quest in the quest window: its state (in progress, completed, finished), its progress, its text and its
// battle-pass points. A mission's item sits in a numbered slot and can also be empty or not yet open. The items hold
// the very records that the quest service keeps, so a change that it applies shows at the next update.
#pragma once

#include <vector>

#include "modes/quests/service/game_quest_service.hpp"
#include "ui/kit/hint.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {
class ImageWithText;
}

namespace mg::game {
class CardsManager;
}

namespace mg::modes {

class QuestWindow;

class QuestItem : public Component {
public:
    const QuestPtr& Info() const { return _info; }

    virtual void Init(QuestPtr info);
    void UpdateProgress(int progress);
    virtual void UpdateStatus(quest::QuestStatus status);

    void OnActiveClicked();
    void OnCompletedClicked();

protected:
    void OnAwake() override;
    // Shows the state object alone among its siblings, with the quest's text and points in it.
    void ShowState(SceneObject* state);

    Handle<SceneObject> _activeState;
    Handle<SceneObject> _completedState;
    Handle<SceneObject> _finishedState;
    Handle<Text> _progress;
    Handle<Text> _awardInfo;
    QuestWindow* _questWindow = nullptr;
    QuestPtr _info;
};

class MissionQuestItem : public QuestItem {
public:
    void Available(bool isAvailable);
    void Init(QuestPtr info) override;
    // The argument is not used: a held mission shows its own status.
    void UpdateStatus(quest::QuestStatus status) override;

    void OnChangeQuestButtonClicked();

private:
    Handle<SceneObject> _slotEmpty;
    Handle<SceneObject> _missionsNotAvailable;
    bool _isAvailable = false;
};

// The place of one mission number in the mission section.
class MissionQuestSlot : public Component {
public:
    int SlotNumber() const { return _slotNumber; }
    MissionQuestItem* MissionItem();
    QuestPtr Quest();
    void SetQuest(QuestPtr quest);
    void Clear() { SetQuest(nullptr); }

private:
    int _slotNumber = 0;
    Handle<MissionQuestItem> _missionItem;  // the first below the slot if empty
};

// The hint of an in-progress quest: what its award holds.
class QuestDescription : public ui::Hint {
public:
    void Init(const quest::QuestInfo& questInfo);
    std::string BuildDescription(const quest::QuestInfo& questInfo) const;

private:
    std::string BuildAwardDescription(const quest::QuestAwardInfo& award) const;

    Handle<Text> _message;
    game::CardsManager* _cardsManager = nullptr;
};

// The badge of quests that wait to be picked up, refreshed by every quest update.
class QuestButton : public Component {
public:
    void RefreshLabel();

private:
    void OnAwake() override;

    Handle<ui::ImageWithText> _completedQuestCount;
    std::vector<quest::QuestType> _questTypes;  // all groups if empty
    Handle<GameQuestService> _gameQuestService;
};

}  // namespace mg::modes
