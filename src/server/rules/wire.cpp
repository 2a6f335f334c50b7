/*
 * Turns battles into protocol messages and a client's move back into a command, without changing
 * the battle. StateSeenFrom builds a whole snapshot for one seat; MoveSeenFrom flattens an
 * outcome's action trees into one numbered list. Both pass the viewing seat down to the Describe
 * functions, which decide there how much of a card or unit is told. Both add the possible moves at
 * the end, when IsToDecide says that the seat is on turn. In the other direction CommandFrom reads
 * the client's single action, whose actor and targets use the same places and card numbers that
 * were sent out.
 */
#include "server/rules/wire.hpp"

#include <algorithm>

#include "protocol/table/battle.hpp"
#include "server/rules/targeting.hpp"

namespace mg::server::rules {
namespace {

namespace wire = protocol::battle;
using enum GameActionType;

// The string value is the name of what the effect copied, and stays empty for an effect that
// copied nothing.
wire::UnitEffect Describe(const Effect& effect) {
    return {.id = effect.id,
            .effectType = effect.type,
            .effectValue = effect.value,
            .effectValueStr = effect.copied ? effect.copied->name : "",
            .duration = effect.duration};
}

wire::UnitCardState Describe(const Unit& unit, int viewer) {
    // This test comes before anything is read from the card. The other seat learns that something
    // stands at the place and whether it has moved; the owner falls through to the full
    // description.
    if (unit.hidden && SeatOf(unit.place) != viewer) {
        return {.placeNum = unit.place, .isMovedInRound = unit.moved, .isHide = true};
    }
    wire::UnitCardState described{.unitCard = unit.card->CardAt(unit.level),
                                  .placeNum = unit.place,
                                  .currAttackValue = unit.Attack(),
                                  .currMaxHealthValue = unit.MaxHealth(),
                                  .currHealthValue = unit.health,
                                  .isMovedInRound = unit.moved,
                                  .level = unit.level,
                                  .skinNumber = unit.skin};
    for (const Effect& effect : unit.effects) described.activeEffects.push_back(Describe(effect));
    return described;
}

// A face-down card is sent as its number alone. The number is what a later USE_SPELL names the
// card by, so a client can keep track of a card that it can't see.
wire::SpellCardState Describe(const Spell& spell, bool faceUp) {
    if (!faceUp) return {.cardNumber = spell.number};
    return {.spellCard = spell.card->CardAt(spell.level),
            .cardNumber = spell.number,
            .currCost = spell.card->cost,
            .level = spell.level,
            .isGoldSkinSelected = spell.gold};
}

wire::PlayerState DescribePlayer(const BattleState& state, int seat, int viewer) {
    const Side& side = state.SideOf(seat);
    wire::PlayerState player{
        .playerPlace = seat,
        .heroState = wire::HeroCardState{side.hero->CardAt(side.heroLevel), side.heroLevel, side.heroSkin},
        .mana = side.mana,
        .cardBackId = side.cardBackId,
        .manaCoins = side.coins};
    // The fallen are listed too: a client can only bring back a unit that it knows.
    for (const Unit& unit : state.units) {
        // An entry without a card is skipped, as Describe reads the card of a unit that isn't
        // hidden.
        if (unit.card && SeatOf(unit.place) == seat) player.unitStates.push_back(Describe(unit, viewer));
    }
    // Both lists get one entry per card even for the other seat, so the opponent can count the
    // cards without knowing them.
    for (const Spell& spell : side.hand) player.spellHandStates.push_back(Describe(spell, seat == viewer));
    for (const Spell& spell : side.secrets) player.spellSecretStates.push_back(Describe(spell, seat == viewer));
    return player;
}

// Needs action.unit to be set. It also needs a cause whenever healthChange isn't zero, because the
// cause is then read for the owner; a root action has no cause, so a change of health must hang
// below another action.
void DescribeUnitChange(const Action& action, const Action* cause, int viewer, wire::GameAction& out) {
    const Unit& unit = *action.unit;
    out.unitAttack = unit.Attack();
    out.unitCurrHealth = unit.health;
    out.unitMaxHealth = unit.MaxHealth();
    if (action.effect) out.unitEffect = Describe(*action.effect);
    if (action.type == SHOW_UNIT || action.type == UNIT_CHANGE_STATE) out.unitState = Describe(unit, viewer);
    if (action.healthChange != 0) {
        // The signed change is split into two amounts that are never negative: -3 gives damage 3
        // and heal 0, while 2 gives damage 0 and heal 2.
        out.unitDamage = std::max(0, -action.healthChange);
        out.unitHeal = std::max(0, action.healthChange);
        out.isOwnerSpell = cause->spell.has_value();
        // The number means two things, told apart by isOwnerSpell: the card's number if a spell
        // was the cause, otherwise the place that the causing action names.
        out.ownerNumber = cause->spell ? cause->spell->number : cause->place;
    }
}

// The unit's values come from the action itself, while the round number is read from the state
// after the whole outcome.
wire::GameAction Describe(const Action& action, const Action* cause, const BattleState& after, int viewer) {
    wire::GameAction out{.actionType = action.type,
                         .selectedUnitPlace = action.place,
                         .targetUnitPlaces = action.targets,
                         .playerMana = action.mana,
                         .playerPlace = action.seat,
                         .isClienAction = action.chosen,
                         .spellEffect = action.spellEffect};
    if (action.unit) DescribeUnitChange(action, cause, viewer, out);

    const bool own = action.seat == viewer;
    switch (action.type) {
    // Falls through because a new round also has to say whose turn it is.
    case START_ROUND: out.roundNumber = after.round; [[fallthrough]];
    case START_TURN: out.currentTurnPlace = action.seat; break;
    case ADD_SPELL: out.spellCard = Describe(*action.spell, own); break;
    // A secret that goes off is shown to both seats, whoever owns it.
    case USE_SECRET: out.spellCard = Describe(*action.spell, true); break;
    case USE_SPELL:
        out.selectedSpellNumber = action.spell->number;
        out.addSpellToSecret = action.spell->card->IsSecret();
        // An ordinary spell is face up for both seats. One that goes to the secrets is face up for
        // its caster and a bare number for the opponent.
        out.spellCard = Describe(*action.spell, own || !out.addSpellToSecret);
        break;
    case SPELL_EFFECT:
        out.ownerNumber = action.spell->number;
        out.isOwnerSpell = true;
        break;
    default: break;
    }
    return out;
}

wire::GameAction& Append(wire::GameMove& move, wire::GameAction action) {
    // Nodes count from 1 through the whole move, so with four actions already listed the next is
    // node 5, whichever tree it belongs to.
    action.currentNode = static_cast<int>(move.gameActions.size()) + 1;
    move.gameActions.push_back(std::move(action));
    return move.gameActions.back();
}

wire::GameAction& AppendTree(wire::GameMove& move, const Action& action, const Action* cause, const BattleState& after,
                             int viewer) {
    wire::GameAction& parent = Append(move, Describe(action, cause, after, viewer));
    for (const Action& consequence : action.children) {
        // The action is handed down as the cause of its consequences, which is where
        // DescribeUnitChange finds who dealt damage or healed.
        wire::GameAction& child = AppendTree(move, consequence, &action, after, viewer);
        child.parentNode = parent.currentNode;
        parent.childNodes.push_back(child.currentNode);
    }
    return parent;
}

bool IsToDecide(const BattleState& state, int seat) {
    return state.phase == Phase::Turn && state.turnSeat == seat;
}

}  // namespace

std::optional<Command> CommandFrom(const wire::GameMove& request) {
    // The count is checked before the first action is read, so an empty request gives no command.
    if (request.gameActions.size() != 1) return std::nullopt;
    const wire::GameAction& action = request.gameActions[0];
    // A spell is named by its card number and any other actor by its place, matching the actor of
    // the options in PossibleMovesOf.
    const int actor = action.actionType == USE_SPELL ? action.selectedSpellNumber : action.selectedUnitPlace;
    return Command{action.actionType, actor, action.targetUnitPlaces};
}

wire::PossibleMoves PossibleMovesOf(const BattleState& state) {
    wire::PossibleMoves moves{.unitsCanMove = UnitsToMove(state), .isAllowGiveUpP1 = true, .isAllowGiveUpP2 = true};
    for (const Option& option : Options(state)) {
        // A count of zero means that no target is picked and the move is aimed at the field; a
        // count of 2 asks for two of the target places.
        wire::Move move{.placeOrNumber = option.actor,
                        .targetType = option.count > 0 ? wire::TargetType::UNITS : wire::TargetType::FIELD,
                        .targetPlaces = option.candidates,
                        .numberOfTargets = option.count};
        switch (option.type) {
        case UNIT_ATTACK:
            // Hidden units are left out of the killed targets, since listing one would tell the
            // attacker something about its health.
            std::ranges::copy_if(option.candidates, std::back_inserter(move.killedTargets), [&](int place) {
                return !state.At(place).hidden && WouldKill(state.At(option.actor), state.At(place));
            });
            moves.unitAttackMoves.push_back(std::move(move));
            break;
        case UNIT_ABILITY: moves.unitAbilityMoves.push_back(std::move(move)); break;
        case USE_SPELL: moves.spellMoves.push_back(std::move(move)); break;
        case HERO_ABILITY: moves.heroMove = std::move(move); break;
        default: moves.isEndTurnAvailable = true; break;
        }
    }
    return moves;
}

wire::GameState StateSeenFrom(const BattleState& state, int seat) {
    // A round of 0 is sent as 1. The player states are in seat order, 1 and then 2, whoever is
    // looking.
    wire::GameState view{.gameConsts = wire::GameConsts{.maxRounds = kMaxRounds,
                                                        .maxSpellsInHand = kMaxHand,
                                                        .addedSpellsOnStartTurn = 1,
                                                        .initialSpellsOnStartGame = kOpeningHand,
                                                        .isRandomSpellCardFromDeck = true,
                                                        .isReuseSpellDiscardDeck = true,
                                                        .firstMovePlace = state.firstSeat,
                                                        .isTutorialEnabled = state.tutorial},
                         .roundNumber = std::max(1, state.round),
                         .currentTurnPlace = state.turnSeat,
                         .currentTurnNumber = state.turn,
                         .playerStates = {DescribePlayer(state, 1, seat), DescribePlayer(state, 2, seat)},
                         .gameFinished = state.phase == Phase::Over,
                         .winner = state.winner};
    if (IsToDecide(state, seat)) view.possibleMoves = PossibleMovesOf(state);
    return view;
}

wire::GameMove MoveSeenFrom(const Outcome& outcome, int seat) {
    wire::GameMove move;
    for (const Action& root : outcome.actions) AppendTree(move, root, nullptr, outcome.state, seat);
    // The seat is judged by the state after the outcome, so a move that passes the turn carries
    // the offer to the next player alone.
    if (!IsToDecide(outcome.state, seat)) return move;

    // A client applies the first offer before a dealt card has reached its hand, so that card needs a second one.
    const bool dealt = std::ranges::count(move.gameActions, ADD_SPELL, &wire::GameAction::actionType) > 0;
    const wire::GameAction offer{
        .actionType = POSSIBLE_MOVE, .playerPlace = seat, .possibleMoves = PossibleMovesOf(outcome.state)};
    Append(move, offer);
    // Append numbers its own copy, so the two offers are separate nodes: after five actions they
    // are 6 and 7.
    if (dealt) Append(move, offer);
    return move;
}

}  // namespace mg::server::rules
