// What each single action of a move does to the battle, and the internal actions that frame a move.
#pragma once

#include "battle/engine/pipeline/game_action_extensions.hpp"
#include "battle/engine/pipeline/simple_game_event.hpp"

namespace mg::battle {

// Playing one throws if its action lacks a record that it needs.
class SimpleGameAction : public SimpleGameEvent {
public:
    SimpleGameAction(IBattle& battle, GameActionPtr gameAction)
        : SimpleGameEvent(battle), _gameAction(std::move(gameAction)) {}

protected:
    const GameAction& Action() const { return *_gameAction; }

private:
    GameActionPtr _gameAction;
};

namespace GameActionFactory {

// Throws std::out_of_range for a type that the protocol does not have.
PendingGameEventPtr Create(IBattle& battle, GameActionPtr gameAction, const MoveActions& allMoveGameActions);

}  // namespace GameActionFactory

// Closes every move.
class GameMoveTerminatorInternalGameAction final : public SimpleGameEvent {
public:
    using SimpleGameEvent::SimpleGameEvent;

private:
    void Play() override;
};

class PlayerTurnStartedInternalGameAction final : public SimpleGameEvent {
public:
    using SimpleGameEvent::SimpleGameEvent;

private:
    void Play() override { Battle().PlayerReceivedTurnAndCanMakeMoves(); }
};

class ServerMadeMoveForHumanInternalGameAction final : public SimpleGameEvent {
public:
    using SimpleGameEvent::SimpleGameEvent;

private:
    void Play() override { Battle().ServerMadeMoveForHuman(); }
};

// Only in moves that the server did not make for the human.
class PossibleMovesInternalGameAction final : public SimpleGameAction {
public:
    using SimpleGameAction::SimpleGameAction;

private:
    void Play() override { Battle().OnPossibleMovesInternalGameAction(Action(), false); }
};

}  // namespace mg::battle
