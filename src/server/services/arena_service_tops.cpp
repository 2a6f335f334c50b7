// The tables of the running and the last season. Besides the player they hold the rivals and made-up players, the
// same ones every season in another order, spread from the top league down to the lowest so that every player has a
// place.
#include <algorithm>

#include "protocol/modes/arena.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/routes.hpp"
#include "server/rules/dice.hpp"
#include "server/services/arena_service.hpp"
#include "server/services/made_up_players.hpp"

namespace mg::server {
namespace {

namespace wire = protocol::arena;

constexpr int kMadeUpPlayers = 999;
constexpr int kInTopLeague = 40;
constexpr int kTopLeagueStanding = 10'000;          // above every other league's
constexpr PlayerId kFirstMadeUpId = 2'000'000'000;  // far beyond the store's own
constexpr int kLongestPage = 1'000;

// Each season's order is a different step through the same players; 7 shares no factor with their number.
int PersonAt(int season, int row) {
    return (row * 7 + season * 131) % kMadeUpPlayers;
}

// Falls from row to row.
int MadeUpStanding(const ArenaTerms& terms, int season, int row) {
    rules::Dice dice{.state = std::uint64_t(season) * 7919 + std::uint64_t(row)};
    if (row < kInTopLeague) return kTopLeagueStanding + 1000 + (kInTopLeague - row) * 30 + int(dice.Below(30));
    const int highest = terms.LowestLeague() * 10 + 5;
    const int below = kMadeUpPlayers - kInTopLeague;
    return highest * (kMadeUpPlayers - 1 - row) / below;
}

struct Row {
    PlayerId id = 0;
    int standing = 0;
};

// In table order: the player goes above everyone of the same standing.
std::vector<Row> SeasonTable(const ArenaTerms& terms, int season, std::optional<Row> player) {
    std::vector<Row> rows;
    rows.reserve(kMadeUpPlayers + 1);
    for (int row = 0; row < kMadeUpPlayers; ++row) {
        if (player && MadeUpStanding(terms, season, row) <= player->standing)
            player = (rows.push_back(*player), std::nullopt);
        rows.push_back({kFirstMadeUpId + PersonAt(season, row), MadeUpStanding(terms, season, row)});
    }
    if (player) rows.push_back(*player);
    return rows;
}

wire::UserRankTopRec Record(Call& call, const Row& row, int place) {
    const ArenaTerms& terms = call.content.arena;
    const auto [gold, silver] = TopAwardOf(terms, place);
    wire::UserRankTopRec record{.place = place, .userId = row.id, .goldAward = gold, .silverAward = silver};
    if (row.standing >= kTopLeagueStanding) {
        record.rating = row.standing - kTopLeagueStanding;
    } else {
        record.leagueNumber = terms.LowestLeague() - row.standing / 10;
    }
    if (row.id == call.session.player) {
        const Player& player = call.Me();
        record.userNick = player.nick;
        record.userAvatarId = player.avatars.worn;
        record.userAvatarFrameId = player.frames.worn;
        return record;
    }
    const MadeUpFace face = MadeUpPlayer(call, kFirstMadeUpId, int(row.id - kFirstMadeUpId));
    record.userId = face.id;
    record.userNick = face.nick;
    record.userAvatarId = face.avatar;
    record.userAvatarFrameId = face.frame;
    return record;
}

Row PlayerRow(Call& call, const ArenaRecord& record) {
    return {call.session.player, StandingOf(call.content.arena, record)};
}

wire::CurrentSeasonRankTopResponse CurrentTop(Call& call, const wire::CurrentSeasonRankTopRequest& request) {
    const ArenaRecord& record = ArenaOf(call);
    const std::vector<Row> rows = SeasonTable(call.content.arena, record.season, PlayerRow(call, record));
    wire::CurrentSeasonRankTopResponse answer;
    const int first = std::max(1, request.startPlace);
    const int last = std::min<int>(int(rows.size()), first + std::clamp(request.topSize, 0, kLongestPage) - 1);
    for (int place = first; place <= last; ++place) answer.topResc.push_back(Record(call, rows[place - 1], place));
    const auto mine = std::ranges::find(rows, call.session.player, &Row::id);
    answer.userTopPlace = int(mine - rows.begin()) + 1;
    return answer;
}

// The player is in it with the standing that the season ended with, if the player fought in it.
wire::PreviousSeasonRankTopResponse PreviousTop(Call& call, const wire::PreviousSeasonRankTopRequest& request) {
    const ArenaRecord& record = ArenaOf(call);
    std::optional<Row> player;
    if (record.previousPlace > 0) player = Row{call.session.player, 0};
    std::vector<Row> rows = SeasonTable(call.content.arena, record.season - 1, std::nullopt);
    if (player) rows.insert(rows.begin() + std::min<int>(record.previousPlace - 1, int(rows.size())), *player);
    wire::PreviousSeasonRankTopResponse answer;
    const int last = std::min<int>(int(rows.size()), std::clamp(request.topSize, 0, kLongestPage));
    for (int place = 1; place <= last; ++place) {
        wire::UserRankTopRec row = Record(call, rows[place - 1], place);
        if (rows[place - 1].id == call.session.player) {
            row.leagueNumber = record.previousLeague;
            row.rating = record.previousRating;
        }
        answer.topResc.push_back(std::move(row));
    }
    return answer;
}

}  // namespace

int StandingOf(const ArenaTerms& terms, const ArenaRecord& record) {
    const int league = record.league < 0 ? terms.LowestLeague() : record.league;
    if (league == 0) return kTopLeagueStanding + record.rating;
    return (terms.LowestLeague() - league) * 10 + record.stars;
}

int PlaceIn(const ArenaTerms& terms, int season, int standing) {
    int place = 1;
    while (place <= kMadeUpPlayers && MadeUpStanding(terms, season, place - 1) > standing) ++place;
    return place;
}

void AddArenaTops(Routes& routes) {
    routes.Add(CurrentTop);
    routes.Add(PreviousTop);
}

}  // namespace mg::server
