// The arena's rules: its leagues, its seasons and their awards, the battle pass, and the opponents it makes up.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "protocol/modes/arena_fwd.hpp"
#include "server/catalogue/advert_terms.hpp"

namespace mg::server {

class Catalogue;
struct AccountTerms;
struct StoreTerms;

// Leagues count down: 0 is the top one, which ranks by rating instead of stars.
struct LeagueTerms {
    int number = 0;
    int stars = 0;  // that fill it; 0 for the top league
    int rating = 0;
    int gold = 0;   // for reaching it, once a season
    int silver = 0;
};

// What a range of places earns when a season ends.
struct TopAward {
    int firstPlace = 1;
    int lastPlace = 1;
    int gold = 0;
    int silver = 0;
};

// One award of the pass, as authored: its value is in the wire's form for its type.
struct PassAward {
    protocol::arena::BattlePassAwardType type{};
    std::string value;
};

struct PassLevel {
    int level = 0;
    PassAward free;
    PassAward paid;
};

struct ArenaTerms {
    // Reads arena.json. Every card, skin, safe, ornament and banner must exist. Throws DataError.
    static ArenaTerms Load(const std::filesystem::path& directory, const Catalogue& catalogue,
                           const AccountTerms& account, const StoreTerms& store);

    const LeagueTerms& League(int number) const;
    int LowestLeague() const { return int(leagues.size()) - 1; }
    int MaxPassLevel() const { return int(pass.size()) - 1; }

    // Seasons follow each other without a gap from the first one's start, on the server's clock.
    std::chrono::sys_days firstSeasonStart;
    std::chrono::days seasonLength{};
    Texts description;  // on the pass's banner
    std::int64_t bannerId = 0;
    std::int64_t endFreeBannerId = 0;
    std::int64_t endPaidBannerId = 0;
    std::string seasonUnitSkin;
    int leaguesDownAtNewSeason = 0;

    std::vector<LeagueTerms> leagues;  // by number, from 0
    int ratingPerWin = 0;
    int ratingPerLoss = 0;
    int winSilver = 0;
    std::vector<TopAward> topAwards;

    // The silver that a run of wins earns, and the wait before the next run.
    int winAwardWins = 0;
    int winAwardSilver = 0;
    std::chrono::hours winAwardRenewal{};

    std::string passContent;  // what the payment service sells to unblock the paid track
    int repurchaseGold = 0;   // instead, for a pass that was unblocked already
    int nextLevelGold = 0;
    int pointsPerLevel = 0;
    int arenaWinPoints = 0;
    int adventureWinPoints = 0;
    int maxWinPoints = 0;  // a season's
    std::vector<PassLevel> pass;  // by level, from 0

    std::chrono::seconds opponentSearch{};
    std::vector<std::string> nickFronts;  // made-up players are named by one of each
    std::vector<std::string> nickBacks;
};

}  // namespace mg::server
