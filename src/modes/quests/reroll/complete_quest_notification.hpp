// The banner of the main scene that announces each quest that is completed, and each daily set that is done, one
// message at a time, never over a battle, the safe or the title of a popup or a full window. Its clip calls
// OnShowAnimationFinished at its end.
#pragma once

#include <deque>
#include <string>

#include "engine/scene/component.hpp"
#include "protocol/modes/quest_fwd.hpp"

namespace mg::inline engine {
class ClipPlayer;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {
class WindowsManager;
}

namespace mg::modes {

class GameQuestService;

class CompleteQuestNotification : public Component {
public:
    void Show(std::string message);
    void OnShowAnimationFinished();
    bool IsAbleToShowMessage() const;

private:
    void OnAwake() override;
    void OnUpdate() override;
    void CheckNext();
    void ShowInternal(const std::string& message);
    void OnQuestUpdated(const protocol::quest::QuestUpdatedNotification& notification);
    void OnDailyQuestsCompleted(const protocol::quest::DailyQuestsCompletedNotification& notification);

    Handle<ClipPlayer> _animation;
    Handle<Text> _description;
    Handle<SceneObject> _plate;  // what the clip shows, hidden when a message is cut short
    std::string _showClip = "Show";
    std::deque<std::string> _quests;
    std::string _showing;
    bool _shown = false;
    bool _needCheckNextMessage = false;
    Handle<ui::WindowsManager> _windowsManager;
    Handle<GameQuestService> _gameQuestService;
};

}  // namespace mg::modes
