#include "server/player/account.hpp"

#include <algorithm>
#include <bit>

#include "server/catalogue/content.hpp"
#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

constexpr int kShortestNick = 2;
constexpr int kLongestNick = 24;

// Empty for a broken sequence or a control character.
std::optional<int> CountCharacters(std::string_view text) {
    int count = 0;
    int missing = 0;  // bytes of the current character
    for (const unsigned char byte : text) {
        const int ones = std::countl_one(byte);
        if (byte < ' ' || byte == 0x7f || ones > 4 || (ones == 1) != (missing > 0)) return std::nullopt;
        count += ones != 1;
        missing = ones == 1 ? missing - 1 : std::max(ones - 1, 0);
    }
    return missing ? std::nullopt : std::optional(count);
}

}  // namespace

bool Owns(const Player& player, const AccountTerms& terms, const Wardrobe& wardrobe, const Ornament& ornament) {
    return wardrobe.owned.contains(ornament.id) ||
           (ornament.level > 0 && terms.LevelAt(player.experience) >= ornament.level);
}

Player NewPlayer(const Content& content, Time now) {
    const AccountTerms& terms = content.account;
    const StarterSet& starter = content.catalogue.Starter();
    Player player{.registeredAt = now,
                  .purse = {terms.startingSilver, terms.startingGold, terms.startingGems},
                  .energy = {terms.MaxEnergyAt(0), now},
                  .activeDeck = 1};

    for (const std::string& name : starter.cards) player.cards[name] = {};
    for (const std::string& name : starter.newCards) player.cards[name].isNew = true;
    for (const auto& [name, points] : starter.unitPoints) player.cards[name].points = points;
    for (const auto& [name, skin] : starter.skins) player.cards[name].skins.insert(skin);
    for (const std::string& name : starter.goldSpells) player.cards[name].skins.insert(1);

    Deck& deck = player.decks[player.activeDeck];
    deck.hero = starter.deck.hero.name;
    std::ranges::transform(starter.deck.units, deck.units.begin(), &TeamCard::name);
    for (std::size_t slot = 0; slot < starter.deck.spells.size(); ++slot)
        deck.spells.at(slot) = starter.deck.spells[slot].name;
    return player;
}

bool Spend(std::int64_t& balance, std::int64_t amount) {
    if (balance < amount) return false;
    balance -= amount;
    return true;
}

void GrowEnergy(Player& player, const AccountTerms& terms, Time now) {
    Energy& energy = player.energy;
    const int missing = terms.MaxEnergyAt(player.experience) - energy.points;
    const std::int64_t grown = TimeUntil(now, energy.since) / terms.energyInterval;
    energy.points += int(std::min<std::int64_t>(grown, std::max(missing, 0)));
    // The computer's clock may also have been set back.
    energy.since = grown >= missing ? now : std::min<Time>(energy.since + grown * terms.energyInterval, now);
}

void GainExperience(Player& player, const AccountTerms& terms, int experience) {
    const int level = terms.LevelAt(player.experience);
    player.experience += std::min(experience, DataNode::kLargest - player.experience);
    if (terms.LevelAt(player.experience) > level)
        player.energy.points = std::max(player.energy.points, terms.MaxEnergyAt(player.experience));
}

std::optional<std::string> CleanName(std::string_view typed, int shortest, int longest) {
    while (typed.starts_with(' ')) typed.remove_prefix(1);
    while (typed.ends_with(' ')) typed.remove_suffix(1);
    const auto length = CountCharacters(typed);
    if (!length || *length < shortest || *length > longest) return std::nullopt;
    return std::string(typed);
}

std::optional<std::string> CleanNick(std::string_view typed) {
    return CleanName(typed, kShortestNick, kLongestNick);
}

}  // namespace mg::server
