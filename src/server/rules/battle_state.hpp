// Everything there is to know about a running battle, as a plain value.
//
//        seat 1      seat 2
//        3   1       5   7      upper line
//        4   2       6   8      lower line
//     back   front   front  back
#pragma once

#include <array>
#include <vector>

#include "protocol/table/battle_fwd.hpp"
#include "server/catalogue/cards.hpp"
#include "server/rules/dice.hpp"

namespace mg::server::rules {

using protocol::battle::GameActionType;
using protocol::battle::UnitEffectType;

using Places = std::vector<int>;

constexpr int kPlaces = 2 * kDeckUnits;
constexpr int kMaxRounds = 10;
constexpr int kMaxMana = 10;
constexpr int kOpeningHand = 2;
constexpr int kMaxHand = 4;

constexpr int ManaPerTurn(int round) {
    return round == 1 ? 2 : 3;
}
constexpr int OtherSeat(int seat) {
    return 3 - seat;
}
constexpr int SeatOf(int place) {
    return place <= kDeckUnits ? 1 : 2;
}
constexpr int RowOf(int place) {
    return (place - 1) % kDeckUnits / 2;
}  // 0 in front
constexpr int LineOf(int place) {
    return (place - 1) % 2;
}

struct Effect {
    UnitEffectType type{};
    int value = 0;
    int duration = 0;                   // turns of poison and burning, round ends of a stun
    const UnitEntry* copied = nullptr;  // whose ability UE_COPY_ABILITY lends
    int id = 0;

    bool operator==(const Effect&) const = default;
};

struct Unit {
    const UnitEntry* card = nullptr;  // null: nobody was placed here
    int place = 0;
    int level = 1;
    int skin = 0;
    int health = 0;
    bool moved = false;
    bool hidden = false;
    bool rising = false;  // dead, but back when the next turn starts
    bool hasRisen = false;
    int healthBuff = 0;  // lasting bonuses that the unit brought to the battle
    int attackBuff = 0;
    std::vector<Effect> effects;

    bool Alive() const { return health > 0; }
    bool Wounded() const { return Alive() && health < MaxHealth(); }
    bool HasMoveLeft() const { return (Alive() || rising) && !moved && !Has(UnitEffectType::UE_STUNNING); }
    bool IsMelee() const;
    int MaxHealth() const { return card->health.At(level) + healthBuff; }
    int Attack() const;

    // Its own ability, or the one that it has copied.
    UnitAbilityType Ability() const;
    int AbilityValue() const;

    bool Has(UnitEffectType type) const;
    int Total(UnitEffectType type) const;

    bool operator==(const Unit&) const = default;
};

struct Spell {
    const SpellEntry* card = nullptr;
    int level = 1;
    bool gold = false;
    int number = 0;  // given anew at every draw, so that it tells the opponent nothing

    bool operator==(const Spell&) const = default;
};

struct Side {
    const HeroEntry* hero = nullptr;
    int heroLevel = 1;
    int heroSkin = 0;
    int cardBackId = 0;
    int mana = 0;
    int coins = 0;  // extra mana on its next turn
    std::vector<Spell> deck;
    std::vector<Spell> hand;
    std::vector<Spell> secrets;
    std::vector<Spell> discards;

    // Null if the hand holds no card of this number.
    const Spell* InHand(int number) const;

    bool operator==(const Side&) const = default;
};

enum class Phase {
    BeforeRound,
    BeforeTurn,
    Turn,  // turnSeat has to decide
    Over,
};

struct BattleState {
    Phase phase = Phase::BeforeRound;
    bool tutorial = false;
    int firstSeat = 1;
    int turnSeat = 1;
    int round = 0;
    int turn = 0;  // counted over the whole battle
    bool unitActed = false;
    bool heroActed = false;
    int winner = 0;  // a seat; 0 for a draw, and until the battle is over
    bool gaveUp = false;
    int lastId = 0;  // of effects and drawn cards
    Dice dice;
    std::array<Side, 2> sides;
    std::array<Unit, kPlaces> units;

    Side& SideOf(int seat) { return sides.at(seat - 1); }
    const Side& SideOf(int seat) const { return sides.at(seat - 1); }
    Unit& At(int place) { return units.at(place - 1); }
    const Unit& At(int place) const { return units.at(place - 1); }

    // Where a seat's living units stand, in order.
    Places Living(int seat) const;

    bool operator==(const BattleState&) const = default;
};

}  // namespace mg::server::rules
