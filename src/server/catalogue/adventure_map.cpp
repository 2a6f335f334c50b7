/*
 * Builds the AdventureMap from adventure.json and answers lookups in it. AdventureMap::Load reads
 * the tutorial, then the zones with their battles, then the refill prices and express counts,
 * while ReadBattle and ReadAward resolve teams and cards through the Catalogue, which must be
 * loaded first. Zone levels and battle numbers come from the position in the document, and
 * FindBattle relies on that to turn a number into an index.
 */
#include "server/catalogue/adventure_map.hpp"

#include <algorithm>

#include "protocol/modes/adventure.hpp"
#include "server/catalogue/catalogue.hpp"
#include "server/catalogue/data_node.hpp"

namespace mg::server {

BattleAward ReadAward(const DataNode& node, const Catalogue& catalogue) {
    BattleAward award{.silver = node.NumberOr("silver"),
                      .gold = node.NumberOr("gold"),
                      .experience = node.NumberOr("experience"),
                      .unitExperience = node.NumberOr("unitExperience")};
    for (const DataNode& item : node.ItemsOf("cards")) {
        const CardEntry& card = catalogue.ReadCard(item["name"]);
        // A unit's range is 1 to 1, so an authored level of 2 fails for a unit but is fine for
        // another card, up to kMaxCardLevel. A missing level means 1.
        const int highest = card.type == CardType::UNIT ? 1 : kMaxCardLevel;
        award.cards.push_back({card.type, card.name, item.Has("level") ? item["level"].Number(1, highest) : 1});
    }
    return award;
}

namespace {

AdventureBattle ReadBattle(const DataNode& node, int number, const Catalogue& catalogue) {
    AdventureBattle battle{.number = number,
                           .type = node["type"].Enum<protocol::adventure::BattleType>(),
                           .title = node["title"].Text(),
                           .leader = node["leader"].Text(),
                           .energy = node["energy"].Number(),
                           .expressGold = node.NumberOr("expressGold"),
                           .enemyMovesFirst = node.FlagOr("enemyMovesFirst"),
                           .enemy = catalogue.ReadTeam(node["enemy"]),
                           .win = ReadAward(node["win"], catalogue),
                           .firstWin = ReadAward(node["firstWin"], catalogue)};
    // Needs the enemy team, so it runs once the battle is built. The leader is compared by name
    // with the enemy's units; an empty name is refused outright.
    if (battle.leader.empty() || std::ranges::count(battle.enemy.units, battle.leader, &TeamCard::name) == 0) {
        node["leader"].Fail("is not one of the enemy's units");
    }
    return battle;
}

}  // namespace

AdventureMap AdventureMap::Load(const std::filesystem::path& directory, const Catalogue& catalogue) {
    const DataNode root = DataNode::Load(directory / "adventure.json");
    // Number 0 sets the tutorial apart: it belongs to no zone, and FindBattle accepts numbers from
    // 1.
    AdventureMap map{.tutorial = ReadBattle(root["tutorial"], 0, catalogue)};

    for (const DataNode& node : root["zones"].Items()) {
        // The size before the push gives the level: the first zone gets 0 + 1 = 1, the third 3.
        // Reordering zones in the document therefore renumbers them.
        AdventureZone zone{node["name"].Text(), node["title"].Text(), static_cast<int>(map.zones.size()) + 1};
        // FindZone returns the first match, so a second zone of the same name could never be
        // reached.
        if (map.FindZone(zone.name)) node.Fail("this name is taken");
        for (const DataNode& battle : node["battles"].Items()) {
            zone.battles.push_back(ReadBattle(battle, static_cast<int>(zone.battles.size()) + 1, catalogue));
        }
        if (zone.battles.empty()) node.Fail("has no battles");
        map.zones.push_back(std::move(zone));
    }
    if (map.zones.empty()) root.Fail("has no zones");

    for (const DataNode& price : root["refillPrices"].Items()) {
        // Each step must reach further than the one before: after a price up to 3 refills, the
        // next must cover at least 4. The first may start at 0.
        const int least = map.refillPrices.empty() ? 0 : map.refillPrices.back().refills + 1;
        map.refillPrices.push_back({price["refills"].Number(least), price["gold"].Number()});
    }
    for (const DataNode& count : root["expressCounts"].Items()) map.expressCounts.push_back(count.Number(1));
    return map;
}

const AdventureZone* AdventureMap::FindZone(std::string_view name) const {
    const auto found = std::ranges::find(zones, name, &AdventureZone::name);
    return found == zones.end() ? nullptr : &*found;
}

const AdventureBattle* AdventureMap::FindBattle(std::string_view zoneName, int number) const {
    const AdventureZone* zone = FindZone(zoneName);
    // Numbers count from 1 and the vector from 0: in a zone of 8 battles, 8 gives index 7, while 0
    // and 9 give null. An unknown zone gives null before its battles are touched.
    return zone && number >= 1 && number <= std::ssize(zone->battles) ? &zone->battles[number - 1] : nullptr;
}

}  // namespace mg::server
