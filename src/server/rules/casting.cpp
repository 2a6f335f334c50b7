/*
 * Moves spells between deck, hand, secrets and discards, pays for them and turns their effects
 * into nested actions. PlayCard resolves a card at once or lays it down as a secret, which
 * SpringSecrets resolves when its condition comes up; Resolve then discards the card, and Draw
 * shuffles the discards into a new deck when the old one runs out. Changes to units go through
 * Combat, which shares the state and calls back into SpringSecrets when a unit attacks. Costs and
 * targets are taken as already checked by the caller.
 */
#include "server/rules/casting.hpp"

#include <algorithm>
#include <functional>

#include "server/rules/targeting.hpp"

namespace mg::server::rules {
namespace {

using enum GameActionType;
using enum SpellEffectTargetType;
using enum SpellEffectType;
using enum UnitEffectType;

// The number has to be in the pile, because the search result is used without a test. The spell is
// copied out first, since erasing destroys the original.
Spell Take(std::vector<Spell>& pile, int number) {
    const auto found = std::ranges::find(pile, number, &Spell::number);
    const Spell spell = *found;
    pile.erase(found);
    return spell;
}

}  // namespace

void Casting::Draw(Actions& into, int seat) {
    Side& side = _state.SideOf(seat);
    // Cards in hand and secrets in play are not part of the refill. It comes before the check for
    // a full hand, so the deck can be refilled and shuffled although no card is drawn.
    if (side.deck.empty()) {
        side.deck = std::exchange(side.discards, {});
        _state.dice.Shuffle(side.deck);
    }
    if (side.deck.empty() || side.hand.size() >= kMaxHand) return;

    Spell& drawn = side.hand.emplace_back(side.deck.back());
    side.deck.pop_back();
    // The counter also numbers effects and does not go back, so a card that returns through the
    // discards gets a new number.
    drawn.number = ++_state.lastId;
    into.push_back({.type = ADD_SPELL, .seat = seat, .spell = drawn});
}

void Casting::PlayCard(Actions& into, int seat, int number, const Places& aimed) {
    Side& side = _state.SideOf(seat);
    const Spell spell = Take(side.hand, number);
    side.mana -= spell.card->cost;

    Action& play =
        _combat.OpenStep(into, {.type = USE_SPELL, .seat = seat, .targets = aimed, .mana = side.mana, .spell = spell});
    // A secret does not reach the discards until it is sprung or cancelled, so it cannot be drawn
    // again while it waits.
    if (spell.card->IsSecret()) {
        side.secrets.push_back(spell);
    } else {
        Resolve(play);
    }
    // The opponent's secrets answer after the spell has done its work, and laying down a secret
    // sets them off too. No unit is to blame for a spell, so the culprit is empty.
    SpringSecrets(into, OtherSeat(seat), SpellCardUseCondition::SUC_ENEMY_USE_SPELL_CARD, {});
}

void Casting::UseHero(Actions& into, int seat, int targetPlace) {
    Side& side = _state.SideOf(seat);
    side.mana -= side.hero->cost;
    Action& step =
        _combat.OpenStep(into, {.type = HERO_ABILITY, .seat = seat, .targets = {targetPlace}, .mana = side.mana});

    Unit& unit = _state.At(targetPlace);
    const int value = side.hero->value.At(side.heroLevel);
    // The second value becomes the duration, which matters for poison and burning. The other
    // effects given here end by being used up, by damage or by a move.
    const auto add = [&](UnitEffectType type) {
        _combat.AddEffect(step, unit, {type, value, side.hero->value2.At(side.heroLevel)});
    };
    switch (side.hero->ability) {
    case HeroAbilityType::HAT_HEAL: return _combat.Heal(step, unit, value);
    case HeroAbilityType::HAT_RAGE_ON_MOVE: return add(UE_RAGE_ON_MOVE);
    case HeroAbilityType::HAT_POISON: return add(UE_POISONED);
    case HeroAbilityType::HAT_SHIELD: return add(UE_SHIELD);
    case HeroAbilityType::HAT_WEAKNESS_ON_MOVE: return add(UE_WEAKNESS_ON_MOVE);
    case HeroAbilityType::HAT_BURNING_ON_MOVES: return add(UE_BURNING);
    }
}

void Casting::SpringSecrets(Actions& into, int seat, SpellCardUseCondition condition, const Places& culprit) {
    Side& side = _state.SideOf(seat);
    // The loop runs over a copy, because Take erases from the seat's own list.
    for (const Spell& secret : std::vector(side.secrets)) {
        if (secret.card->condition != condition || _state.Living(seat).empty()) continue;
        Take(side.secrets, secret.number);
        Resolve(into.emplace_back(Action{.type = USE_SECRET, .seat = seat, .targets = culprit, .spell = secret}));
    }
}

// Effects run in the card's order, and targets are chosen from the state that the previous effect
// left. An effect that should hit units but finds none leaves no step.
void Casting::Resolve(Action& play) {
    for (const SpellEffectEntry& effect : play.spell->card->effects) {
        if (effect.target == SET_NONE) {
            ApplyToPlayers(OpenEffect(play, effect, {}), effect);
        } else if (effect.target == SET_RANDOM_REPEATLY) {
            Scatter(play, effect);
        } else if (const Places targets = ChooseTargets(play, effect); !targets.empty()) {
            Action& step = OpenEffect(play, effect, targets);
            for (int place : targets) ApplyToUnit(step, effect, _state.At(place));
            // Deaths are handled once the effect has reached all its targets, so abilities set off
            // by a death cannot come between two of its hits.
            _combat.Settle(step);
        }
    }
    // The card is discarded last, so a card that draws cards cannot bring itself back through a
    // refill of the deck.
    _state.SideOf(play.seat).discards.push_back(*play.spell);
}

Places Casting::ChooseTargets(const Action& play, const SpellEffectEntry& effect) {
    Places places = EffectTargets(_state, play.seat, effect);
    const auto isAimed = [&](int place) { return std::ranges::count(play.targets, place) > 0; };
    switch (effect.target) {
    case SET_SELECTED: std::erase_if(places, std::not_fn(isAimed)); break;
    case SET_NEAREST:
        // Keeps the aimed unit and those that share its row or line. Aimed at 5, this keeps 6 in
        // the same row and 7 in the same line, but not 8.
        std::erase_if(places, [&](int place) {
            return std::ranges::none_of(play.targets, [&](int aimed) {
                return RowOf(place) == RowOf(aimed) || LineOf(place) == LineOf(aimed);
            });
        });
        // The aimed unit has to come first, because ApplyToUnit treats the others in the list as
        // neighbours.
        std::ranges::stable_partition(places, isAimed);
        break;
    case SET_RANDOM:
        _state.dice.Shuffle(places);
        // Shuffling and then cutting picks different units; with fewer candidates than the count,
        // all of them are hit.
        places.resize(std::min<std::size_t>(places.size(), effect.count.At(play.spell->level)));
        break;
    default: break;
    }
    return places;
}

// A client shows such a step one hit at a time, cutting it up at each change of health. A hit that does more than that,
// by wearing down a shield or turning a unit face up, cannot be cut out like this and starts a step of its own.
void Casting::Scatter(Action& play, const SpellEffectEntry& effect) {
    Action* step = nullptr;
    // The pointer is cleared as the step is settled, so the next hit opens a new step and closing
    // again does nothing.
    const auto close = [&] {
        if (step) _combat.Settle(*std::exchange(step, nullptr));
    };
    for (int hit = 0; hit < effect.count.At(play.spell->level); ++hit) {
        // Candidates are looked up again for each hit, as earlier hits may have changed who can be
        // struck.
        const Places candidates = EffectTargets(_state, play.seat, effect);
        if (candidates.empty()) break;
        Unit& unit = _state.At(_state.dice.Pick(candidates));
        const bool shielded = unit.Has(UE_SHIELD) || unit.Has(UE_GOD_SHIELD);
        if (shielded || unit.hidden) close();
        // Closing the step can set off abilities on death that kill the unit just picked. This hit
        // is then lost, not aimed anew.
        if (!unit.Alive()) continue;

        if (step) {
            // A unit that is struck twice in one step is listed twice.
            step->targets.push_back(unit.place);
        } else {
            step = &OpenEffect(play, effect, {unit.place});
        }
        ApplyToUnit(*step, effect, unit);
        if (shielded) close();
    }
    close();
}

Action& Casting::OpenEffect(Action& play, const SpellEffectEntry& effect, Places targets) {
    // The step carries the spell because the methods that apply an effect read the level from it.
    return _combat.OpenStep(play.children, {.type = SPELL_EFFECT,
                                            .seat = play.seat,
                                            .targets = std::move(targets),
                                            .spellEffect = effect.type,
                                            .spell = play.spell});
}

void Casting::ApplyToUnit(Action& step, const SpellEffectEntry& effect, Unit& unit) {
    const int secondary = effect.secondary.At(step.spell->level);
    // With a primary value of 4 and a secondary of 2, the aimed unit takes 4 and its neighbours
    // take 2.
    const bool isNeighbour = effect.target == SET_NEAREST && unit.place != step.targets.front();
    const int value = isNeighbour ? secondary : effect.primary.At(step.spell->level);
    switch (effect.type) {
    case SE_DAMAGE: return _combat.Damage(step, unit, value);
    case SE_HEAL: return _combat.Heal(step, unit, value);
    case SE_AWAKEN: return _combat.SetMoved(step, unit, false);
    case SE_RAGE: return _combat.AddEffect(step, unit, {UE_RAGE, value});
    case SE_WEAKNESS: return _combat.AddEffect(step, unit, {UE_WEAKNESS, value});
    case SE_COOLING: return _combat.AddEffect(step, unit, {UE_WEAKNESS_ON_MOVE, value});
    case SE_SHIELD: return _combat.AddEffect(step, unit, {UE_SHIELD, value});
    case SE_GOD_SHIELD: return _combat.AddEffect(step, unit, {UE_GOD_SHIELD});
    // For poison and burning the secondary value is also the number of turns they last.
    case SE_POISON: return _combat.AddEffect(step, unit, {UE_POISONED, value, secondary});
    case SE_BURNING: return _combat.AddEffect(step, unit, {UE_BURNING, value, secondary});
    // A unit that has had this round's move loses the next round's.
    case SE_STUNING: return _combat.AddEffect(step, unit, {UE_STUNNING, 0, unit.moved ? 2 : 1});
    default: return;
    }
}

void Casting::ApplyToPlayers(Action& step, const SpellEffectEntry& effect) {
    if (effect.type == SE_ADD_CARD) {
        for (int i = 0; i < effect.primary.At(step.spell->level); ++i) Draw(step.children, step.seat);
    } else if (effect.type == SE_CANCEL_ENEMY_SECRETS) {
        Side& enemy = _state.SideOf(OtherSeat(step.seat));
        // Cancelled secrets do nothing, but they go to their owner's discards and can be drawn
        // again.
        std::ranges::copy(std::exchange(enemy.secrets, {}), std::back_inserter(enemy.discards));
    }
}

}  // namespace mg::server::rules
