/*
 * Enters a battle's award in the player's record and notes it in a Gains for display. GiveAward
 * adds money and account experience, then has Train share out the unit experience, and gives the
 * cards last. Because of that order, a unit that the player first gets from this award learns
 * nothing from it.
 */
#include "server/player/awards.hpp"

#include <algorithm>

#include "server/catalogue/cards.hpp"
#include "server/catalogue/content.hpp"
#include "server/catalogue/data_node.hpp"
#include "server/player/account.hpp"

namespace mg::server {
namespace {

void Train(Player& player, const std::string& unit, int points, Gains& gains) {
    const auto owned = player.cards.find(unit);
    // Units that are not owned or are at the top level are passed over before gains is touched, so
    // it does not name them.
    if (owned == player.cards.end() || points <= 0 || !CanGainExperience(owned->second)) return;
    owned->second.points = std::min(owned->second.points + points, DataNode::kLargest);

    auto gained = std::ranges::find(gains.cards, unit, &GainedCard::name);
    // One entry for each unit: 30 points and then 20 show as 50.
    if (gained == gains.cards.end()) gained = gains.cards.insert(gained, {CardType::UNIT, unit});
    gained->amount += points;
}

}  // namespace

bool CanGainExperience(const OwnedCard& card) {
    return card.level < kMaxCardLevel;
}

std::optional<GainedCard> GiveCard(Player& player, const CardAward& card) {
    const auto [owned, isNew] = player.cards.try_emplace(card.name, OwnedCard{.level = card.level, .isNew = true});
    // A card held at level 3 is raised by an award of level 4, but not by one of 3 or 2. A card
    // just added has the award's level already and must still be reported.
    if (!isNew && owned->second.level >= card.level) return std::nullopt;
    owned->second.level = card.level;
    // A unit's amount counts experience, so a unit given as a card reports 0 and not its level.
    return GainedCard{card.type, card.name, card.type == CardType::UNIT ? 0 : card.level, isNew};
}

void GiveAward(Player& player, const Content& content, const BattleAward& award, const std::vector<std::string>& units,
               Gains& gains) {
    player.purse.silver += award.silver;
    player.purse.gold += award.gold;
    GainExperience(player, content, award.experience);
    gains.silver += award.silver;
    gains.gold += award.gold;
    gains.experience += award.experience;

    for (const std::string& unit : units) Train(player, unit, award.unitExperience, gains);
    for (const CardAward& card : award.cards) {
        if (const auto gained = GiveCard(player, card)) gains.cards.push_back(*gained);
    }
}

}  // namespace mg::server
