/*
 * Builds the team for a battle from the player's active deck, taking level and skin from the owned
 * card of each name. The result is empty if that deck does not exist or one of its unit slots is
 * blank.
 */
#include "server/player/teams.hpp"

#include <algorithm>

namespace mg::server {

std::optional<Team> ActiveTeam(const Player& player) {
    const auto active = player.decks.find(player.activeDeck);
    if (active == player.decks.end()) return std::nullopt;
    const Deck& deck = active->second;
    if (std::ranges::any_of(deck.units, &std::string::empty)) return std::nullopt;

    const auto bring = [&](const std::string& name) {
        const OwnedCard& card = player.cards.at(name);
        return TeamCard{name, card.level, card.skin};
    };
    Team team{.hero = bring(deck.hero), .cardBackId = player.cardBacks.worn};
    std::ranges::transform(deck.units, team.units.begin(), bring);
    for (const std::string& spell : deck.spells) {
        // Blank spell slots are left out, so the team can hold fewer spells than the deck has
        // slots.
        if (!spell.empty()) team.spells.push_back(bring(spell));
    }
    return team;
}

}  // namespace mg::server
