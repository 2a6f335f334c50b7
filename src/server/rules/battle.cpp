/*
 * Runs a battle as a chain of phases over a state that is passed by value: NewBattle deploys both
 * teams, Advance starts the round or turn that is due, and Play and TimeOut carry a running turn
 * further. The result holds the new state and the actions that led to it, while the caller's own
 * copy stays as it was. EndTurn leads back to BeforeTurn or, once neither seat has a unit left to
 * move, to BeforeRound; Finish sets Over. Combat does the fighting and Casting handles cards and
 * mana, both on the same state by reference.
 */
#include "server/rules/battle.hpp"

#include <algorithm>
#include <functional>
#include <stdexcept>

#include "server/catalogue/catalogue.hpp"
#include "server/rules/casting.hpp"

namespace mg::server::rules {
namespace {

using enum GameActionType;

// Turns a failed catalogue lookup into an exception, so that Deploy stores no null pointer for a
// card that has a name.
template <class Entry>
const Entry* Known(const Entry* entry, const TeamCard& card) {
    if (!entry) throw std::invalid_argument("A team cannot field the card \"" + card.name + '"');
    return entry;
}

void Deploy(BattleState& state, int seat, const Team& team, const Catalogue& catalogue) {
    // A level outside 1 to kMaxCardLevel is pulled into that range before it is used to look up a
    // card's values.
    const auto levelOf = [](const TeamCard& card) { return std::clamp(card.level, 1, kMaxCardLevel); };
    Action unseen;  // what is set up here reaches the players with the state

    Side& side = state.SideOf(seat);
    side = {.hero = Known(catalogue.FindHero(team.hero.name), team.hero),
            .heroLevel = levelOf(team.hero),
            .heroSkin = team.hero.skin,
            .cardBackId = team.cardBackId,
            .coins = seat == state.firstSeat ? 0 : 1};

    // Seat 2 starts at place (2 - 1) * 4 + 1 = 5. The place moves on for a blank name too, so a
    // gap in the team does not shift the units behind it.
    for (int place = (seat - 1) * kDeckUnits + 1; const TeamCard& card : team.units) {
        Unit& unit = state.At(place);
        unit.place = place++;
        if (card.name.empty()) continue;
        unit.card = Known(catalogue.FindUnit(card.name), card);
        unit.level = levelOf(card);
        unit.skin = card.skin;
        unit.hidden = card.hidden;
        unit.healthBuff = std::max(0, card.healthBuff);
        unit.attackBuff = std::max(0, card.attackBuff);
        // Card, level and healthBuff have to be set by now, as MaxHealth reads them. Wounds cannot
        // kill a unit before the battle: 20 health with 25 wounds still starts at 1.
        unit.health = std::max(1, unit.MaxHealth() - std::max(0, card.wounds));
        Combat(state).Equip(unseen, unit);
    }
    if (state.Living(seat).empty()) throw std::invalid_argument("A team needs at least one unit");

    for (const TeamCard& card : team.spells) {
        if (!card.name.empty())
            side.deck.push_back({Known(catalogue.FindSpell(card.name), card), levelOf(card), card.skin > 0});
    }
    // The lessons name the cards that come to hand, so they come in the team's order.
    if (state.tutorial) {
        // Draw takes from the back of the deck, so the team's first spell has to lie last.
        std::ranges::reverse(side.deck);
    } else {
        state.dice.Shuffle(side.deck);
    }
    for (int i = 0; i < kOpeningHand; ++i) Casting(state).Draw(unseen.children, seat);
}

bool AnyUnit(const BattleState& state, int seat, auto wanted) {
    return std::ranges::any_of(state.units,
                               [&](const Unit& unit) { return SeatOf(unit.place) == seat && wanted(unit); });
}

bool HasMoveLeft(const BattleState& state, int seat) {
    return AnyUnit(state, seat, std::mem_fn(&Unit::HasMoveLeft));
}

// The seat that is due, unless only the other has a unit left to move.
int NextSeat(const BattleState& state, int due) {
    // If neither seat can move, the due seat is returned unchanged; EndTurn relies on this to see
    // that the round is over.
    return HasMoveLeft(state, due) || !HasMoveLeft(state, OtherSeat(due)) ? due : OtherSeat(due);
}

// Fallen units add nothing, even those that are about to rise, because Living leaves out units at
// 0 health.
int TotalHealth(const BattleState& state, int seat) {
    int total = 0;
    for (int place : state.Living(seat)) total += state.At(place).health;
    return total;
}

// The higher score wins and equal scores are a draw. Scores are total health after the last round,
// otherwise 1 or 0 for a side that is still in the battle or not.
void Finish(BattleState& state, int firstScore, int secondScore) {
    state.phase = Phase::Over;
    state.winner = firstScore == secondScore ? 0 : firstScore > secondScore ? 1 : 2;
}

// A side whose last unit is due to rise has not lost yet. If both sides are out at once, the
// scores are equal and the battle is a draw.
void FinishIfDecided(BattleState& state) {
    const auto fightsOn = [](const Unit& unit) { return unit.Alive() || unit.rising; };
    const bool first = AnyUnit(state, 1, fightsOn);
    const bool second = AnyUnit(state, 2, fightsOn);
    if (!first || !second) Finish(state, first, second);
}

void StartRound(BattleState& state, Actions& actions) {
    ++state.round;
    for (Unit& unit : state.units) unit.moved = false;
    state.phase = Phase::BeforeTurn;
    // The moves have to be given back before this, since NextSeat looks at which units can still
    // move.
    state.turnSeat = NextSeat(state, state.firstSeat);
    actions.push_back({.type = START_ROUND, .seat = state.turnSeat});
}

void StartTurn(BattleState& state, Actions& actions) {
    const int seat = state.turnSeat;
    if (++state.turn == 1) actions.push_back({.type = PLACEMENT_CARDS, .seat = seat});
    state.phase = Phase::Turn;
    state.unitActed = state.heroActed = false;

    Side& side = state.SideOf(seat);
    // With 8 mana kept in round 3, 8 + 3 is cut to 10. The coin is used up below even if the limit
    // left no room for it.
    side.mana = std::min(kMaxMana, side.mana + ManaPerTurn(state.round) + side.coins);
    Action& step = actions.emplace_back(Action{.type = START_TURN, .seat = seat, .mana = side.mana});
    if (std::exchange(side.coins, 0) > 0)
        step.children.push_back({.type = USE_MANA_COIN, .seat = seat, .mana = side.mana});

    // Fire or poison can fell a side's last unit here, so the outcome is checked before a card is
    // drawn.
    Combat(state).StartTurn(step);
    FinishIfDecided(state);
    if (state.phase == Phase::Turn) Casting(state).Draw(step.children, seat);
}

// Clients apply this rule by themselves when a turn ends, so it is not reported.
void RestLastUnitOfFirstSeat(BattleState& state) {
    if (state.tutorial || state.round != 1 || state.turnSeat != state.firstSeat) return;
    Places waiting = state.Living(state.firstSeat);
    std::erase_if(waiting, [&](int place) { return state.At(place).moved; });
    // With four living units, the first seat moves three of them in round 1, and the fourth is
    // marked as moved when the third turn ends. This has to run after EndTurn has taken the idle
    // unit's move, or the count would be one too high.
    if (waiting.size() == 1) state.At(waiting.front()).moved = true;
}

void EndTurn(BattleState& state, Actions& actions) {
    Combat combat(state);
    const Places idle = UnitsToMove(state);
    // The unit that forfeits its move is shown ahead of END_TURN, while its change of state is
    // recorded under that step.
    if (!idle.empty()) combat.Reveal(actions, state.At(idle.front()));
    Action& step = actions.emplace_back(Action{.type = END_TURN, .seat = state.turnSeat});
    if (!idle.empty()) combat.SetMoved(step, state.At(idle.front()), true);
    RestLastUnitOfFirstSeat(state);

    state.turnSeat = NextSeat(state, OtherSeat(state.turnSeat));
    state.phase = Phase::BeforeTurn;
    // NextSeat returns a seat without a move only when the other has none either, so getting past
    // this line means that the round is over.
    if (HasMoveLeft(state, state.turnSeat)) return;

    combat.FinishRound(actions.emplace_back(Action{.type = FINISH_ROUND}));
    state.phase = Phase::BeforeRound;
    if (state.round >= kMaxRounds) Finish(state, TotalHealth(state, 1), TotalHealth(state, 2));
}

}  // namespace

BattleState NewBattle(const Catalogue& catalogue, const BattleSetup& setup) {
    if (setup.firstSeat != 1 && setup.firstSeat != 2) throw std::invalid_argument("The first seat is 1 or 2");
    BattleState state{
        .tutorial = setup.tutorial, .firstSeat = setup.firstSeat, .turnSeat = setup.firstSeat, .dice = {setup.seed}};
    // Both decks are shuffled with the same dice, seat 1 first, so another order could give a
    // different battle for the same seed.
    for (int seat : {1, 2}) Deploy(state, seat, setup.teams[seat - 1], catalogue);
    return state;
}

Outcome Advance(BattleState state) {
    Actions actions;
    switch (state.phase) {
    case Phase::BeforeRound: StartRound(state, actions); break;
    case Phase::BeforeTurn: StartTurn(state, actions); break;
    default: throw std::logic_error("The battle waits for neither a round nor a turn");
    }
    return {std::move(state), std::move(actions)};
}

std::optional<Outcome> Play(BattleState state, int seat, const Command& command) {
    // The code below relies on this check: it takes the first target and looks up the card in hand
    // without testing that they exist.
    if (!IsLegal(state, seat, command)) return std::nullopt;
    Actions actions;
    switch (command.type) {
    case UNIT_ATTACK:
        state.unitActed = true;
        Combat(state).Attack(actions, state.At(command.actor), command.targets);
        break;
    case UNIT_ABILITY:
        state.unitActed = true;
        Combat(state).UseAbility(actions, state.At(command.actor), command.targets.front());
        break;
    case HERO_ABILITY:
        state.heroActed = true;
        Casting(state).UseHero(actions, seat, command.targets.front());
        break;
    case USE_SPELL: Casting(state).PlayCard(actions, seat, command.actor, command.targets); break;
    case GIVE_UP:
        actions.push_back({.type = GIVE_UP, .seat = seat});
        state.gaveUp = true;
        // The seat that gives up scores 0 and the other 1, so if seat 1 gives up, the winner is 2.
        Finish(state, seat == 2, seat == 1);
        break;
    default: EndTurn(state, actions); break;
    }
    // EndTurn and giving up have already left Phase::Turn, and a result they set must not be
    // overwritten here.
    if (state.phase == Phase::Turn) FinishIfDecided(state);
    return Outcome{std::move(state), std::move(actions)};
}

Outcome TimeOut(BattleState state) {
    if (state.phase != Phase::Turn) throw std::logic_error("No turn is running");
    Actions actions;
    // This is the same path as a player's own end of turn, so running out of time costs no more
    // than passing.
    EndTurn(state, actions);
    return {std::move(state), std::move(actions)};
}

}  // namespace mg::server::rules
