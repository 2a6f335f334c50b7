/*
 * Writes a battle as JSON text and builds it again from that text. Each Save function has a
 * counterpart that reads the same keys, so a field has to be added on both sides. Cards, heroes
 * and units are stored by name only and looked up in the catalogue on the way back, which means
 * that a restored battle uses the catalogue's present values and points into its entries. The
 * catalogue must therefore outlive the battle.
 */
#include "server/rules/saved_battle.hpp"

#include <algorithm>
#include <charconv>

#include <nlohmann/json.hpp>

#include "protocol/table/battle.hpp"
#include "server/catalogue/catalogue.hpp"
#include "server/catalogue/data_node.hpp"

namespace mg::server::rules {
namespace {

using nlohmann::json;

// In the order of the Phase values, because saving uses the value as an index and ReadPhase turns
// the position back into a value: "turn" is at position 2 and becomes the Phase with value 2.
// Changing the words makes battles that are already saved unreadable.
constexpr std::array<std::string_view, 4> kPhaseNames{"beforeRound", "beforeTurn", "turn", "over"};

json SaveAll(const auto& items, auto save) {
    // Made an array at the outset, since an untouched json value is null and an empty pile has to
    // be saved as an empty list.
    json list = json::array();
    for (const auto& item : items) list.push_back(save(item));
    return list;
}

json SaveEffect(const Effect& effect) {
    json saved{
        {"type", NameOf(effect.type)}, {"value", effect.value}, {"duration", effect.duration}, {"id", effect.id}};
    // The key is left out when no card was copied, and ReadUnit takes its absence as a null
    // pointer.
    if (effect.copied) saved["copied"] = effect.copied->name;
    return saved;
}

json SaveUnit(const Unit& unit) {
    // An empty place still gets an entry, because the place itself is not saved: a unit's position
    // in the list tells where it stands.
    if (!unit.card) return json::object();
    return {{"name", unit.card->name}, {"level", unit.level},       {"skin", unit.skin},
            {"health", unit.health},   {"moved", unit.moved},       {"hidden", unit.hidden},
            {"rising", unit.rising},   {"hasRisen", unit.hasRisen}, {"healthBuff", unit.healthBuff},
            {"attackBuff", unit.attackBuff}, {"effects", SaveAll(unit.effects, SaveEffect)}};
}

// The number is kept because commands name a card in the hand by it.
json SaveSpell(const Spell& spell) {
    return {{"name", spell.card->name}, {"level", spell.level}, {"gold", spell.gold}, {"number", spell.number}};
}

// The piles are written in their present order, and ReadPile keeps it, so the deck is not shuffled
// anew by a restart.
json SaveSide(const Side& side) {
    return {{"hero", side.hero->name},
            {"heroLevel", side.heroLevel},
            {"heroSkin", side.heroSkin},
            {"cardBackId", side.cardBackId},
            {"mana", side.mana},
            {"coins", side.coins},
            {"deck", SaveAll(side.deck, SaveSpell)},
            {"hand", SaveAll(side.hand, SaveSpell)},
            {"secrets", SaveAll(side.secrets, SaveSpell)},
            {"discards", SaveAll(side.discards, SaveSpell)}};
}

template <class Entry>
const Entry* ReadCard(const DataNode& name, const std::vector<Entry>& entries) {
    // Compares names exactly. The result points into the given vector, so it holds only as long as
    // that vector is neither destroyed nor changed. The line after the check relies on Fail not
    // returning, since the end of the vector must not be dereferenced.
    const auto found = std::ranges::find(entries, name.Text(), &CardEntry::name);
    if (found == entries.end()) name.Fail("there is no such card");
    return &*found;
}

Unit ReadUnit(const DataNode& node, int place, const Catalogue& catalogue) {
    // The counterpart of the empty object that SaveUnit writes for a place without a card. The
    // place number is still set, as the rules work out seat and row from it.
    if (!node.Has("name")) return {.place = place};
    Unit unit{.card = ReadCard(node["name"], catalogue.Units()),
              .place = place,
              .level = node["level"].Number(1, kMaxCardLevel),
              .skin = node["skin"].Number(),
              .moved = node["moved"].Flag(),
              .hidden = node["hidden"].Flag(),
              .rising = node["rising"].Flag(),
              .hasRisen = node["hasRisen"].Flag(),
              .healthBuff = node.NumberOr("healthBuff"),
              .attackBuff = node.NumberOr("attackBuff")};
    // Set once the unit is built, because the limit is asked of the unit itself. A saved 9 under a
    // maximum of 7 becomes 7, while a saved 4 stays 4 even if the maximum has grown.
    unit.health = std::min(node["health"].Number(), unit.MaxHealth());  // the card may have been weakened since
    for (const DataNode& effect : node["effects"].Items()) {
        unit.effects.push_back(
            {.type = effect["type"].Enum<UnitEffectType>(),
             .value = effect["value"].Number(),
             .duration = effect["duration"].Number(),
             .copied = effect.Has("copied") ? ReadCard(effect["copied"], catalogue.Units()) : nullptr,
             .id = effect["id"].Number()});
    }
    return unit;
}

std::vector<Spell> ReadPile(const DataNode& node, const Catalogue& catalogue) {
    std::vector<Spell> pile;
    for (const DataNode& spell : node.Items()) {
        // The values are matched to the fields of Spell by position: card, level, gold, number.
        // Level and number are both plain numbers, so swapping those fields in Spell would mix
        // them up without an error.
        pile.push_back({ReadCard(spell["name"], catalogue.Spells()), spell["level"].Number(1, kMaxCardLevel),
                        spell["gold"].Flag(), spell["number"].Number()});
    }
    return pile;
}

Side ReadSide(const DataNode& node, const Catalogue& catalogue) {
    return {.hero = ReadCard(node["hero"], catalogue.Heroes()),
            .heroLevel = node["heroLevel"].Number(1, kMaxCardLevel),
            .heroSkin = node["heroSkin"].Number(),
            .cardBackId = node["cardBackId"].Number(),
            .mana = node["mana"].Number(0, kMaxMana),
            .coins = node["coins"].Number(0, kMaxMana),
            .deck = ReadPile(node["deck"], catalogue),
            .hand = ReadPile(node["hand"], catalogue),
            .secrets = ReadPile(node["secrets"], catalogue),
            .discards = ReadPile(node["discards"], catalogue)};
}

// Finds the name's position in kPhaseNames and casts it to the value that SaveBattle started from.
Phase ReadPhase(const DataNode& node) {
    const auto found = std::ranges::find(kPhaseNames, node.Text());
    if (found == kPhaseNames.end()) node.Fail("there is no such phase");
    return static_cast<Phase>(found - kPhaseNames.begin());
}

// The state fills 64 bits and is saved as text, because many JSON readers keep whole numbers exact
// only up to 2^53. Text that does not start with a digit, or a number too large for 64 bits, is
// refused.
Dice ReadDice(const DataNode& node) {
    const std::string digits = node.Text();
    Dice dice;
    if (std::from_chars(digits.data(), digits.data() + digits.size(), dice.state).ec != std::errc{})
        node.Fail("must be digits");
    return dice;
}

}  // namespace

// The state of the dice is saved with the rest, so the restored battle rolls on exactly as the
// running one would have.
std::string SaveBattle(const BattleState& state) {
    const json saved{{"phase", kPhaseNames.at(static_cast<std::size_t>(state.phase))},
                     {"tutorial", state.tutorial},
                     {"firstSeat", state.firstSeat},
                     {"turnSeat", state.turnSeat},
                     {"round", state.round},
                     {"turn", state.turn},
                     {"unitActed", state.unitActed},
                     {"heroActed", state.heroActed},
                     {"winner", state.winner},
                     {"gaveUp", state.gaveUp},
                     {"lastId", state.lastId},
                     {"dice", std::to_string(state.dice.state)},
                     {"sides", SaveAll(state.sides, SaveSide)},
                     {"units", SaveAll(state.units, SaveUnit)}};
    return saved.dump();
}

BattleState RestoreBattle(std::string_view saved, const Catalogue& catalogue) {
    const DataNode node = DataNode::Parse(saved, "saved battle");
    BattleState state{.phase = ReadPhase(node["phase"]),
                      .tutorial = node["tutorial"].Flag(),
                      .firstSeat = node["firstSeat"].Number(1, 2),
                      .turnSeat = node["turnSeat"].Number(1, 2),
                      .round = node["round"].Number(),
                      .turn = node["turn"].Number(),
                      .unitActed = node["unitActed"].Flag(),
                      .heroActed = node["heroActed"].Flag(),
                      .winner = node["winner"].Number(0, 2),
                      .gaveUp = node["gaveUp"].Flag(),
                      .lastId = node["lastId"].Number(),
                      .dice = ReadDice(node["dice"])};

    const auto sides = node["sides"].Items();
    const auto units = node["units"].Items();
    // Checked before the lists are indexed below. Empty places are saved too, so even a nearly
    // empty board has its full number of units.
    if (sides.size() != state.sides.size() || units.size() != state.units.size()) node.Fail("is not a whole board");
    // Seats and places count from 1 and the lists from 0: seat 2 is sides[1], and place 1 is
    // units[0].
    for (int seat : {1, 2}) state.SideOf(seat) = ReadSide(sides[seat - 1], catalogue);
    for (int place = 1; place <= kPlaces; ++place) state.At(place) = ReadUnit(units[place - 1], place, catalogue);
    return state;
}

}  // namespace mg::server::rules
