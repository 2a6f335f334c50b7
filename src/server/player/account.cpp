/*
 * Builds the record of a new account and works out its energy, experience and names. No timer
 * counts the energy: the record keeps the points and the time that they stand for, and GrowEnergy
 * brings both up to now. BonusesOf sums what the artifacts add, for EnergyTermsOf and
 * SafeUnitExperience to apply, and both GrowEnergy and GainExperience take the maximum from
 * EnergyTermsOf. The functions keep no state of their own and change only the player or the
 * balance that they are handed.
 */
#include "server/player/account.hpp"

#include <algorithm>
#include <span>
#include <vector>

#include "protocol/account/names.hpp"
#include "server/catalogue/content.hpp"
#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

constexpr int kShortestNick = 2;
constexpr int kLongestNick = 24;

// The spaces, which show as nothing.
constexpr char32_t kSpaces[] = {0x0020, 0x00A0, 0x1680, 0x2000, 0x2001, 0x2002, 0x2003, 0x2004, 0x2005,
                                0x2006, 0x2007, 0x2008, 0x2009, 0x200A, 0x202F, 0x205F, 0x3000};

}  // namespace

// An ornament of level 0 is not given by level, so it must be in the wardrobe. One of level 5
// belongs to a player of level 5 without being there.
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

    // This loop resets each card that it names, so it must come before those that set fields. They
    // index the map too, so a name that stands only in their lists also becomes an owned card.
    for (const std::string& name : starter.cards) player.cards[name] = {};
    for (const std::string& name : starter.newCards) player.cards[name].isNew = true;
    for (const auto& [name, points] : starter.unitPoints) player.cards[name].points = points;
    for (const auto& [name, skin] : starter.skins) player.cards[name].skins.insert(skin);
    for (const std::string& name : starter.goldSpells) player.cards[name].skins.insert(1);

    Deck& deck = player.decks[player.activeDeck];
    deck.hero = starter.deck.hero.name;
    std::ranges::transform(starter.deck.units, deck.units.begin(), &TeamCard::name);
    // The deck needs a slot for each starter spell: at throws std::out_of_range if there is none.
    for (std::size_t slot = 0; slot < starter.deck.spells.size(); ++slot)
        deck.spells.at(slot) = starter.deck.spells[slot].name;
    return player;
}

// The whole balance may be spent: 100 out of 100 leaves 0 and returns true.
bool Spend(std::int64_t& balance, std::int64_t amount) {
    if (balance < amount) return false;
    balance -= amount;
    return true;
}

namespace {

// Percentages and points, summed over the artifacts held.
struct ArtifactBonuses {
    int energy = 0;
    int energySpeed = 0;
    int safeUnitExperience = 0;
};

ArtifactBonuses BonusesOf(const Player& player, const Content& content) {
    ArtifactBonuses bonuses;
    for (const std::string& name : player.quests.artifacts) {
        // An artifact that the content does not know adds nothing.
        if (const Artifact* artifact = content.quests.FindArtifact(name)) {
            bonuses.energy += artifact->additionalEnergy;
            bonuses.energySpeed += artifact->energySpeedBonus;
            bonuses.safeUnitExperience += artifact->safeUnitExpBonus;
        }
    }
    return bonuses;
}

}  // namespace

EnergyTerms EnergyTermsOf(const Player& player, const Content& content) {
    const AccountTerms& terms = content.account;
    const ArtifactBonuses bonuses = BonusesOf(player, content);
    // A bonus of 25 grows energy a quarter faster.
    const Duration interval = std::chrono::duration_cast<Duration>(terms.energyInterval) * 100 / (100 + bonuses.energySpeed);
    // With a bonus of 25, an interval of 300 becomes 300 * 100 / 125 = 240. It stays at one unit
    // or more because GrowEnergy divides by it.
    return {.max = terms.MaxEnergyAt(player.experience) + bonuses.energy, .interval = std::max(interval, Duration(1))};
}

void GrowEnergy(Player& player, const Content& content, Time now) {
    const EnergyTerms terms = EnergyTermsOf(player, content);
    Energy& energy = player.energy;
    // Zero or less when the energy is full or above its maximum. Then no points are added and the
    // time moves to now, so that time spent full is not saved up for later.
    const int missing = terms.max - energy.points;
    const std::int64_t grown = TimeUntil(now, energy.since) / terms.interval;
    // With 3 points missing and 5 intervals gone by, 3 are added and the time becomes now. With
    // only 2 gone by, the time moves on by exactly 2 intervals, so the part of the third that has
    // passed still counts at the next call.
    energy.points += int(std::min<std::int64_t>(grown, std::max(missing, 0)));
    // The computer's clock may also have been set back.
    energy.since = grown >= missing ? now : std::min<Time>(energy.since + grown * terms.interval, now);
}

void GainExperience(Player& player, const Content& content, int experience) {
    const AccountTerms& terms = content.account;
    // Taken before the experience is added, to compare with afterwards. Several levels gained at
    // once fill the energy once, to the maximum of the last one, and points already above that
    // stay.
    const int level = terms.LevelAt(player.experience);
    // Compares with the room that is left instead of adding first, so the sum stops at kLargest
    // and cannot overflow.
    player.experience += std::min(experience, DataNode::kLargest - player.experience);
    if (terms.LevelAt(player.experience) > level)
        player.energy.points = std::max(player.energy.points, EnergyTermsOf(player, content).max);
}

int SafeUnitExperience(const Player& player, const Content& content, int experience) {
    // Multiplied in 64 bits, then rounded down: 15 with a bonus of 10 gives 1650 / 100 = 16.
    return int(std::int64_t{experience} * (100 + BonusesOf(player, content).safeUnitExperience) / 100);
}

std::optional<std::string> CleanName(std::string_view typed, int shortest, int longest) {
    while (typed.starts_with(' ')) typed.remove_prefix(1);
    while (typed.ends_with(' ')) typed.remove_suffix(1);
    const auto codes = protocol::DecodeUtf8(typed);
    if (!codes || std::ranges::any_of(*codes, protocol::SteersText)) return std::nullopt;
    // Counts code points, not bytes: an é that takes two bytes is one character.
    const auto length = int(codes->size());
    if (length < shortest || length > longest) return std::nullopt;
    const bool blank = std::ranges::all_of(*codes, [](char32_t code) { return std::ranges::count(kSpaces, code) > 0; });
    // The test for blanks also holds for a name with no characters, so it counts only where a name
    // may not be empty.
    if (blank && shortest > 0) return std::nullopt;
    return std::string(typed);
}

protocol::JudgedName JudgeNick(std::string_view typed) {
    return protocol::JudgeName(typed, kShortestNick, kLongestNick);
}

std::optional<std::string> CleanNick(std::string_view typed) {
    protocol::JudgedName judged = JudgeNick(typed);
    if (judged.fault != protocol::NameFault::None) return std::nullopt;
    return std::move(judged.name);
}

const char* WhyNot(protocol::NameFault fault, const NameRefusals& words) {
    switch (fault) {
    case protocol::NameFault::None: return nullptr;
    case protocol::NameFault::TooShort: return words.tooShort;
    case protocol::NameFault::TooLong: return words.tooLong;
    case protocol::NameFault::NotShown: return words.notShown;
    case protocol::NameFault::Blank: return words.blank;
    }
    // Reached only by a value that no case lists. It still gets words, since null means that there
    // is no fault.
    return words.notShown;
}

}  // namespace mg::server
