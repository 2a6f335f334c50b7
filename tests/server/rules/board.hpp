#pragma once

#include <gmock/gmock.h>

#include "server/catalogue/shipped_data.hpp"
#include "server/rules/battle.hpp"

namespace mg::server::rules {

// A battle of level 1 cards, in seat 1's first turn, for a test to arrange and play.
struct Board {
    using Names = std::vector<std::string>;

    Board(const Names& first, const Names& second, const std::string& hero = "assassin") {
        BattleSetup setup;
        for (int seat : {1, 2}) {
            Team& team = setup.teams[seat - 1];
            team.hero = {hero};
            std::ranges::transform(seat == 1 ? first : second, team.units.begin(),
                                   [](auto& name) { return TeamCard{name}; });
        }
        state = NewBattle(ShippedCatalogue(), setup);
        ToNextTurn();
    }

    Unit& operator[](int place) { return state.At(place); }
    int Lost(int place) const {
        return state.At(place).card ? state.At(place).MaxHealth() - state.At(place).health : 0;
    }

    // The health that a seat's four places are missing.
    std::vector<int> Losses(int seat) const {
        const int first = (seat - 1) * kDeckUnits + 1;
        return {Lost(first), Lost(first + 1), Lost(first + 2), Lost(first + 3)};
    }

    // Puts a card into the seat's hand, with the mana for it, and returns its number.
    int Give(int seat, const std::string& spell) {
        Side& side = state.SideOf(seat);
        side.mana = kMaxMana;
        return side.hand.emplace_back(Spell{.card = ShippedCatalogue().FindSpell(spell), .number = ++state.lastId})
            .number;
    }

    void Do(const Command& command) { state = Play(state, state.turnSeat, command).value().state; }

    // These act out of turn where they have to.
    void Attack(int place, Places targets) { Act(GameActionType::UNIT_ATTACK, place, std::move(targets)); }
    void UseAbility(int place, int target) { Act(GameActionType::UNIT_ABILITY, place, {target}); }
    void Cast(int seat, const std::string& spell, Places targets = {}) {
        state.turnSeat = seat;
        Do({GameActionType::USE_SPELL, Give(seat, spell), std::move(targets)});
    }

    // Lets whole turns go by without a blow.
    void Pass(int turns = 1) {
        for (; turns > 0; --turns) {
            state = TimeOut(state).state;
            ToNextTurn();
        }
    }

    BattleState state;

private:
    void Act(GameActionType type, int place, Places targets) {
        state.turnSeat = SeatOf(place);
        state.unitActed = state.At(place).moved = false;
        Do({type, place, std::move(targets)});
    }

    void ToNextTurn() {
        while (state.phase == Phase::BeforeRound || state.phase == Phase::BeforeTurn) state = Advance(state).state;
    }
};

// Four sturdy units whose abilities do nothing until they attack.
inline const Board::Names kDummies(4, "Capling");

inline int AttackOf(const std::string& unit) {
    return ShippedCatalogue().FindUnit(unit)->attack.At(1);
}
inline int AbilityOf(const std::string& unit) {
    return ShippedCatalogue().FindUnit(unit)->value.At(1);
}
inline int PowerOf(const std::string& spell) {
    return ShippedCatalogue().FindSpell(spell)->effects[0].primary.At(1);
}
inline int SecondaryOf(const std::string& spell) {
    return ShippedCatalogue().FindSpell(spell)->effects[0].secondary.At(1);
}

}  // namespace mg::server::rules
