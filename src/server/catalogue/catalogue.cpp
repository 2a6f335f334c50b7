/*
 * Loads the cards and the collection rules from JSON and answers lookups by name. The Read
 * functions turn one node each into an entry, and a bad value ends the load through the node's
 * Fail. The constructor fills the three card lists first, because ReadCollection and ReadTeam
 * resolve names against them. Once it returns nothing changes the lists, so the pointers and
 * references handed out by the Find functions and ReadCard stay good for as long as the catalogue
 * lives.
 */
#include "server/catalogue/catalogue.hpp"

#include <algorithm>
#include <span>

#include <fmt/format.h>

#include "protocol/cards/cards.hpp"
#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

using enum SpellCardUseCondition;
using enum SpellEffectTargetFilter;
using enum SpellEffectTargetType;
using enum SpellEffectType;
using enum UnitAbilityType;
using enum UnitAttackType;

// The protocol has many more of each. These are the ones that the battle rules can play.
constexpr std::array kAttackTypes{UAT_MELEE,         UAT_MELEE_2,    UAT_MELEE_ANY,       UAT_RANGED,
                                  UAT_RANGED_2,      UAT_RANGED_ALL, UAT_RANGED_LINE_ALL, UAT_RANGED_NEAR_ROW_ALL,
                                  UAT_RANGED_FAR_ROW};
// UAB_NONE is not listed, since a unit without an ability leaves the key out instead of naming it.
constexpr std::array kAbilities{UAB_HEAL,
                                UAB_SHIELD,
                                UAB_RAGE_SELECTED_ALLY,
                                UAB_ARMOR,
                                UAB_RETURNED_ATTACK,
                                UAB_POISON,
                                UAB_WEAKNESS_1_MOVE,
                                UAB_DAMAGE_INJURED_ENEMY,
                                UAB_DAMAGE_HEALTHY_ENEMY,
                                UAB_DODGE_FROM_FIRST_ATTACK,
                                UAB_HEAL_ALL_AFTER_MOVE,
                                UAB_DAMAGE_RANDOM_ENEMY_ON_ATTACK,
                                UAB_RAGE_BY_KILLING_ENEMY,
                                UAB_RAGE_AFTER_ATTACK,
                                UAB_RAGE_END_ROUND,
                                UAB_DAMAGE_ALL_ENEMY_ON_DEATH,
                                UAB_RESURRECT_HALF_HEALTH,
                                UAB_COPY_ABILITIES_DIED_ALLY};
constexpr std::array kEffects{
    SE_DAMAGE,  SE_HEAL,    SE_RAGE,    SE_WEAKNESS, SE_SHIELD,   SE_GOD_SHIELD,          SE_POISON,
    SE_BURNING, SE_COOLING, SE_STUNING, SE_AWAKEN,   SE_ADD_CARD, SE_CANCEL_ENEMY_SECRETS};
constexpr std::array kTargets{SET_NONE,     SET_SELECTED, SET_NEAREST,        SET_ALL,
                              SET_NEAR_ROW, SET_RANDOM,   SET_RANDOM_REPEATLY};
constexpr std::array kFilters{SET_ALLY, SET_ENEMY, SET_INJURED};
// SUC_INSTANTLY is missing on purpose: it is what a spell gets when it has no condition key, and
// writing it out is refused.
constexpr std::array kConditions{SUC_UNIT_DAMAGE, SUC_ENEMY_USE_SPELL_CARD};

// Two steps: the text must first name a value of the protocol's enum, and then that value must be
// among the playable ones. A new value therefore has to be added to its array above before the
// data can use it.
template <class E, std::size_t N>
E ReadOneOf(const DataNode& node, const std::array<E, N>& playable) {
    const auto value = node.Enum<E>();
    if (std::ranges::count(playable, value) == 0) node.Fail(fmt::format("the rules do not cover {}", value));
    return value;
}

// One number for all levels, or one for each.
ByLevel ReadByLevel(const DataNode& node, int least) {
    // A single 5 gives 5 at all ten levels. The least value applies to the single number and to
    // each number of a list alike.
    ByLevel table;
    if (!node.IsList()) {
        table.values.fill(node.Number(least));
        return table;
    }
    const auto items = node.Items();
    // The size has to be checked before the copy, because transform writes one figure per item
    // into an array of exactly kMaxCardLevel and would run past its end on a longer list.
    if (items.size() != kMaxCardLevel) node.Fail(fmt::format("needs a figure for each of {} levels", kMaxCardLevel));
    std::ranges::transform(items, table.values.begin(), [&](const DataNode& item) { return item.Number(least); });
    return table;
}

// For figures that an entry may leave out; a missing key gives 0 at every level, while a present
// one is read by the same rules as any other table.
ByLevel ReadByLevelOrZero(const DataNode& node, std::string_view key) {
    return node.Has(key) ? ReadByLevel(node[key], 0) : ByLevel{};
}

// The part shared by heroes, units and spells. The caller passes the type, as it follows from the
// file being read and is not looked up in the node.
CardEntry ReadCommon(const DataNode& node, CardType type) {
    CardEntry card{.type = type,
                   .name = node["name"].Text(),
                   .title = node["title"].Text(),
                   .description = node["description"].Text(),
                   .heroClass = node["class"].Enum<HeroClass>(),
                   .look = node.TextOr("look")};
    for (const DataNode& skin : node.ItemsOf("skins")) {
        // Numbers start at 1 because HasSkin counts 0 as present on every card. The same call
        // finds duplicates, as the skins read so far are already in the list.
        const int number = skin["number"].Number(1);
        if (card.HasSkin(number)) skin.Fail("this number is taken");
        card.skins.push_back({number, skin["title"].Text(), skin["description"].Text(),
                              skin["rarity"].Enum<protocol::cards::SkinRarity>()});
    }
    return card;
}

HeroEntry ReadHero(const DataNode& node) {
    HeroEntry hero{ReadCommon(node, CardType::HERO)};
    hero.ability = node["ability"].Enum<HeroAbilityType>();
    hero.abilityText = node["abilityText"].Text();
    hero.cost = node["cost"].Number(1);
    hero.value = ReadByLevel(node["value"], 1);
    hero.value2 = ReadByLevelOrZero(node, "value2");
    return hero;
}

UnitEntry ReadUnit(const DataNode& node) {
    UnitEntry unit{ReadCommon(node, CardType::UNIT)};
    unit.attackType = ReadOneOf(node["attackType"], kAttackTypes);
    unit.attack = ReadByLevel(node["attack"], 1);
    unit.health = ReadByLevel(node["health"], 1);
    // Without an ability the unit keeps UAB_NONE and a value of 0 at all levels. With one, its
    // text and a value of at least 1 become mandatory.
    if (node.Has("ability")) {
        unit.ability = ReadOneOf(node["ability"], kAbilities);
        unit.abilityText = node["abilityText"].Text();
        unit.value = ReadByLevel(node["value"], 1);
    }
    return unit;
}

// The three figures are optional, since not every effect uses each of them; those left out read as
// 0. Type, target and filters must be ones the rules can play.
SpellEffectEntry ReadEffect(const DataNode& node) {
    SpellEffectEntry effect{.type = ReadOneOf(node["type"], kEffects),
                            .target = ReadOneOf(node["target"], kTargets),
                            .primary = ReadByLevelOrZero(node, "primary"),
                            .secondary = ReadByLevelOrZero(node, "secondary"),
                            .count = ReadByLevelOrZero(node, "count")};
    for (const DataNode& filter : node.ItemsOf("filters")) effect.filters.push_back(ReadOneOf(filter, kFilters));
    return effect;
}

SpellEntry ReadSpell(const DataNode& node) {
    SpellEntry spell{ReadCommon(node, CardType::SPELL)};
    spell.fullDescription = node["fullDescription"].Text();
    spell.cost = node["cost"].Number(1);
    spell.hasGoldSkin = node.FlagOr("hasGoldSkin");
    if (node.Has("condition")) spell.condition = ReadOneOf(node["condition"], kConditions);
    for (const DataNode& effect : node["effects"].Items()) spell.effects.push_back(ReadEffect(effect));
    // An empty list is valid JSON but would make a spell that costs something and does nothing, so
    // it is refused.
    if (spell.effects.empty()) node.Fail("has no effects");
    return spell;
}

// Searches in file order and returns null if nothing matches. The result points into the vector
// itself, so it must not be kept while entries are still being added.
template <class Entry>
const Entry* FindIn(const std::vector<Entry>& entries, std::string_view name) {
    const auto found = std::ranges::find(entries, name, &CardEntry::name);
    return found == entries.end() ? nullptr : &*found;
}

// A plain name, or an object that also says how the card differs from its team.
TeamCard ReadTeamCard(const Catalogue& catalogue, const DataNode& node, CardType type, int teamLevel) {
    // ReadCard fails on an unknown name, so from here on the entry exists. The level falls back to
    // the team's: in a team of level 5, a card given as a plain name is level 5 and one with its
    // own level of 7 is level 7.
    const CardEntry& entry = catalogue.ReadCard(node.Has("name") ? node["name"] : node);
    if (entry.type != type) node.Fail(fmt::format("{} is not a {} card", entry.name, type));
    TeamCard card{.name = entry.name,
                  .level = node.Has("level") ? node["level"].Number(1, kMaxCardLevel) : teamLevel,
                  .skin = node.NumberOr("skin"),
                  .hidden = node.FlagOr("hidden")};
    if (!entry.HasSkin(card.skin)) node.Fail("there is no such skin");
    return card;
}

}  // namespace

Catalogue::Catalogue(const std::filesystem::path& directory) {
    // The lambda looks each name up across all three lists before adding the card, so a unit
    // cannot share a name with a hero from the file before, nor with an earlier unit in its own
    // file.
    const auto readAll = [&](std::string_view file, auto read, auto& entries) {
        for (const DataNode& node : DataNode::Load(directory / file).Items()) {
            if (Find(node["name"].Text())) node.Fail("this name is taken");
            entries.push_back(read(node));
        }
    };
    readAll("heroes.json", ReadHero, _heroes);
    readAll("units.json", ReadUnit, _units);
    readAll("spells.json", ReadSpell, _spells);
    // Must come last: the starter set names heroes, units and spells, and each name is looked up
    // in the lists filled above.
    ReadCollection(DataNode::Load(directory / "collection.json"));
}

void Catalogue::ReadCollection(const DataNode& node) {
    for (const DataNode& level : node["unitLevels"].Items()) {
        // Points are lifetime totals, so they must rise strictly: after a level at 10 points the
        // next needs at least 11. The first level may ask for 0.
        const int least = _unitLevels.empty() ? 0 : _unitLevels.back().points + 1;
        _unitLevels.push_back({level["points"].Number(least), level["silver"].Number()});
    }
    // CostOfLevel indexes this list by level - 1, so it needs one row for every level a card can
    // have.
    if (_unitLevels.size() != kMaxCardLevel) node["unitLevels"].Fail(fmt::format("needs {} levels", kMaxCardLevel));

    const DataNode starter = node["starter"];
    _starter.deck = ReadTeam(starter["deck"]);
    // FindHero cannot return null here, because ReadTeam has already made sure that this name
    // belongs to a hero card.
    const HeroClass leader = FindHero(_starter.deck.hero.name)->heroClass;
    // The spans view the deck in place, so one loop covers the hero, the units and the spells, and
    // the owned cards are listed in that order.
    for (std::span<const TeamCard> cards :
         {std::span<const TeamCard>(&_starter.deck.hero, 1), {_starter.deck.units}, {_starter.deck.spells}}) {
        for (const TeamCard& card : cards) {
            // ReadTeam leaves unused unit places with an empty name, which is fine for other teams
            // but not for this one. The empty test must stay first: Find gives null for such a
            // place, and the right-hand side dereferences it.
            if (card.name.empty() || !Find(card.name)->FitsHero(leader)) {
                starter["deck"].Fail("must be full of cards that fit its hero");
            }
            _starter.cards.push_back(card.name);
        }
    }
    for (const DataNode& name : starter["spareCards"].Items()) _starter.cards.push_back(ReadCard(name).name);
    for (const DataNode& name : starter["newCards"].Items()) _starter.newCards.push_back(ReadCard(name).name);
    for (const DataNode& name : starter["goldSpells"].Items()) {
        // The lookup goes to spells alone, so the name of a hero or unit fails here in the same
        // way as an unknown one.
        const SpellEntry* spell = FindSpell(name.Text());
        if (!spell || !spell->hasGoldSkin) name.Fail("is not a spell with a gold skin");
        _starter.goldSpells.push_back(spell->name);
    }
    for (const std::string& name : starter["unitPoints"].Keys()) {
        if (!FindUnit(name)) starter["unitPoints"][name].Fail("there is no such unit");
        _starter.unitPoints[name] = starter["unitPoints"][name].Number();
    }
    for (const std::string& name : starter["skins"].Keys()) {
        const DataNode skin = starter["skins"][name];
        // Skin 0 needs no unlocking, so the numbers start at 1. The card is looked up before its
        // skins, which keeps an unknown name from being dereferenced.
        if (!Find(name) || !Find(name)->HasSkin(skin.Number(1))) skin.Fail("there is no such skin");
        _starter.skins[name] = skin.Number();
    }
}

const HeroEntry* Catalogue::FindHero(std::string_view name) const {
    return FindIn(_heroes, name);
}

const UnitEntry* Catalogue::FindUnit(std::string_view name) const {
    return FindIn(_units, name);
}

const SpellEntry* Catalogue::FindSpell(std::string_view name) const {
    return FindIn(_spells, name);
}

// The order of the three searches does not affect the result, since the constructor refuses a name
// that is already taken by any kind.
const CardEntry* Catalogue::Find(std::string_view name) const {
    if (const HeroEntry* hero = FindHero(name)) return hero;
    if (const UnitEntry* unit = FindUnit(name)) return unit;
    return FindSpell(name);
}

const CardEntry& Catalogue::ReadCard(const DataNode& name) const {
    const CardEntry* card = Find(name.Text());
    if (!card) name.Fail(fmt::format("there is no card named \"{}\"", name.Text()));
    return *card;
}

// The level given for the team is only a default for its cards, and is 1 if left out. Hero and
// units are required, spells are optional.
Team Catalogue::ReadTeam(const DataNode& node) const {
    const int level = node.Has("level") ? node["level"].Number(1, kMaxCardLevel) : 1;
    Team team{.hero = ReadTeamCard(*this, node["hero"], CardType::HERO, level)};

    const auto units = node["units"].Items();
    // Checked before the loop, which writes into a fixed array of kDeckUnits places. With three
    // units, places 1 to 3 are filled in order and place 4 keeps an empty name, meaning free.
    if (units.empty() || units.size() > kDeckUnits) node["units"].Fail(fmt::format("needs 1 to {} units", kDeckUnits));
    for (std::size_t i = 0; i < units.size(); ++i) team.units[i] = ReadTeamCard(*this, units[i], CardType::UNIT, level);

    for (const DataNode& spell : node.ItemsOf("spells")) {
        team.spells.push_back(ReadTeamCard(*this, spell, CardType::SPELL, level));
    }
    if (team.spells.size() > kDeckSpells) node["spells"].Fail(fmt::format("has room for {} spells", kDeckSpells));
    return team;
}

}  // namespace mg::server
