// Arena battles: the search for an opponent, whom the server makes up near the player's league and deck and the
// computer plays, and the end of the battle, which moves the player's rank, pass and run of wins.
#include <algorithm>

#include "protocol/modes/arena.hpp"
#include "server/catalogue/account_terms.hpp"
#include "server/catalogue/cards.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/routes.hpp"
#include "server/player/teams.hpp"
#include "server/services/arena_service.hpp"
#include "server/services/shop_service.hpp"
#include "server/services/table_service.hpp"

namespace mg::server {
namespace {

namespace wire = protocol::arena;
namespace texts = arena_texts;
using Code = wire::OperationResult::ResultCode;

// Join sets a reminder in the session, Cancel removes it, and when it falls due MeetOpponent
// builds an opponent and starts a table whose game type is this name. The same name leads the
// finished table back to EndBattle, which moves the rank first and then pays what follows from it.
// FillPass is the single way for points into the pass, whether they come from arena wins,
// adventure wins or elsewhere; GainWinPoints puts the season's cap in front of it for wins.
constexpr const char* kArena = "ARENA";
// Join, Cancel and the handler's registration must all use this one key, or the search would never
// end in a battle.
constexpr const char* kOpponentFound = "arena opponent found";

// Opponents.

// One of the player's league or a neighbour of it.
int OpponentLeague(Call& call, int league) {
    // The draw of 0 to 2 less one gives a step of -1, 0 or 1, and the clamp folds steps off the
    // ladder back onto it: from league 0 the results are 0, 0 and 1.
    return std::clamp(league + int(call.dice.Below(3)) - 1, 0, call.content.arena.LowestLeague());
}

// The player's deck with other cards of the same levels, give or take one.
Team OpponentTeam(Call& call, const Team& human) {
    const Catalogue& catalogue = call.content.catalogue;
    // The same step for card levels, kept from 1 to kMaxCardLevel: level 1 gives 1, 1 or 2.
    const auto near = [&](int level) { return std::clamp(level + int(call.dice.Below(3)) - 1, 1, kMaxCardLevel); };
    // The hero is drawn before the cards because its class decides which units and spells fit.
    const HeroEntry& hero = call.dice.Pick(catalogue.Heroes());
    Team team{.hero = {.name = hero.name, .level = near(human.hero.level)}};

    auto units = Fitting(catalogue.Units(), hero.heroClass);
    call.dice.Shuffle(units);
    // The shuffled list is read from the front, so no entry is used twice. If too few units fit,
    // the remaining places stay empty.
    for (std::size_t place = 0; place < team.units.size() && place < units.size(); ++place)
        team.units[place] = {.name = units[place]->name, .level = near(human.units[place].level)};

    auto spells = Fitting(catalogue.Spells(), hero.heroClass);
    call.dice.Shuffle(spells);
    for (std::size_t slot = 0; slot < human.spells.size() && slot < spells.size(); ++slot)
        team.spells.push_back({.name = spells[slot]->name, .level = near(human.spells[slot].level)});
    // Card backs are numbered from 0 here, so the draw itself serves as the id.
    team.cardBackId = int(call.dice.Below(call.content.account.cardBacks.size()));
    return team;
}

std::string OpponentNick(Call& call) {
    const ArenaTerms& terms = call.content.arena;
    return call.dice.Pick(terms.nickFronts) + " " + call.dice.Pick(terms.nickBacks);
}

// The battle is fought on one of the adventure's grounds.
std::string Ground(Call& call) {
    return call.dice.Pick(call.content.adventure.zones).name + "_1";
}

void MeetOpponent(Call& call) {
    // Join made this check when the search began, but another battle may have started since, and a
    // player has one table at a time.
    if (call.store.FindTable(call.session.player)) return;
    // The deck was emptied during the search: the client's cancel then hears that nothing is sought.
    const auto team = ActiveTeam(call.Me());
    if (!team) return;
    const ArenaRecord& record = ArenaOf(call);
    const int league = OpponentLeague(call, record.league);
    // The league gap is added on top of the deck's own step. Against league 4 a player of league 5
    // meets a hero one level higher, so the hero can differ from the player's by two levels in
    // all.
    Team opponent = OpponentTeam(call, *team);
    // A stronger league brings a stronger hero.
    opponent.hero.level = std::clamp(opponent.hero.level + (record.league - league), 1, kMaxCardLevel);
    StartBattle(call, {.terms = {.gameType = kArena, .location = Ground(call), .opponentName = OpponentNick(call)},
                       .human = *team,
                       .computer = std::move(opponent),
                       .humanMovesFirst = call.dice.Below(2) == 0});
}

// Requests.

wire::JoinGameArenaResponse Join(Call& call, const wire::JoinGameArenaRequest&) {
    const auto& features = call.content.account.featureLevels;
    // If the content sets no level for the arena, it is open to everyone.
    const auto gate = features.find(protocol::profile::GameFeatureType::ARENA);
    if (gate != features.end() && call.content.account.LevelAt(call.Me().experience) < gate->second)
        Refuse(Code::ACCESS_NOT_ALLOWED, texts::kArenaClosed);
    if (!ActiveTeam(call.Me())) Refuse(Code::USER_ACTIVE_DECK_NOT_FULL, texts::kDeckNotFull);
    if (call.store.FindTable(call.session.player)) Refuse(Code::ERROR_JOIN_TO_ARENA, texts::kBattleRunning);
    // Called for its effect alone: the record is brought into the running season before the search
    // starts.
    ArenaOf(call);
    const Duration search = call.switches.arenaSearch.value_or(call.content.arena.opponentSearch);
    // Joining again during a search overwrites the time under the same key, so the wait starts
    // anew and there is still one search.
    call.session.reminders[kOpponentFound] = call.now + search;
    return {};
}

wire::CancelJoinGameArenaResponse Cancel(Call& call, const wire::CancelJoinGameArenaRequest&) {
    if (!call.session.reminders.erase(kOpponentFound)) Refuse(Code::ERROR_JOIN_TO_ARENA, texts::kNotSearching);
    return {};
}

// The end of a battle.

void MoveRank(const ArenaTerms& terms, ArenaRecord& record, wire::GameArenaResult result) {
    if (result == wire::GameArenaResult::WIN) {
        if (record.league == 0) {
            record.rating += terms.ratingPerWin;
        } else if (++record.stars > terms.League(record.league).stars) {
            --record.league;
            record.stars = 0;
            // The top league counts by rating instead of stars, so entry sets its starting rating.
            if (record.league == 0) record.rating = terms.League(0).rating;
        }
    } else if (result == wire::GameArenaResult::LOOSE) {
        if (record.league == 0) {
            // The rating stops at 0 and the league does not change, so no loss leads out of the
            // top league.
            record.rating = std::max(0, record.rating - terms.ratingPerLoss);
        } else if (record.stars > 0) {
            --record.stars;
        } else if (record.league < terms.LowestLeague()) {
            // Down into the league below, with its stars but one.
            ++record.league;
            record.stars = terms.League(record.league).stars - 1;
        }
    }
}

// Points of the pass fill its levels; at the last one they stop.
void FillPass(const ArenaTerms& terms, ArenaRecord& record, int points) {
    // With 100 points a level, 80 points and 250 more make 330: three levels up and 30 left over.
    record.passPoints += points;
    while (record.passLevel < terms.MaxPassLevel() && record.passPoints >= terms.pointsPerLevel) {
        record.passPoints -= terms.pointsPerLevel;
        ++record.passLevel;
    }
    // At the last level the surplus is cut to one full level, so the client shows a full bar at
    // most.
    if (record.passLevel == terms.MaxPassLevel()) record.passPoints = std::min(record.passPoints, terms.pointsPerLevel);
}

// Returns the points given: those that the season's cap leaves.
int GainWinPoints(const ArenaTerms& terms, ArenaRecord& record, int points) {
    // With a cap of 1000 and 995 gained, a win worth 10 gives 5. Once the cap is reached or passed
    // the result is 0. The points must not be negative, as clamp needs its bounds in order.
    points = std::clamp(terms.maxWinPoints - record.passWinPoints, 0, points);
    record.passWinPoints += points;
    FillPass(terms, record, points);
    return points;
}

void AnnouncePass(Call& call, const ArenaRecord& record) {
    call.Send(wire::UserBattlePassChangedNotify{.battlePassInfo = PassInfoOf(call.content.arena, record)});
}

// A full run of wins pays its silver, and a new run starts once its wait is over.
int GainWinAward(Call& call, ArenaRecord& record) {
    const ArenaTerms& terms = call.content.arena;
    // A full run stays full during the wait, and wins in that time count for nothing. The first
    // win after it resets the run and already counts as 1.
    if (record.winAwardProgress >= terms.winAwardWins) {
        if (call.now < record.winAwardRenewsAt) return 0;
        record.winAwardProgress = 0;
    }
    // With a run of 3, the first two wins end here and the third goes on to pay and start the
    // wait.
    if (++record.winAwardProgress < terms.winAwardWins) return 0;
    record.winAwardRenewsAt = call.now + terms.winAwardRenewal;
    call.Me().purse.silver += terms.winAwardSilver;
    return terms.winAwardSilver;
}

wire::GameArenaResult ResultOf(const Table& table) {
    // The player's own seat is compared first; a winner of 0 means a draw, and any other seat is
    // the opponent's.
    if (table.battle.winner == table.terms.seat) return wire::GameArenaResult::WIN;
    if (table.battle.winner == 0) return wire::GameArenaResult::DRAW;
    return wire::GameArenaResult::LOOSE;
}

void EndBattle(Call& call, const Table& table) {
    const ArenaTerms& terms = call.content.arena;
    ArenaRecord& record = ArenaOf(call);
    const wire::GameArenaResult result = ResultOf(table);
    const bool won = result == wire::GameArenaResult::WIN;
    // Must follow ArenaOf, which clears the flag when it ends a season. A battle that runs past a
    // season's end therefore counts for the new season.
    record.played = true;
    MoveRank(terms, record, result);

    wire::GameArenaResultNotify notify{.result = result, .isGiveUp = table.battle.gaveUp, .arenaWinAwardMultiplier = 1};
    // A smaller number is a better league. Falling back and climbing again does not beat
    // bestLeague, so each league pays once a season, and as one battle moves the rank by one
    // league at most, none is skipped.
    if (record.league < record.bestLeague) {
        record.bestLeague = record.league;
        const LeagueTerms& league = terms.League(record.league);
        call.Me().purse.gold += league.gold;
        call.Me().purse.silver += league.silver;
        notify.leagueAward = wire::UserLeagueAwardInfo{.leagueNumber = league.number,
                                                       .leagueRating = league.rating,
                                                       .leagueGoldAward = league.gold,
                                                       .leagueSilverAward = league.silver};
    }
    if (won) {
        call.Me().purse.silver += terms.winSilver;
        notify.winBattleSilverAward = terms.winSilver;
        notify.battlePassWinPoints = GainWinPoints(terms, record, terms.arenaWinPoints);
        GainWinAward(call, record);
    }
    // The rank and the run are read only now, after all changes, so the notice shows the state
    // after the battle.
    notify.newRank = RankOf(terms, record);
    notify.arenaWinAwardCurrProgress = record.winAwardProgress;
    notify.arenaWinAwardSilver = terms.winAwardSilver;
    call.SendResult(std::move(notify));
    AnnouncePass(call, record);
}

}  // namespace

void GivePassPoints(Call& call, int points) {
    // Zero or negative amounts are ignored, so this call cannot take points away.
    if (points <= 0) return;
    ArenaRecord& record = ArenaOf(call);
    FillPass(call.content.arena, record, points);
    AnnouncePass(call, record);
}

void GiveAdventureWinPoints(Call& call) {
    ArenaRecord& record = ArenaOf(call);
    // Once the cap leaves nothing to give, the pass is unchanged and no notice is sent.
    if (GainWinPoints(call.content.arena, record, call.content.arena.adventureWinPoints) > 0) AnnouncePass(call, record);
}

void AddArenaBattles(Routes& routes) {
    routes.Add(Join);
    routes.Add(Cancel);
    routes.reminders.emplace(kOpponentFound, MeetOpponent);
    // StartBattle is given kArena as the game type, so finished arena tables are judged by
    // EndBattle.
    routes.referees[kArena] = EndBattle;
}

}  // namespace mg::server
