// A battle without a screen: the real controller among presenters that take a few frames for everything and write down
// what they would have shown.
#pragma once

#include <string>
#include <vector>

#include "battle/engine/battle_controller.hpp"
#include "battle/engine/core/battle_logic.hpp"
#include "battle/engine/services/battle_game_state_restore_micro_service.hpp"
#include "battle/engine/services/battle_send_game_move_micro_service.hpp"

namespace mg::battle {

class StandInWindow : public Component, public IBattleWindow {
public:
    static constexpr int kAnimationFrames = 2;

    static StandInWindow& Open();  // on the current hub's game service

    BattleController& Controller() const { return *_controller; }
    BattleModel& Model() const { return _controller->Model(); }
    PlayerModel& Human() const { return _controller->FirstPlayer().PlayerModel(); }
    BattleSendGameMoveMicroService& Sender() const;
    BattleGameStateRestoreMicroService& Restorer() const;
    bool IsAtRest() const;

    void SetEndMoveBtnActive(bool isEndTurnAvailable) override { canEndTurn |= isEndTurnAvailable; }
    void PerformEndTurnAction() override;

    // Closes the gate for the length of an animation.
    void Hold();

    std::vector<std::string> shown;
    PossibleMovesPtr offered;  // what the player could pick from now
    bool canEndTurn = false;
    int unshownHealthChanges = 0;  // those that no attack, ability, effect or start of a turn took care of

private:
    void OnAwake() override;

    Handle<BattleController> _controller;
};

}  // namespace mg::battle
