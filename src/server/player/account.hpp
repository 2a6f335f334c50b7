// The rules of an account that every service shares: its start, its money, its energy and its level.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "protocol/account/names.hpp"
#include "server/store/records.hpp"

namespace mg::server {

struct AccountTerms;
struct Content;
struct Ornament;

// With the starter deck active, and no id or nick yet.
Player NewPlayer(const Content& content, Time now);

// Takes nothing, and returns false, unless there is enough.
[[nodiscard]] bool Spend(std::int64_t& balance, std::int64_t amount);

// An avatar, frame or card back is the player's once bought, won, or given to everybody of the player's level.
bool Owns(const Player& player, const AccountTerms& terms, const Wardrobe& wardrobe, const Ornament& ornament);

// The energy of the player's level, as the artifacts that the player holds raise it.
struct EnergyTerms {
    int max = 0;
    Duration interval{};  // for a point to grow
};
EnergyTerms EnergyTermsOf(const Player& player, const Content& content);

// Adds the points that have grown since it was last called. They grow only below the maximum.
void GrowEnergy(Player& player, const Content& content, Time now);

// A new level also fills the energy.
void GainExperience(Player& player, const Content& content, int experience);

// Unit experience from a safe, as the player's artifacts raise it.
int SafeUnitExperience(const Player& player, const Content& content, int experience);

// A typed name without the blanks around it. Empty unless it is UTF-8, holds nothing that steers the text instead of
// showing, is of so many characters, and, where it may not be empty, is more than blanks. For the names that only the
// machines read; those that players see are judged by what shows (protocol/account/names.hpp).
std::optional<std::string> CleanName(std::string_view typed, int shortest, int longest);
// A nick as typed, judged by what the game's type shows; empty where it is at fault.
protocol::JudgedName JudgeNick(std::string_view typed);
std::optional<std::string> CleanNick(std::string_view typed);

// What the refusal of a name says for each fault, in the English that the server's translations are keyed by.
struct NameRefusals {
    const char* tooShort;
    const char* tooLong;
    const char* notShown;
    const char* blank;
};
// None where the name is taken.
const char* WhyNot(protocol::NameFault fault, const NameRefusals& words);

}  // namespace mg::server
