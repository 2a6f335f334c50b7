// After an adventure battle: the victory with the battle's stars, or the defeat with a tip, and the way on to the chest
// of what it earned.
#pragma once

#include <functional>

#include "battle/view/window/results/mode_results.hpp"
#include "protocol/modes/adventure.hpp"
#include "ui/windows/window.hpp"

namespace mg::ui {
class TipsManager;
}

namespace mg::modes {

class GameAdventureService;
class StarPlate;

struct AdventureResultWindowParameters {
    protocol::adventure::BattleResultNotify Result{};
    bool isBattlePassed = false;  // won for the first time
    // Runs after the safe has been opened and the window has closed.
    std::function<void()> OnClose{};
};

// The adventure's result as the battle shows it.
battle::ModeResult AdventureResult(const protocol::adventure::BattleResultNotify& result, bool isBattlePassed);

class AdventureResultWindow : public ui::WindowWithParams<AdventureResultWindowParameters> {
public:
    // Raised once the window has closed itself on the confirmation.
    Event<> OnClose;

    // Ignored until the window has been open for a moment, so that a tap meant for the battle is not taken for it.
    void OnOkButtonClicked();
    // The back key confirms too: the battle behind it only ends once this window has been seen.
    void OnBackButtonPressed() override { OnOkButtonClicked(); }
    // When the chest has been emptied. This window is gone by then, so it is given what it needs.
    static void OnRewardsTaken(const Handle<ui::WindowsManager>& windowsManager, bool needRateApp);

    // A boss or an advanced battle of the second zone, won for the first time by a player who has not rated the game.
    bool NeedRateApp(const WindowParameters& param) const;

    bool IsEligibleForClose() const { return _eligibleForClose; }

private:
    Routine InitCoroutine(WindowParameters parameters) override;
    void ShowStars();
    const modes::GameAdventureService* Adventure() const;

    float _eligibleForCloseTimeout = 0.25f;  // real seconds
    Handle<SceneObject> _winPlate;
    Handle<SceneObject> _loosePlate;
    Handle<modes::StarPlate> _stars;  // on the win plate
    Handle<ui::TipsManager> _tipsManager;

    protocol::adventure::BattleResultNotify _result;
    Subscription _onCloseAction;
    bool _needRateApp = false;
    bool _eligibleForClose = false;
};

}  // namespace mg::modes
