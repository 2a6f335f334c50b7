#include "server/rules/opponent.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "server/catalogue/catalogue.hpp"

namespace mg::server::rules {
namespace {

using enum GameActionType;
using enum UnitEffectType;

// Worth is measured in points of damage.
constexpr double kVictory = 1e6;
constexpr double kHealthWorth = 0.7;
constexpr double kMoveWorth = 0.8;   // of a unit's damage, while it has this round's move
constexpr double kOwnLosses = 0.85;  // a little more eager to hurt than to be spared, which keeps battles short

constexpr double kLeastPerMana = 0.8;
constexpr double kPatience =
    0.8;  // what a card that has to be saved up for is worth, against one that can be played now

// For cards whose worth does not show on the board, at level 1.
constexpr double kSecretPerMana = 3;
constexpr double kFreshCard = 2;
constexpr double kLostSecret = 9;

// How many targets an attack usually finds.
double Reach(const Unit& unit) {
    switch (unit.card->attackType) {
    case UnitAttackType::UAT_RANGED_ALL: return 3;
    case UnitAttackType::UAT_MELEE_2:
    case UnitAttackType::UAT_RANGED_2:
    case UnitAttackType::UAT_RANGED_LINE_ALL:
    case UnitAttackType::UAT_RANGED_NEAR_ROW_ALL: return 1.7;
    default: return 1;
    }
}

// The root makes the last points of health the dearest, so that damage goes where it will soon end a threat.
double BodyWorth(double health, int maxHealth, double damage) {
    return kHealthWorth * health + damage * (1 + 1.5 * std::sqrt(health / maxHealth));
}

double Worth(const Unit& unit) {
    if (!unit.Alive() && !unit.rising) return 0;
    const int baseAttack = unit.card->attack.At(unit.level);
    const int lastingAttack = std::max(1, baseAttack + unit.Total(UE_RAGE) - unit.Total(UE_WEAKNESS));
    const double damage =
        Reach(unit) * lastingAttack + (unit.Ability() == UnitAbilityType::UAB_HEAL ? 0.4 * unit.AbilityValue() : 0);

    const bool willRise =
        unit.rising || (unit.Ability() == UnitAbilityType::UAB_RESURRECT_HALF_HEALTH && !unit.hasRisen);
    double worth = willRise ? 0.7 * BodyWorth(unit.MaxHealth() / 2.0, unit.MaxHealth(), baseAttack) : 0;
    if (!unit.Alive()) return worth;

    double health = unit.health;
    for (const Effect& effect : unit.effects) {
        switch (effect.type) {
        case UE_POISONED:
        case UE_BURNING: health -= 0.85 * effect.value * effect.duration; break;
        case UE_SHIELD: health += 0.9 * effect.value; break;
        case UE_GOD_SHIELD:
        case UE_DODGE: health += 0.27 * unit.MaxHealth(); break;
        case UE_STUNNING: worth -= (unit.moved ? 0.8 : 0.4) * damage; break;
        default: break;
        }
    }
    worth += BodyWorth(std::max(health, 0.0), unit.MaxHealth(), damage);
    worth += Reach(unit) * (unit.Attack() - lastingAttack) * (unit.HasMoveLeft() ? 0.8 : 0.6);
    return worth + (unit.HasMoveLeft() ? kMoveWorth * damage : 0);
}

double BoardWorth(const BattleState& state, int seat) {
    if (state.phase == Phase::Over) return state.winner == 0 ? 0 : state.winner == seat ? kVictory : -kVictory;
    double worth = 0;
    for (const Unit& unit : state.units) worth += Worth(unit) * (SeatOf(unit.place) == seat ? kOwnLosses : -1);
    return worth;
}

double UnseenWorth(const BattleState& state, const Spell& spell) {
    const ByLevel& power = spell.card->effects.front().primary;
    if (spell.card->IsSecret())
        return kSecretPerMana * spell.card->cost * power.At(spell.level) / std::max(1, power.At(1));

    const auto enemySecrets = static_cast<double>(state.SideOf(OtherSeat(state.turnSeat)).secrets.size());
    double worth = 0;
    for (const SpellEffectEntry& effect : spell.card->effects) {
        if (effect.type == SpellEffectType::SE_ADD_CARD) worth += kFreshCard;
        if (effect.type == SpellEffectType::SE_CANCEL_ENEMY_SECRETS) worth += kLostSecret * enemySecrets;
    }
    return worth;
}

struct Best {
    void Consider(const Command& candidate, double candidateWorth) {
        if (command && candidateWorth <= worth) return;
        command = candidate;
        worth = candidateWorth;
    }

    std::optional<Command> command;
    double worth = 0;
};

std::vector<TeamCard> PickCards(const auto& entries, HeroClass leader, std::size_t count, int level, Dice& dice) {
    std::vector<TeamCard> cards;
    for (const CardEntry& entry : entries) {
        if (entry.FitsHero(leader)) cards.push_back({entry.name, level});
    }
    dice.Shuffle(cards);
    cards.resize(count);
    return cards;
}

}  // namespace

Command ChooseCommand(const BattleState& state) {
    if (state.phase != Phase::Turn) throw std::logic_error("No turn is running");
    const int seat = state.turnSeat;
    const Side& side = state.SideOf(seat);

    // With all the mana in the world, the cards worth saving for are tried too.
    BattleState imagined = state;
    imagined.SideOf(seat).mana = kMaxMana;
    imagined.SideOf(OtherSeat(seat)).secrets.clear();
    imagined.dice.state = ~state.dice.state;
    const double now = BoardWorth(imagined, seat);

    Best unitMove;
    Best affordable;  // these two by worth per mana
    Best tooDear;
    for (const Command& command : LegalCommands(imagined)) {
        if (command.type == END_TURN) continue;
        const double gain = BoardWorth(Play(imagined, seat, command)->state, seat) - now;
        if (command.type == UNIT_ATTACK || command.type == UNIT_ABILITY) {
            unitMove.Consider(command, gain);
            continue;
        }
        const Spell* spell = command.type == USE_SPELL ? side.InHand(command.actor) : nullptr;
        const int cost = spell ? spell->card->cost : side.hero->cost;
        (cost <= side.mana ? affordable : tooDear)
            .Consider(command, (gain + (spell ? UnseenWorth(state, *spell) : 0)) / cost);
    }

    // Magic goes first, since it may prepare the unit's blow, unless that blow ends the battle anyway.
    const bool spend = affordable.worth > std::max(kLeastPerMana, kPatience * tooDear.worth);
    if (spend && unitMove.worth < kVictory / 2) return *affordable.command;
    return unitMove.command.value_or(Command{END_TURN});
}

Outcome PlayNext(const BattleState& state) {
    return state.phase == Phase::Turn ? Play(state, state.turnSeat, ChooseCommand(state)).value() : Advance(state);
}

Team RandomTeam(const Catalogue& catalogue, int level, Dice& dice) {
    const HeroEntry& hero = dice.Pick(catalogue.Heroes());
    Team team{.hero = {hero.name, level},
              .spells = PickCards(catalogue.Spells(), hero.heroClass, kDeckSpells, level, dice)};
    std::ranges::move(PickCards(catalogue.Units(), hero.heroClass, kDeckUnits, level, dice), team.units.begin());
    return team;
}

}  // namespace mg::server::rules
