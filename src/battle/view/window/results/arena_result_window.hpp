// After an arena battle: won, drawn or lost, where that leaves the player among the leagues, and a tap anywhere on to
// the chest.
#pragma once

#include "battle/view/window/results/result_window_parameters.hpp"
#include "ui/windows/window.hpp"

namespace mg::ui {
class TipsManager;
}

namespace mg::battle {

// The arena's league plate, which the arena brings (World::Provide): it is built below the window's place for it.
// Without an arena there is no plate.
class IArenaLeague {
public:
    virtual ~IArenaLeague() = default;
    virtual void InitRank(SceneObject& place, const protocol::arena::UserRank& rank) = 0;
    virtual void UpdateRank(SceneObject& place, const protocol::arena::UserRank& rank, bool animate) = 0;
    // The arena window, if it is open, hears that its battle is over.
    virtual void OnBattleEnded() = 0;
};

class ArenaResultWindow : public ui::WindowWithParams<ArenaResultWindowParameters> {
public:
    // Raised before the window closes itself.
    Event<> OnClose;

    // The pointer-click receiver: a tap anywhere on the window.
    void OnPointerClick();
    void OnBackButtonPressed() override { OnPointerClick(); }
    // Moves the league plate to the new rank, without animation; a win's clip calls it.
    void UpdateRank();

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

}  // namespace mg::battle
