// The trial: its state, rules, the player's lives and points with a countdown, the search for a battle, and the safe.
#pragma once

#include "battle/view/window/results/mode_results.hpp"
#include "protocol/modes/trial.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Button;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {
class TextTimer;
}

namespace mg::modes {

class TrialService;

// A trial battle's result as the battle shows it: a toast, and on.
battle::ModeResult TrialBattleResult(const protocol::trial::GameTrialResultNotify& result);

class TrialWindow : public ui::Window {
public:
    void UpdateData();
    void OnNeedUpdateTrial();
    void OnAwardNotify();
    void OnStartBattleClicked();
    void OnCancelSearchBattleClicked();
    void OnPickAwardClicked();

protected:
    void OnAwake() override;
    Routine InitCoroutine(std::any parameters) override;

private:
    void ShowSearching(bool searching);

    Handle<Text> _status;
    Handle<Text> _rules;
    Handle<Text> _lifeCount;
    Handle<Text> _points;
    Handle<ui::TextTimer> _timer;
    Handle<Button> _safe;
    Handle<SceneObject> _safeClosed;
    Handle<SceneObject> _safeOpened;
    Handle<Button> _startBattleButton;
    Handle<Button> _cancelSearchBattleButton;
    TrialService* _trialService = nullptr;
};

}  // namespace mg::modes
