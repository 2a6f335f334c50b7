// A small battle on a scripted table. The human has seat 1, a knight on place 1 and an archer on 3, and cards 11 and
// 12; the opponent has a golem on 5, a wisp on 6, a hidden unit on 7, card 21 and the secrets 22 and 23.
#pragma once

#include <gmock/gmock.h>

#include "battle/engine/headless/scripted_table.hpp"
#include "battle/engine/headless/stand_ins.hpp"
#include "support/game_test.hpp"

namespace mg::battle {

using enum GameActionType;
using enum GameEvent::EventType;
using Words = std::vector<std::string>;

// An action with its consequences.
struct Tree {
    GameAction action;
    std::vector<Tree> children;
};

class BattleTest : public GameTest {
protected:
    static UnitCardState Unit(int place, std::string name, int health = 10) {
        return {.unitCard = UnitCardModel{.name = name},
                .placeNum = place,
                .currAttackValue = 3,
                .currMaxHealthValue = 10,
                .currHealthValue = health};
    }
    static SpellCardState Card(int number, std::string name = "Cinder") {
        return {.spellCard = SpellCardModel{.name = name}, .cardNumber = number};
    }
    static HeroCardState Hero(HeroClass heroClass) { return {protocol::card::HeroCard{"hero", heroClass}}; }

    static Tree Damage(int place, int damage, int left) {
        return {{.actionType = UNIT_DAMAGE, .selectedUnitPlace = place, .unitDamage = damage, .unitCurrHealth = left}};
    }
    static Tree Attack(int from, int to, std::vector<Tree> children = {}) {
        return {{.actionType = UNIT_ATTACK, .selectedUnitPlace = from, .targetUnitPlaces = {to}, .isClienAction = true},
                children};
    }
    static Tree Offer(PossibleMoves moves) {
        return {{.actionType = POSSIBLE_MOVE, .playerPlace = 1, .possibleMoves = std::move(moves)}};
    }
    static GameMove MoveOf(const std::vector<Tree>& roots) {
        GameMove move;
        Append(move, roots, 0);
        return move;
    }

    table::ComeUpSpectatorResponse ComeUp() const { return ScriptedTable::ComeUp(state, 1); }
    bool Open(const table::ComeUpSpectatorResponse& comeUp) {
        return window.Controller().InitGameState(*comeUp.gameState, *comeUp.table);
    }
    void Open() {
        ASSERT_TRUE(Open(ComeUp()));
        TakeShown();
    }

    void Deliver() {
        ScriptedTable::StepUntil([this] { return table.IsDelivered(); });
    }
    void Settle() {
        ScriptedTable::StepUntil([this] { return table.IsDelivered() && window.IsAtRest(); });
        Step(2);
    }
    // Returns what was shown.
    Words Play(const std::vector<Tree>& roots) {
        table.PushMove(MoveOf(roots));
        Settle();
        return TakeShown();
    }
    Words TakeShown() { return std::exchange(window.shown, {}); }

    BattleLogic& Logic() const { return window.Controller().BattleLogic(); }
    UnitCardStateModel& On(int place) const {
        for (const FieldUnit& unit : window.Model().AllUnits()) {
            if (unit.model->PlaceNumber() == place) return *unit.model;
        }
        throw std::out_of_range("No unit is on this place");
    }

    GameState state{
        .gameConsts = protocol::battle::GameConsts{.maxRounds = 10, .firstMovePlace = 1},
        .roundNumber = 2,
        .currentTurnPlace = 1,
        .playerStates = {{.playerPlace = 1,
                          .heroState = Hero(HeroClass::CLERIC),
                          .unitStates = {Unit(1, "Knight"), Unit(3, "Archer")},
                          .spellHandStates = {Card(11), Card(12, "SwarmOfBeetles")},
                          .mana = 5},
                         {.playerPlace = 2,
                          .heroState = Hero(HeroClass::WITCH),
                          .unitStates = {Unit(5, "Golem"), Unit(6, "Wisp"), {.placeNum = 7, .isHide = true}},
                          .spellHandStates = {{.cardNumber = 21}},
                          .spellSecretStates = {{.cardNumber = 22}, {.cardNumber = 23}}}}};
    ScriptedTable table;
    StandInWindow& window = StandInWindow::Open();

private:
    static void Append(GameMove& move, const std::vector<Tree>& trees, int parent) {
        for (const Tree& tree : trees) {
            GameAction& action = move.gameActions.emplace_back() = tree.action;
            action.parentNode = parent;
            action.currentNode = int(move.gameActions.size());
            Append(move, tree.children, action.currentNode);
        }
    }
};

}  // namespace mg::battle
