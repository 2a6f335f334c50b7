// A battle between the real client engine and the server's real rules, with random decks and random legal moves.
#pragma once

#include <cstdint>
#include <set>
#include <string>

#include "battle/engine/headless/scripted_table.hpp"
#include "battle/engine/headless/stand_ins.hpp"
#include "server/rules/battle.hpp"

namespace mg::battle {

// One line for each side and each unit, the same for a model and a game state that agree.
std::string Describe(const BattleModel& model);
std::string Describe(const GameState& state);

// Picks one of the offers at random and sends it, as a player would.
void SendRandomMove(StandInWindow& window, server::rules::Dice& dice);

class SeededBattle {
public:
    SeededBattle(ScriptedTable& table, std::uint64_t seed);
    SeededBattle(const SeededBattle&) = delete;
    ~SeededBattle();

    // Now and then the human runs out of time, has a move refused or gives up. Throws at the first disagreement.
    void PlayToTheEnd(bool compareAfterEveryMove);

    // Makes a random legal move on the server alone, whoever's turn it is.
    GameMove NextMove();
    bool IsOver() const { return _state.phase == server::rules::Phase::Over; }
    table::ComeUpSpectatorResponse ComeUp() const;
    StandInWindow& Window() const { return _window; }

    std::set<GameActionType> actionTypes;  // all that were sent so far

private:
    GameMove Commit(server::rules::Outcome outcome);
    GameMove HumanMove();
    void RefuseAMove();
    void Settle() const;
    void Compare() const;

    ScriptedTable& _table;
    server::rules::Dice _dice;
    bool _givesUp;
    int _seat;
    server::rules::BattleState _state;
    StandInWindow& _window;
};

}  // namespace mg::battle
