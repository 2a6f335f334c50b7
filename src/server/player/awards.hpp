// Gives a player what was won, and reports what of it the reward views have to show.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "server/catalogue/adventure_map.hpp"
#include "server/store/records.hpp"

namespace mg::server {

struct Content;

struct GainedCard {
    CardType type{};
    std::string name;
    int amount = 0;  // a unit's experience, or a hero's or spell's level
    bool isNew = false;
};

struct Gains {
    int silver = 0;
    int gold = 0;
    int experience = 0;
    std::vector<GainedCard> cards;
};

// A unit at its top level has nothing more to learn: experience passes it by, and no award names it.
bool CanGainExperience(const OwnedCard& card);

// Empty if the player has the card at this level already.
std::optional<GainedCard> GiveCard(Player& player, const CardAward& card);

// Adds to `gains`. Unit experience goes to each of `units`.
void GiveAward(Player& player, const Content& content, const BattleAward& award, const std::vector<std::string>& units,
               Gains& gains);

}  // namespace mg::server
