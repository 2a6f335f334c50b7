// The arena's parts, and what they share: the seasons on the server's clock, the player's record in the running
// season, and the made-up players who fill the tables.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/modes/arena_fwd.hpp"
#include "server/store/records.hpp"

namespace mg::server {

class Call;
class Routes;
struct ArenaTerms;

void AddArenaBattles(Routes& routes);
void AddArenaTops(Routes& routes);

// From 1. Before the first season's start, the first season runs.
int SeasonAt(const ArenaTerms& terms, Time now);
Time SeasonStart(const ArenaTerms& terms, int season);

// The player's record, brought into the running season first: a season that has ended leaves its results and
// awards behind, and the player starts the new one some leagues lower.
ArenaRecord& ArenaOf(Call& call);

// Points of the pass from elsewhere than wins, such as quests; they are not counted against the wins' cap.
// The client hears of the new pass.
void GivePassPoints(Call& call, int points);
// The points of the pass for an adventure win, within the season's cap for wins. The client hears of the new pass.
void GiveAdventureWinPoints(Call& call);

protocol::arena::UserRank RankOf(const ArenaTerms& terms, const ArenaRecord& record);
protocol::arena::UserBattlePassInfo PassInfoOf(const ArenaTerms& terms, const ArenaRecord& record);

// Higher is better: the top league ranks by rating above every other.
int StandingOf(const ArenaTerms& terms, const ArenaRecord& record);
// The player's place in that season's table among the made-up players.
int PlaceIn(const ArenaTerms& terms, int season, int standing);
// What a place earns at the season's end; zero beyond the awarded places.
std::pair<int, int> TopAwardOf(const ArenaTerms& terms, int place);

// The reasons the arena gives for a refusal, in English. Each goes out in the player's language.
namespace arena_texts {
inline constexpr std::string_view kNoSuchLevel = "The pass has no such level.";
inline constexpr std::string_view kLevelNotReached = "This level of the pass has not been reached yet.";
inline constexpr std::string_view kPaidTrackLocked = "The paid track of the pass is still locked.";
inline constexpr std::string_view kAwardTaken = "This award has been taken already.";
inline constexpr std::string_view kLastLevel = "The pass is at its last level already.";
inline constexpr std::string_view kNotEnoughGold = "There is not enough gold.";
inline constexpr std::string_view kNothingLeft = "The last season left nothing for you.";
inline constexpr std::string_view kNoSeasonAward = "There is no award for your place in the last season.";
inline constexpr std::string_view kArenaClosed = "The arena opens at a higher level.";
inline constexpr std::string_view kDeckNotFull = "The active deck is not complete.";
inline constexpr std::string_view kBattleRunning = "A battle is running already.";
inline constexpr std::string_view kNotSearching = "No opponent is being sought.";

inline constexpr std::array kAll{kNoSuchLevel,     kLevelNotReached, kPaidTrackLocked, kAwardTaken,
                                 kLastLevel,       kNotEnoughGold,   kNothingLeft,     kNoSeasonAward,
                                 kArenaClosed,     kDeckNotFull,     kBattleRunning,   kNotSearching};
}  // namespace arena_texts

}  // namespace mg::server
