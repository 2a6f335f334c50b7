#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "server/catalogue/cards.hpp"

namespace mg::server {

class DataNode;

// What it takes for a unit to reach a level.
struct UnitLevel {
    int points = 0;  // experience, as a lifetime total
    int silver = 0;
};

// What a new account owns, all of it at level 1.
struct StarterSet {
    Team deck;
    std::vector<std::string> cards;         // those of the deck, and a few more
    std::vector<std::string> newCards;      // those that are marked as not looked at yet
    std::map<std::string, int> unitPoints;  // experience to begin with
    std::map<std::string, int> skins;       // unlocked, but not worn
    std::vector<std::string> goldSpells;
};

// Every card of the game. It never changes once loaded, and battles point into it, so it must outlive them.
class Catalogue {
public:
    // Reads heroes.json, units.json, spells.json and collection.json. Throws DataError.
    explicit Catalogue(const std::filesystem::path& directory);
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    const std::vector<HeroEntry>& Heroes() const { return _heroes; }
    const std::vector<UnitEntry>& Units() const { return _units; }
    const std::vector<SpellEntry>& Spells() const { return _spells; }
    const StarterSet& Starter() const { return _starter; }

    // Null for an unknown name. Names are case-sensitive, and unique across the three kinds.
    const HeroEntry* FindHero(std::string_view name) const;
    const UnitEntry* FindUnit(std::string_view name) const;
    const SpellEntry* FindSpell(std::string_view name) const;
    const CardEntry* Find(std::string_view name) const;

    // For a level from 1 to kMaxCardLevel.
    const UnitLevel& CostOfLevel(int level) const { return _unitLevels.at(level - 1); }

    // For other data that names cards. Both throw DataError.
    const CardEntry& ReadCard(const DataNode& name) const;
    Team ReadTeam(const DataNode& node) const;

private:
    void ReadCollection(const DataNode& node);

    std::vector<HeroEntry> _heroes;
    std::vector<UnitEntry> _units;
    std::vector<SpellEntry> _spells;
    std::vector<UnitLevel> _unitLevels;
    StarterSet _starter;
};

}  // namespace mg::server
