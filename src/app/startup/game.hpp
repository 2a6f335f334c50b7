// The game's top-level states. So far there is one, in which the local services are made.
#pragma once

#include <concepts>
#include <map>
#include <memory>
#include <typeindex>

#include "engine/scene/component.hpp"

namespace mg::app {

// Only referred to here, so a declaration is enough; the definition is in game_bootstrapper.hpp.
struct GameData;

// The common base lets the machine own and leave any state without knowing whether it was entered
// with a payload.
class IExitableState {
public:
    virtual ~IExitableState() = default;
    virtual void Exit() = 0;
};

class IState : public IExitableState {
public:
    virtual void Enter() = 0;
};

template <class TPayload>
class IPayloadedState : public IExitableState {
public:
    virtual void Enter(TPayload payload) = 0;
};

class BootstrapState : public IState {
public:
    // Makes and registers the local services.
    BootstrapState(const GameData& gameData, Component& coroutineRunner);

    void Enter() override;
    void Exit() override;
};

// Asking for a state that it does not have throws.
class GameStateMachine {
public:
    GameStateMachine(const GameData& gameData, Component& coroutineRunner);

    template <std::derived_from<IState> TState>
    void Enter() {
        ChangeState<TState>().Enter();
    }
    // The payload type is deduced from the argument and must match the state's exactly. For a
    // state that takes a std::string, a string literal deduces const char* and is rejected at
    // compile time.
    template <class TState, class TPayload>
        requires std::derived_from<TState, IPayloadedState<TPayload>>
    void Enter(TPayload payload) {
        ChangeState<TState>().Enter(std::move(payload));
    }

private:
    template <class TState>
    TState& GetState() const {
        return static_cast<TState&>(*_states.at(typeid(TState)));
    }
    template <class TState>
    TState& ChangeState() {
        // Looked up first, so that an unknown state throws while the active one is still in place
        // and has not been told to exit.
        TState& state = GetState<TState>();
        if (_activeState) _activeState->Exit();
        // Set before the caller runs Enter, so a state whose Enter throws is still the active one.
        // Asking for the active state again exits it and enters it anew.
        _activeState = &state;
        return state;
    }

    std::map<std::type_index, std::unique_ptr<IExitableState>> _states;
    // Points into the map, which owns the states; null until the first is entered.
    IExitableState* _activeState = nullptr;
};

class Game {
public:
    // Constructing the game is enough to register the local services, as the machine builds its
    // bootstrap state at once.
    Game(const GameData& gameData, Component& coroutineRunner) : StateMachine(gameData, coroutineRunner) {}

    GameStateMachine StateMachine;
};

}  // namespace mg::app
