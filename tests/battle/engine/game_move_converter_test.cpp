#include "battle/engine/pipeline/game_move_converter.hpp"

#include <fmt/ranges.h>

#include "battle/engine/battle_test.hpp"
#include "battle/engine/pipeline/atomic_game_action.hpp"

namespace mg::battle {
namespace {

GameAction Node(int node, int parent, GameActionType type, int place = 0) {
    return {.actionType = type, .selectedUnitPlace = place, .currentNode = node, .parentNode = parent};
}

GameAction Removal(int node, int parent, UnitEffectType type) {
    GameAction action = Node(node, parent, REMOVE_UNIT_EFFECT);
    action.unitEffect = UnitEffect{.effectType = type};
    return action;
}

class Converter : public BattleTest {
protected:
    static GameAction Spell(std::string name) {
        GameAction action = Node(1, 0, USE_SPELL);
        action.spellCard = Card(1, name);
        return action;
    }

    // A step reads "root>targets(relatives)" by node numbers, an internal action by the start of its name.
    std::string Convert(const GameMove& move) {
        Words items;
        for (const auto& item : GameMoveConverter::CreateGameActions(move, window.Controller())) {
            const auto* step = dynamic_cast<const AtomicGameAction*>(item.get());
            if (!step) {
                items.push_back(item->ToString().substr(0, item->ToString().find("InternalGameAction")));
                continue;
            }
            std::string& text = items.emplace_back(std::to_string(step->Action().currentNode));
            for (const int target : step->Action().targetUnitPlaces) text += fmt::format(">{}", target);
            std::vector<int> relatives;
            for (const auto& relative : step->RelativeGameActions()) relatives.push_back(relative->currentNode);
            if (!relatives.empty()) text += fmt::format("({})", fmt::join(relatives, ","));
        }
        EXPECT_EQ(items.back(), "GameMoveTerminator");
        items.pop_back();
        return fmt::format("{}", fmt::join(items, " "));
    }
};

TEST_F(Converter, ASecretGoesFirstTheSwarmIsSplitAndTheOfferFollowsTheStartOfTheTurn) {
    GameMove move{{Spell("SwarmOfBeetles"), Node(2, 1, SPELL_EFFECT), Node(3, 2, UNIT_DAMAGE, 5),
                   Node(4, 2, UNIT_DAMAGE, 6), Node(5, 2, ADD_UNIT_EFFECT), Node(6, 1, USE_SECRET),
                   Node(7, 6, UNIT_HEAL), Node(8, 0, END_TURN), Node(9, 0, START_TURN), Node(10, 9, ADD_SPELL),
                   Node(11, 0, POSSIBLE_MOVE)}};
    EXPECT_EQ(Convert(move), "6(7) 1 2>5(3) 2>6(4,5) 8 9 PossibleMoves 10 PlayerTurnStarted");
    move.isMovePerHuman = true;
    EXPECT_EQ(Convert(move), "6(7) 1 2>5(3) 2>6(4,5) 8 9 ServerMadeMoveForHuman 10 11 PlayerTurnStarted");
}

TEST_F(Converter, CutsTreesIntoSteps) {
    const GameAction attack = Node(1, 0, UNIT_ATTACK);
    const GameAction effect = Node(2, 1, SPELL_EFFECT);
    const std::vector<std::pair<MoveActions, std::string>> cases{
        {{}, ""},
        {{Node(1, 0, START_ROUND), Node(2, 0, POSSIBLE_MOVE)}, "1 PossibleMoves"},
        {{attack, Node(2, 0, POSSIBLE_MOVE), Node(3, 0, POSSIBLE_MOVE)}, "PossibleMoves 1 3"},
        {{attack, Node(2, 1, UNIT_DAMAGE), Node(3, 1, UNIT_ABILITY), Node(4, 1, UNIT_CHANGE_STATE)}, "1(2) 3 4"},
        {{attack, Node(4, 1, UNIT_CHANGE_STATE), Node(2, 1, UNIT_DAMAGE), Node(3, 1, UNIT_ABILITY)}, "1(4,2) 3"},
        {{attack, Removal(2, 1, UnitEffectType::UE_GOD_SHIELD), Removal(3, 1, UnitEffectType::UE_SHIELD),
          Node(4, 1, REMOVE_UNIT_EFFECT)},
         "1(3,4) 2"},
        {{attack, Node(2, 1, UNIT_DAMAGE), Node(3, 2, UNIT_ABILITY)}, "1(2) 3"},
        {{attack, Node(2, 1, USE_SECRET), Node(3, 2, USE_SECRET), Node(4, 1, USE_SECRET)}, "3 2 4 1"},
        {{attack, Node(2, 9, UNIT_DAMAGE)}, "1"},
        {{Node(0, 0, UNIT_ATTACK), Node(0, 0, END_TURN)}, "0 0"},
        {{Spell("swarmofbeetles"), effect, Node(3, 2, UNIT_HEAL), Node(4, 2, UNIT_DAMAGE, 5),
          Node(5, 2, UNIT_DAMAGE, 5)},
         "1 2>5(3,4) 2>5(5)"},
        {{Spell("SwarmOfBeetles"), effect, Node(3, 2, UNIT_DAMAGE, 5)}, "1 2(3)"},
        {{Spell("Cinder"), effect, Node(3, 2, UNIT_DAMAGE, 5), Node(4, 2, UNIT_DAMAGE, 6)}, "1 2(3,4)"},
    };
    for (const auto& [actions, steps] : cases) EXPECT_EQ(Convert({actions}), steps);
}

TEST_F(Converter, RejectsWhatIsNoForestOfSteps) {
    const GameAction attack = Node(1, 0, UNIT_ATTACK);
    MoveActions chain;
    for (int node = 1; node < 100; ++node) chain.push_back(Node(node, node - 1, UNIT_ABILITY));

    const std::vector<std::pair<MoveActions, std::string>> cases{
        {{Node(1, 0, UNIT_DAMAGE)}, "Expected AtomicGameAction, but got: "},
        {{attack, Node(2, 1, UNIT_DAMAGE), Node(3, 2, UNIT_HEAL)}, "Expected AtomicGameAction, but got: "},
        {{attack, Node(2, 1, UNIT_DAMAGE), Node(3, 2, USE_SECRET)}, "USE_SECRET"},
        {{attack, Node(2, 3, UNIT_ABILITY), Node(3, 2, UNIT_ABILITY)}, "cycle"},
        {{attack, Node(1, 1, UNIT_ABILITY)}, "two parents"},
        {{attack, attack, Node(2, 1, UNIT_DAMAGE)}, "two parents"},
        {chain, "too deeply"},
    };
    for (const auto& [actions, error] : cases) {
        EXPECT_THAT([&] { Convert({actions}); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(error)));
    }
}

TEST_F(Converter, ALongRunOfStateChangesIsOneStep) {
    GameMove move{{Node(1, 0, START_TURN)}};
    for (int node = 2; node < 200; ++node) move.gameActions.push_back(Node(node, 1, UNIT_CHANGE_STATE));
    EXPECT_THAT(Convert(move), testing::EndsWith(",198,199) PlayerTurnStarted"));
}

TEST(GameActionExtensions, FindRelativesByNodeNumbers) {
    const MoveActions all{Node(1, 0, UNIT_ATTACK), Node(2, 1, UNIT_DAMAGE), Node(3, 1, UNIT_HEAL),
                          Node(4, 1, UNIT_DAMAGE), Node(0, 0, END_TURN)};
    using testing::ElementsAre;
    EXPECT_EQ(GetParent(all[2], all), &all[0]);
    EXPECT_EQ(GetParent(all[0], all), &all[4]) << "node 0 is a number like any other here";
    EXPECT_THAT(GetChildren(all[4], all), testing::IsEmpty());
    EXPECT_THAT(GetChildren(all[0], UNIT_DAMAGE, all), ElementsAre(&all[1], &all[3]));
    EXPECT_THAT(GetSiblings(all[2], UNIT_HEAL, all), ElementsAre(&all[2]));
    EXPECT_THAT(GetSiblingsAfter(all[1], UNIT_DAMAGE, all), ElementsAre(&all[3]));
}

}  // namespace
}  // namespace mg::battle
