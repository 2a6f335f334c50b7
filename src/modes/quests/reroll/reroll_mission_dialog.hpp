// Trades one mission for another that the server draws: for free when the free reroll is due, for gold otherwise.
#pragma once

#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::modes {

class GameQuestService;

struct RerollMissionParameters {
    int missionNumber = 0;
};

class RerollMissionDialog : public ui::WindowWithParams<RerollMissionParameters> {
public:
    void OnRerollButtonClicked();

private:
    void OnAwake() override;
    Routine InitCoroutine(WindowParameters parameters) override;

    Handle<Text> _price;
    Handle<SceneObject> _buyButton;
    Handle<SceneObject> _buyForFreeButton;
    Handle<Text> _questDescription;
    Handle<GameQuestService> _gameQuestService;
    int _missionNumber = 0;
    int _cost = 0;
};

}  // namespace mg::modes
