/*
 * Lists what the seat on turn may do, read from the battle state alone. Options gives each action
 * with its candidate places and how many of them to take; LegalCommands spells these out into
 * finished commands, and IsLegal checks a player's command against the same options. A rule added
 * in Options therefore reaches both.
 */
#include "server/rules/moves.hpp"

#include <algorithm>

#include "server/rules/targeting.hpp"

namespace mg::server::rules {
namespace {

using enum GameActionType;

// Takes candidates in order and goes on from the next one, so no set comes twice: candidates 1, 3,
// 5 with count 2 give 1-3, 1-5 and 3-5. A count of 0 gives one command without targets. Each pop
// undoes its push, so the caller gets the list back as it was.
void AddChoices(const Option& option, std::size_t from, Places& chosen, std::vector<Command>& commands) {
    if (std::ssize(chosen) == option.count) return commands.push_back({option.type, option.actor, chosen});
    for (std::size_t i = from; i < option.candidates.size(); ++i) {
        chosen.push_back(option.candidates[i]);
        AddChoices(option, i + 1, chosen, commands);
        chosen.pop_back();
    }
}

}  // namespace

Places UnitsToMove(const BattleState& state) {
    if (state.phase != Phase::Turn || state.unitActed || state.Living(OtherSeat(state.turnSeat)).empty()) return {};
    Places places = state.Living(state.turnSeat);
    std::erase_if(places, [&](int place) { return !state.At(place).HasMoveLeft(); });
    return places;
}

std::vector<Option> Options(const BattleState& state) {
    if (state.phase != Phase::Turn) return {};
    std::vector<Option> options;
    const auto offerAimed = [&](GameActionType type, int actor, Places candidates, int count = 1) {
        // An attack on two targets takes one when a single enemy is in reach, and is not offered
        // when there is none.
        count = std::min(count, static_cast<int>(candidates.size()));
        if (count > 0) options.push_back({type, actor, std::move(candidates), count});
    };

    const Places movers = UnitsToMove(state);
    for (int place : movers) {
        const Unit& unit = state.At(place);
        offerAimed(UNIT_ATTACK, place, AttackTargets(state, unit), TargetsToChoose(unit));
        offerAimed(UNIT_ABILITY, place, AbilityTargets(state, unit));
    }

    const Side& side = state.SideOf(state.turnSeat);
    for (const Spell& spell : side.hand) {
        if (spell.card->cost > side.mana) continue;
        const SpellEffectEntry& lead = spell.card->effects.front();
        Places reached = EffectTargets(state, state.turnSeat, lead);
        // Only the first effect decides whether a spell is offered; an unaimed one must reach
        // someone, unless it is a secret or needs no target.
        if (IsAimed(*spell.card)) {
            offerAimed(USE_SPELL, spell.number, std::move(reached));
        } else if (!reached.empty() || spell.card->IsSecret() || lead.target == SpellEffectTargetType::SET_NONE) {
            options.push_back({USE_SPELL, spell.number});
        }
    }

    if (!state.heroActed && side.hero->cost <= side.mana)
        offerAimed(HERO_ABILITY, 0, HeroTargets(state, state.turnSeat));
    if (movers.empty()) options.push_back({END_TURN});
    return options;
}

std::vector<Command> LegalCommands(const BattleState& state) {
    std::vector<Command> commands;
    Places chosen;
    for (const Option& option : Options(state)) AddChoices(option, 0, chosen, commands);
    return commands;
}

bool IsLegal(const BattleState& state, int seat, const Command& command) {
    if (command.type == GIVE_UP) return state.phase != Phase::Over && (seat == 1 || seat == 2);
    if (seat != state.turnSeat) return false;

    Places targets = command.targets;
    // The search for one sorted list in another needs ascending order. It also refuses repeats: 3,
    // 3 is not contained in 1, 3.
    std::ranges::sort(targets);
    return std::ranges::any_of(Options(state), [&](const Option& option) {
        return option.type == command.type && option.actor == command.actor && option.count == std::ssize(targets) &&
               std::ranges::includes(option.candidates, targets);
    });
}

}  // namespace mg::server::rules
