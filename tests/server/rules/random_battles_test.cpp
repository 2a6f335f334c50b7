// Seeded battles between random teams, followed the way a client follows them: from nothing but what its seat is sent.
#include <map>
#include <set>

#include <gmock/gmock.h>

#include "protocol/codec/proto_helper.hpp"
#include "protocol/table/battle.hpp"
#include "server/catalogue/data_node.hpp"
#include "server/catalogue/shipped_data.hpp"
#include "server/rules/opponent.hpp"
#include "server/rules/saved_battle.hpp"
#include "server/rules/wire.hpp"

namespace mg::server::rules {
namespace {

namespace wire = protocol::battle;
using enum GameActionType;
using testing::AnyOf;
using testing::Contains;

bool ChangesHealth(const wire::GameAction& action) {
    return action.actionType == UNIT_DAMAGE || action.actionType == UNIT_HEAL;
}

// Splits actions into steps, which are played in their own right and may have children, and plain
// changes, which belong to a step. Losing an effect is a plain change unless the effect is a god
// shield. The default is true, so a new action type counts as a step until it is listed here.
bool IsStep(const wire::GameAction& action) {
    switch (action.actionType) {
    case UNIT_DAMAGE:
    case UNIT_HEAL:
    case ADD_UNIT_EFFECT:
    case CHANGE_UNIT_EFFECT:
    case USE_MANA_COIN:
    case UNIT_CHANGE_STATE: return false;
    case REMOVE_UNIT_EFFECT: return action.unitEffect->effectType == UnitEffectType::UE_GOD_SHIELD;
    default: return true;
    }
}

// Keeps a seat's picture of the battle up to date from its moves, and objects to whatever a client could not play.
class Spectator {
public:
    Spectator(const BattleState& state, int seat) : _seat(seat), _view(StateSeenFrom(state, seat)) {}

    // Plays one move onto the picture and compares the result with what the server would show this
    // seat afresh. Top-level actions are played as the loop meets them; nested ones are only
    // checked here, and PlayStep reaches them through their parent's childNodes.
    void Watch(const Outcome& outcome) {
        // The trip through the wire format matters: the picture may rest only on what survives
        // serialising.
        _move = protocol::ProtoHelper::Deserialize<wire::GameMove>(
            protocol::ProtoHelper::Serialize(MoveSeenFrom(outcome, _seat)));
        _killed.clear();
        // The offered moves hold for one move only, so the picture has none unless this move
        // brings a POSSIBLE_MOVE.
        _view.possibleMoves = nullptr;
        int starts = 0;
        for (int node = 0; const wire::GameAction& action : _move.gameActions) {
            // Nodes are numbered 1, 2, 3 in the order they are listed. Node relies on this when it
            // turns a number into an index by taking one away.
            ASSERT_EQ(action.currentNode, ++node);
            seen.insert(action.actionType);
            starts += action.actionType == START_ROUND || action.actionType == START_TURN;
            if (action.parentNode != 0) {
                ASSERT_THAT(Node(action.parentNode).childNodes, Contains(node));
                ASSERT_TRUE(IsStep(Node(action.parentNode)));
            } else {
                ASSERT_TRUE(IsStep(action));
                PlayStep(action);
            }
        }
        EXPECT_LE(starts, 1);
        ExpectPictureOf(StateSeenFrom(outcome.state, _seat));
    }

    std::set<GameActionType> seen;

private:
    const wire::GameAction& Node(int number) const { return _move.gameActions[number - 1]; }
    wire::PlayerState& Player(int seat) { return _view.playerStates[seat - 1]; }

    wire::UnitCardState& UnitAt(int place) {
        for (wire::UnitCardState& unit : Player(SeatOf(place)).unitStates) {
            if (unit.placeNum == place) return unit;
        }
        throw std::out_of_range("no unit at this place");
    }

    // Secrets first, then the plain changes, the step itself, and the steps within it.
    void PlayStep(const wire::GameAction& step) {
        // A secret is played whole, with its own changes and nested steps, before anything else in
        // its parent. The targets below are therefore judged as the secret leaves them.
        for (int child : step.childNodes) {
            if (Node(child).actionType == USE_SECRET) PlayStep(Node(child));
        }
        for (int place : step.targetUnitPlaces) {
            EXPECT_FALSE(UnitAt(place).isHide);
            EXPECT_GT(UnitAt(place).currHealthValue, 0);
        }
        // Places whose health this step has already changed. Another kind of change to such a
        // place must come earlier: CHANGE_UNIT_EFFECT and then UNIT_DAMAGE on place 6 passes, the
        // reverse order fails.
        std::set<int> hit;
        for (int child : step.childNodes) {
            const wire::GameAction& change = Node(child);
            if (IsStep(change)) continue;
            if (ChangesHealth(change)) {
                // A step may change health only at its named targets. The start of a turn is
                // exempt, since it can hurt or heal units without targeting them.
                if (step.actionType != START_TURN)
                    EXPECT_THAT(step.targetUnitPlaces, Contains(change.selectedUnitPlace));
                EXPECT_THAT(step.actionType, AnyOf(UNIT_ATTACK, UNIT_ABILITY, HERO_ABILITY, SPELL_EFFECT, START_TURN));
                hit.insert(change.selectedUnitPlace);
            } else {
                EXPECT_FALSE(hit.contains(change.selectedUnitPlace)) << "this would swallow the damage animation";
            }
            Apply(change);
        }
        Apply(step);
        for (int child : step.childNodes) {
            // Secrets are left out because the first loop has already played them; a second time
            // would fail to find the card in the pile.
            if (IsStep(Node(child)) && Node(child).actionType != USE_SECRET) PlayStep(Node(child));
        }
    }

    void Apply(const wire::GameAction& action) {
        switch (action.actionType) {
        case START_ROUND:
            _view.roundNumber = action.roundNumber;
            // The message carries no list of units, so the picture itself has to ready both seats'
            // units for the new round.
            for (int seat : {1, 2}) {
                for (wire::UnitCardState& unit : Player(seat).unitStates) unit.isMovedInRound = false;
            }
            break;
        case START_TURN:
            _view.currentTurnPlace = action.currentTurnPlace;
            Player(action.currentTurnPlace).mana = action.playerMana;
            break;
        case END_TURN: RestLastUnit(); break;
        case POSSIBLE_MOVE:
            EXPECT_EQ(action.playerPlace, _seat);
            _view.possibleMoves = action.possibleMoves;
            break;
        case HERO_ABILITY:
            EXPECT_EQ(action.ownerNumber, 0);
            Player(action.playerPlace).mana = action.playerMana;
            break;
        case UNIT_ATTACK:
        case UNIT_ABILITY:
            EXPECT_FALSE(action.targetUnitPlaces.empty());
            EXPECT_FALSE(UnitAt(action.selectedUnitPlace).isHide);
            // Only a top-level action is the client's own, and only that uses up the unit's move.
            // An attack nested in another step leaves isMovedInRound as it was.
            EXPECT_EQ(action.isClienAction, action.parentNode == 0);
            UnitAt(action.selectedUnitPlace).isMovedInRound |= action.isClienAction;
            break;
        case ADD_SPELL:
        case USE_SPELL:
        case USE_SECRET:
        case SPELL_EFFECT: ApplyToCards(action); break;
        default:
            // Place 0 means that no unit is concerned, so such actions leave the picture alone.
            if (action.selectedUnitPlace != 0) ApplyToUnit(action, UnitAt(action.selectedUnitPlace));
        }
    }

    void ApplyToCards(const wire::GameAction& action) {
        wire::PlayerState& player = Player(action.playerPlace);
        const auto takeFrom = [&](auto& pile) {
            const auto before = pile.size();
            pile.EraseIf(
                [&](const wire::SpellCardState& card) { return card.cardNumber == action.spellCard->cardNumber; });
            // Exactly one card must go: an unknown card number leaves the size unchanged and a
            // duplicate takes two, and both fail here.
            EXPECT_EQ(pile.size() + 1, before);
        };
        if (action.actionType == ADD_SPELL) {
            player.spellHandStates.push_back(*action.spellCard);
        } else if (action.actionType == USE_SPELL) {
            takeFrom(player.spellHandStates);
            player.mana = action.playerMana;
            if (action.addSpellToSecret) player.spellSecretStates.push_back(*action.spellCard);
        } else if (action.actionType == USE_SECRET) {
            takeFrom(player.spellSecretStates);
        } else {
            // The effect does not bring the card itself but takes it from the step it is nested
            // in, and its ownerNumber has to be that card's number.
            const wire::SpellCardState& card = *Node(action.parentNode).spellCard;
            EXPECT_EQ(action.ownerNumber, card.cardNumber);
            EXPECT_FALSE(card.spellCard->name.empty());
            if (action.spellEffect == SpellEffectType::SE_CANCEL_ENEMY_SECRETS)
                Player(OtherSeat(action.playerPlace)).spellSecretStates = {};
        }
    }

    void ApplyToUnit(const wire::GameAction& action, wire::UnitCardState& unit) {
        EXPECT_FALSE(_killed.contains(unit.placeNum)) << "the dead stay dead until a later move";
        EXPECT_TRUE(!unit.isHide || action.actionType == SHOW_UNIT);
        if (ChangesHealth(action)) {
            EXPECT_NE(action.unitCurrHealth, unit.currHealthValue);
            // Health stops at zero: 5 health and 8 damage give max(0, 5 + 0 - 8) = 0, and the
            // place joins _killed, after which any further change to it in this move is an error.
            EXPECT_EQ(action.unitCurrHealth, std::max(0, unit.currHealthValue + action.unitHeal - action.unitDamage));
            EXPECT_LE(action.unitCurrHealth, unit.currMaxHealthValue);
            unit.currHealthValue = action.unitCurrHealth;
            if (unit.currHealthValue == 0) _killed.insert(unit.placeNum);
            return;
        }
        // A change brings either the whole new state of the unit or a single effect to add,
        // replace or remove.
        if (action.unitState) {
            unit = *action.unitState;
        } else {
            ApplyToEffects(action.actionType, *action.unitEffect, unit.activeEffects);
        }
        EXPECT_EQ(action.unitDamage + action.unitHeal, 0);
        // Health and maximum are checked, not copied: an action that is neither damage nor healing
        // has to agree with the picture as it stands after the change. Attack is copied, and
        // ExpectPictureOf compares it at the end of the move.
        EXPECT_EQ(action.unitCurrHealth, unit.currHealthValue);
        EXPECT_EQ(action.unitMaxHealth, unit.currMaxHealthValue);
        unit.currAttackValue = action.unitAttack;
    }

    static void ApplyToEffects(GameActionType type, const wire::UnitEffect& effect,
                               protocol::List<wire::UnitEffect>& held) {
        const auto found = std::ranges::find(held, effect.id, &wire::UnitEffect::id);
        // An added effect must be new and any other must be held already. The assertion returns
        // from the function on failure, so the end iterator is never dereferenced or erased below.
        ASSERT_EQ(found == held.end(), type == ADD_UNIT_EFFECT);
        if (type == ADD_UNIT_EFFECT) held.push_back(effect);
        if (type == CHANGE_UNIT_EFFECT) *found = effect;
        if (type == REMOVE_UNIT_EFFECT) held.erase(found);
    }

    // Follows a rule that no action spells out: when the seat that moved first ends its turn in
    // round 1 with exactly one unit still to move, that unit counts as moved. With two or more
    // waiting, nothing changes. Hidden units count as waiting whatever health the picture gives
    // them.
    void RestLastUnit() {
        if (_view.roundNumber != 1 || _view.currentTurnPlace != _view.gameConsts->firstMovePlace) return;
        auto& units = Player(_view.currentTurnPlace).unitStates;
        const auto waits = [](const auto& unit) {
            return (unit.currHealthValue > 0 || unit.isHide) && !unit.isMovedInRound;
        };
        if (std::ranges::count_if(units, waits) == 1) std::ranges::find_if(units, waits)->isMovedInRound = true;
    }

    void ExpectPictureOf(const wire::GameState& truth) {
        EXPECT_EQ(_view.possibleMoves, truth.possibleMoves);
        for (const wire::PlayerState& player : truth.playerStates) {
            EXPECT_EQ(Player(player.playerPlace).mana, player.mana);
            EXPECT_EQ(Player(player.playerPlace).spellHandStates, player.spellHandStates);
            EXPECT_EQ(Player(player.playerPlace).spellSecretStates, player.spellSecretStates);
            for (const wire::UnitCardState& unit : player.unitStates) {
                EXPECT_EQ(UnitAt(unit.placeNum).currHealthValue, unit.currHealthValue);
                // A unit that is dead and in the open is compared by health alone; its other
                // fields may differ from the server's.
                if (unit.currHealthValue > 0 || unit.isHide)
                    EXPECT_TRUE(UnitAt(unit.placeNum) == unit) << "at " << unit.placeNum;
            }
        }
    }

    int _seat;
    wire::GameState _view;
    wire::GameMove _move;
    std::set<int> _killed;
};

BattleState RandomBattle(Dice& dice) {
    // The first draw picks the seat, and the battle's seed is the dice state after that draw, so
    // one starting seed settles the teams and the battle alike.
    BattleSetup setup{.firstSeat = 1 + static_cast<int>(dice.Below(2)), .seed = dice.state};
    for (Team& team : setup.teams) {
        team = RandomTeam(ShippedCatalogue(), 1 + static_cast<int>(dice.Below(4)), dice);
        for (TeamCard& unit : team.units) unit.hidden = dice.Below(4) == 0;
        if (dice.Below(4) == 0) team.units[dice.Below(kDeckUnits)] = {};
    }
    return NewBattle(ShippedCatalogue(), setup);
}

// From round 4 on, about one move in 40 is a surrender by either seat, even out of turn or between
// turns. Otherwise the battle advances by itself outside a turn, and within one a timeout replaces
// the random legal command about once in 30.
Outcome RandomMove(const BattleState& state, Dice& dice) {
    if (state.round >= 4 && dice.Below(40) == 0)
        return Play(state, 1 + static_cast<int>(dice.Below(2)), {GIVE_UP}).value();
    if (state.phase != Phase::Turn) return Advance(state);
    if (dice.Below(30) == 0) return TimeOut(state);
    return Play(state, state.turnSeat, dice.Pick(LegalCommands(state))).value();
}

TEST(RandomBattles, ASeatThatFollowsItsMovesAlwaysHasTheServersPicture) {
    constexpr std::uint64_t kBattles = 40;
    std::set<GameActionType> seen;
    for (std::uint64_t seed = 1; seed <= kBattles; ++seed) {
        Dice dice{seed};
        BattleState state = RandomBattle(dice);
        // Odd seeds watch from seat 2 and even seeds from seat 1, so 40 battles give each seat 20.
        Spectator spectator(state, 1 + static_cast<int>(seed % 2));
        while (state.phase != Phase::Over) {
            Outcome outcome = RandomMove(state, dice);
            spectator.Watch(outcome);
            // Assertions inside Watch only leave Watch, so the failure is looked up here to stop
            // the test. The state is replaced further down, which means the message holds the
            // battle as it was before the faulty move.
            ASSERT_FALSE(HasFailure()) << "battle " << seed << ", from " << SaveBattle(state);
            state = std::move(outcome.state);
        }
        seen.merge(spectator.seen);
    }
    // Together the battles must bring up each action type there is. A new member of the enum fails
    // this until some battle produces it.
    EXPECT_THAT(seen, testing::UnorderedElementsAreArray(protocol::MembersOf<GameActionType>()));
}

TEST(RandomBattles, ASavedBattleComesBackAsItWas) {
    Dice dice{7};
    for (int battle = 0; battle < 12; ++battle) {
        for (BattleState state = RandomBattle(dice); state.phase != Phase::Over;) {
            state = RandomMove(state, dice).state;
            // About one state in 12 is saved and restored, and the final state of a battle is
            // checked without a draw.
            if (state.phase != Phase::Over && dice.Below(12) != 0) continue;
            ASSERT_TRUE(RestoreBattle(SaveBattle(state), ShippedCatalogue()) == state) << SaveBattle(state);
        }
    }
}

TEST(RandomBattles, ADamagedSaveIsRefused) {
    Dice dice{1};
    const std::string saved = SaveBattle(RandomBattle(dice));
    // Puts text straight behind the first occurrence of the key. Behind "turnSeat": the inserted 9
    // turns a 1 into 91, a seat that does not exist.
    const auto with = [&](std::string_view key, std::string_view insertion) {
        return std::string(saved).insert(saved.find(key) + key.size(), insertion);
    };
    for (const std::string& damaged :
         {saved.substr(0, saved.size() / 2), std::string("[]"), with("\"hero\":\"", "retired "),
          with("\"turnSeat\":", "9"), with("\"units\":[", "{},")}) {
        EXPECT_THROW(RestoreBattle(damaged, ShippedCatalogue()), DataError) << damaged;
    }
}

}  // namespace
}  // namespace mg::server::rules
