// The adventure as it is authored: zones, the battles along their roads, and what winning them earns.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/modes/adventure_fwd.hpp"
#include "server/catalogue/cards.hpp"

namespace mg::server {

class Catalogue;

// A new card, or a higher level for one that the player has. A unit is only ever given new, at level 1.
struct CardAward {
    CardType type{};
    std::string name;
    int level = 1;
};

struct BattleAward {
    int silver = 0;
    int gold = 0;
    int experience = 0;      // for the account
    int unitExperience = 0;  // for each unit of the deck
    std::vector<CardAward> cards;
};

struct AdventureBattle {
    int number = 0;  // from 1, in road order
    protocol::adventure::BattleType type = protocol::adventure::BattleType::COMMON;
    std::string title;
    std::string leader;  // the unit whose figure stands on the map
    int energy = 0;
    int expressGold = 0;
    bool enemyMovesFirst = false;
    Team enemy;
    BattleAward win;       // every time, and for each express battle
    BattleAward firstWin;  // on top of that, once
};

struct AdventureZone {
    std::string name;
    std::string title;
    int level = 0;  // from 1, in map order
    std::vector<AdventureBattle> battles;
};

// Energy refills cost more the more of them a day has seen.
struct RefillPrice {
    int refills = 0;  // the price holds up to this one
    int gold = 0;
};

class DataNode;

// Reads an award as the content writes it: silver, gold, experience, unitExperience and cards, each optional.
BattleAward ReadAward(const DataNode& node, const Catalogue& catalogue);

struct AdventureMap {
    // Reads adventure.json. Throws DataError.
    static AdventureMap Load(const std::filesystem::path& directory, const Catalogue& catalogue);

    // Null if there is none.
    const AdventureZone* FindZone(std::string_view name) const;
    const AdventureBattle* FindBattle(std::string_view zoneName, int number) const;

    AdventureBattle tutorial;
    std::vector<AdventureZone> zones;
    std::vector<RefillPrice> refillPrices;
    std::vector<int> expressCounts;
};

}  // namespace mg::server
