#pragma once

#include <list>
#include <optional>

#include "server/rules/battle_state.hpp"

namespace mg::server::rules {

struct Action;

// A list, so that a step stays where it is while its consequences are being added.
using Actions = std::list<Action>;

// One thing that happened, with what it caused. It keeps nothing back; the wire form leaves out what a seat may not
// see.
struct Action {
    GameActionType type{};
    int seat = 0;
    int place = 0;  // the unit that acts or is changed
    Places targets;
    bool chosen = false;  // the unit spent its move on this
    int mana = 0;         // the seat's, afterwards
    int healthChange = 0;
    SpellEffectType spellEffect{};
    std::optional<Spell> spell;
    std::optional<Effect> effect;
    std::optional<Unit> unit;  // the changed unit, afterwards
    Actions children;
};

}  // namespace mg::server::rules
