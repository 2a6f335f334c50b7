// After a tutorial battle: won or lost, and on to the chest of the tutorial.
#pragma once

#include <functional>

#include "battle/view/window/results/mode_results.hpp"
#include "protocol/modes/adventure.hpp"
#include "ui/windows/window.hpp"

namespace mg::modes {

struct TutorialResultWindowParameters {
    protocol::adventure::TutorialResultNotify Result{};
    std::function<void()> OnClose{};
};

// A lesson's result as the battle shows it. A lost lesson is not played on from its window: the game starts again from
// its main scene.
battle::ModeResult TutorialResult(const protocol::adventure::TutorialResultNotify& result);

class TutorialResultWindow : public ui::WindowWithParams<TutorialResultWindowParameters> {
public:
    // Raised once the window has closed itself on the confirmation.
    Event<> OnClose;

    // Ignored until the window has been open for a moment.
    void OnOkButtonClicked();
    void OnBackButtonPressed() override { OnOkButtonClicked(); }

    bool IsEligibleForClose() const { return _eligibleForClose; }

private:
    Routine InitCoroutine(WindowParameters parameters) override;

    float _eligibleForCloseTimeout = 0.25f;  // real seconds
    Handle<SceneObject> _winPlate;
    Handle<SceneObject> _loosePlate;

    protocol::adventure::TutorialResultNotify _result;
    Subscription _onCloseAction;
    bool _eligibleForClose = false;
};

}  // namespace mg::modes
