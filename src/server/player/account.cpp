#include "server/player/account.hpp"

#include <algorithm>
#include <bit>
#include <span>
#include <vector>

#include "server/catalogue/content.hpp"
#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

constexpr int kShortestNick = 2;
constexpr int kLongestNick = 24;

struct Range {
    char32_t first, last;
};

// Characters that steer the text around them instead of showing: controls, the format characters (the direction
// overrides and isolates, the invisible joiners and marks) and the line and paragraph separators.
constexpr Range kUnshown[] = {
    {0x0000, 0x001F},   {0x007F, 0x009F},   {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},
    {0x06DD, 0x06DD},   {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x2028, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},   {0xFEFF, 0xFEFF},
    {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD}, {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3},
    {0x1D173, 0x1D17A}, {0xE0001, 0xE0001}, {0xE0020, 0xE007F},
};

// The spaces, which show as nothing.
constexpr Range kBlank[] = {{0x0020, 0x0020}, {0x00A0, 0x00A0}, {0x1680, 0x1680}, {0x2000, 0x200A},
                            {0x202F, 0x202F}, {0x205F, 0x205F}, {0x3000, 0x3000}};

bool In(std::span<const Range> ranges, char32_t code) {
    return std::ranges::any_of(ranges, [code](const Range& range) { return code >= range.first && code <= range.last; });
}

// The characters of a UTF-8 text; empty for a broken or overlong sequence, a surrogate, or a character beyond Unicode.
std::optional<std::vector<char32_t>> Decode(std::string_view text) {
    std::vector<char32_t> codes;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const int length = lead < 0x80 ? 1 : std::countl_one(lead);
        if (length == 1 && lead >= 0x80) return std::nullopt;
        if (length > 4 || at + std::size_t(length) > text.size()) return std::nullopt;
        char32_t code = length == 1 ? lead : lead & (0x7F >> length);
        for (int i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[at + std::size_t(i)]);
            if ((next & 0xC0) != 0x80) return std::nullopt;
            code = code << 6 | (next & 0x3F);
        }
        constexpr char32_t kShortest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < kShortest[length] || (code >= 0xD800 && code <= 0xDFFF) || code > 0x10FFFF) return std::nullopt;
        codes.push_back(code);
        at += std::size_t(length);
    }
    return codes;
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
    return {.max = terms.MaxEnergyAt(player.experience) + bonuses.energy, .interval = std::max(interval, Duration(1))};
}

void GrowEnergy(Player& player, const Content& content, Time now) {
    const EnergyTerms terms = EnergyTermsOf(player, content);
    Energy& energy = player.energy;
    const int missing = terms.max - energy.points;
    const std::int64_t grown = TimeUntil(now, energy.since) / terms.interval;
    energy.points += int(std::min<std::int64_t>(grown, std::max(missing, 0)));
    // The computer's clock may also have been set back.
    energy.since = grown >= missing ? now : std::min<Time>(energy.since + grown * terms.interval, now);
}

void GainExperience(Player& player, const Content& content, int experience) {
    const AccountTerms& terms = content.account;
    const int level = terms.LevelAt(player.experience);
    player.experience += std::min(experience, DataNode::kLargest - player.experience);
    if (terms.LevelAt(player.experience) > level)
        player.energy.points = std::max(player.energy.points, EnergyTermsOf(player, content).max);
}

int SafeUnitExperience(const Player& player, const Content& content, int experience) {
    return int(std::int64_t{experience} * (100 + BonusesOf(player, content).safeUnitExperience) / 100);
}

std::optional<std::string> CleanName(std::string_view typed, int shortest, int longest) {
    while (typed.starts_with(' ')) typed.remove_prefix(1);
    while (typed.ends_with(' ')) typed.remove_suffix(1);
    const auto codes = Decode(typed);
    if (!codes || std::ranges::any_of(*codes, [](char32_t code) { return In(kUnshown, code); })) return std::nullopt;
    const auto length = int(codes->size());
    if (length < shortest || length > longest) return std::nullopt;
    const bool blank = std::ranges::all_of(*codes, [](char32_t code) { return In(kBlank, code); });
    if (blank && shortest > 0) return std::nullopt;
    return std::string(typed);
}

std::optional<std::string> CleanNick(std::string_view typed) {
    return CleanName(typed, kShortestNick, kLongestNick);
}

}  // namespace mg::server
