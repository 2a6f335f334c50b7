/*
 * Estimates how long the client takes to show a move by adding up fixed times for its actions and
 * everything nested in them.
 */
#include "server/services/table_pacing.hpp"

#include "protocol/table/battle.hpp"

namespace mg::server {
namespace {

using namespace std::chrono_literals;

Duration TimeToShow(rules::GameActionType type) {
    using enum rules::GameActionType;
    switch (type) {
    case UNIT_ATTACK:
    case USE_SECRET: return 1000ms;
    case START_ROUND:
    case USE_SPELL: return 900ms;
    case HERO_ABILITY:
    case UNIT_ABILITY: return 700ms;
    case SPELL_EFFECT:
    case START_TURN: return 400ms;
    case ADD_SPELL:
    case SHOW_UNIT: return 200ms;
    default: return 0ms;
    }
}

}  // namespace

Duration TimeToShow(const rules::Actions& actions) {
    Duration total{};
    // Children count as shown after their parent: USE_SPELL with one SPELL_EFFECT child takes 900
    // + 400 = 1300 ms.
    for (const rules::Action& action : actions) total += TimeToShow(action.type) + TimeToShow(action.children);
    return total;
}

}  // namespace mg::server
