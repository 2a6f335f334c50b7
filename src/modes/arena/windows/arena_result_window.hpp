// After an arena battle: won, drawn or lost, where that leaves the player among the leagues, and a tap anywhere on to
// the chest.
#pragma once

#include <functional>

#include "battle/view/window/results/mode_results.hpp"
#include "protocol/modes/arena.hpp"
#include "ui/windows/window.hpp"

namespace mg::ui {
class TipsManager;
}

namespace mg::modes {

class LeaguePlate;

struct ArenaResultWindowParameters {
    protocol::arena::GameArenaResultNotify ArenaResult{};
    // Runs after the safe has been opened and the window has closed.
    std::function<void()> OnClose{};
};

// The arena's result as the battle shows it.
battle::ModeResult ArenaResult(const protocol::arena::GameArenaResultNotify& result);

class ArenaResultWindow : public ui::WindowWithParams<ArenaResultWindowParameters> {
public:
    // Raised before the window closes itself.
    Event<> OnClose;

    // The pointer-click receiver: a tap anywhere on the window.
    void OnPointerClick();
    void OnBackButtonPressed() override { OnPointerClick(); }
    // Moves the league plate to the new rank, without animation; a win's clip calls it.
    void UpdateRank();
    // Null where the template has no place for the plate.
    const LeaguePlate* League() const;

private:
    Routine InitCoroutine(WindowParameters parameters) override;

    Handle<SceneObject> _league;
    Handle<SceneObject> _winPlate;
    Handle<SceneObject> _losePlate;
    Handle<SceneObject> _drawPlate;
    Handle<ui::TipsManager> _tipsManager;

    protocol::arena::GameArenaResultNotify _arenaResult;
    protocol::arena::UserRank _newRank;
    Subscription _onCloseAction;
    bool _isClosing = false;
};

}  // namespace mg::modes
