/*
 * Computes the trial's phase from the clock each time it is asked for, and keeps only the player's
 * own record. TrialStanding brings that record to the current cycle, so code here reaches it
 * through that call and changes it in place. Join sets a reminder; when it falls due,
 * OpponentFound answers the join and starts the battle, and EndBattle later takes the result
 * through the referee entry. Enough points make a safe ready, Pickup opens it and offers units,
 * and Select spends the picks one at a time.
 */
#include "server/services/trial_service.hpp"

#include <algorithm>

#include "server/frame/routes.hpp"
#include "server/player/awards.hpp"
#include "server/player/teams.hpp"
#include "server/services/services.hpp"
#include "server/services/table_service.hpp"

namespace mg::server {
namespace {

namespace wire = protocol::trial;
using Code = wire::OperationResult::ResultCode;

// One key for three places: the game type in the match's terms, the player's scores and the entry
// in the referees. They must agree, or the end of a battle would not reach EndBattle.
constexpr const char* kTrial = "TRIAL";
// Names the handler of the reminder, and its presence in the session also means that a search is
// running.
constexpr const char* kSearch = "trial-opponent-found";

const TrialTerms& Terms(Call& call) {
    return call.content.trials;
}

TrialPhase Phase(Call& call) {
    return PhaseAt(call.content, call.switches, call.now);
}

wire::TrialInfo Info(Call& call) {
    const TrialPhase phase = Phase(call);
    wire::TrialInfo info{.status = phase.status,
                         .startTimeout = phase.untilStart.count(),
                         .finishTimeout = phase.untilFinish.count(),
                         .closeTimeout = phase.untilClose.count(),
                         .rule = call.Translate(Terms(call).rule)};
    for (const TrialSafe& safe : Terms(call).safes) info.safeTierPoints.push_back(safe.points);
    return info;
}

wire::UserTrialInfo Standing(Call& call) {
    const TrialRecord& record = TrialStanding(call);
    return {.numberLives = record.lives, .points = record.points, .isAwardReady = record.safeReady > 0};
}

// Tiers count from 1 in the order of the content's safes, so tier 1 is element 0. A tier outside
// the list, 0 included, makes at() throw.
const TrialSafe& SafeOfTier(Call& call, int tier) {
    return Terms(call).safes.at(std::size_t(tier - 1));
}

// A few different units of the player's, at random.
std::vector<std::string> OfferUnits(Call& call) {
    // Cards that the catalogue does not know as units are left out.
    std::vector<std::string> units;
    for (const auto& [name, card] : call.Me().cards) {
        if (call.content.catalogue.FindUnit(name)) units.push_back(name);
    }
    std::vector<std::string> offered;
    // Draws without putting back: the chosen name leaves the list, so no unit is offered twice. A
    // player with 2 units gets 2 even where the terms offer 3.
    while (!units.empty() && int(offered.size()) < Terms(call).offered) {
        const std::size_t at = call.dice.Below(units.size());
        offered.push_back(std::move(units[at]));
        units.erase(units.begin() + std::ptrdiff_t(at));
    }
    return offered;
}

// Join checks this, and OpponentFound checks it again, as the trial can close during the search.
void RequireRunning(Call& call) {
    if (Phase(call).status != wire::TrialStatus::RUNNING)
        throw Refusal(Code::TRIAL_IS_FINISHED, "The trial is not running.");
}

// Both refusals carry the same code, and only the text tells them apart. Passing the second check
// is what lets OpponentFound dereference the active team.
void RequireLives(Call& call) {
    if (TrialStanding(call).lives <= 0)
        throw Refusal(Code::USER_DECK_NOT_FULL_OR_LIVES_END, "No lives are left in this trial.");
    if (!ActiveTeam(call.Me()))
        throw Refusal(Code::USER_DECK_NOT_FULL_OR_LIVES_END, "The active deck is not complete.");
}

// Requests.

wire::TrialInfoResponse TrialInfo(Call& call, const wire::TrialInfoRequest&) {
    return {.trialInfo = Info(call), .userTrialInfo = Standing(call)};
}

// Only the player's own row: the local server has nobody else in its trials.
wire::TrialTopResponse Top(Call& call, const wire::TrialTopRequest& request) {
    const TrialPhase phase = Phase(call);
    // The part of the cycle that has passed is its length less the time until the next start. With
    // a cycle of 100 and 30 left, it began 70 ago.
    const auto cycleStart = call.now - (Terms(call).Cycle() - phase.untilStart);
    wire::TrialTopResponse answer{.startTrialTime = UnixMillis(cycleStart),
                                  .finishTrialTime = UnixMillis(cycleStart + Terms(call).running + Terms(call).closed)};
    const TrialRecord& record = TrialStanding(call);
    // A player without points is not in the table yet, and a request for no rows gets none.
    if (request.topSize > 0 && record.points > 0) {
        const Player& me = call.Me();
        wire::UserTopRec row{.place = 1,
                             .userId = me.id,
                             .userNick = me.nick,
                             .points = record.points,
                             .userAvatarId = me.avatars.worn,
                             .userAvatarFrameId = me.frames.worn};
        // The row is in place 1, so it shows the first entry of the place awards.
        if (!Terms(call).placeAwards.empty()) {
            row.goldAward = Terms(call).placeAwards.front().gold;
            row.silverAward = Terms(call).placeAwards.front().silver;
        }
        answer.topResc.push_back(std::move(row));
    }
    return answer;
}

wire::AwardTableInfoResponse AwardTable(Call& call, const wire::AwardTableInfoRequest&) {
    wire::AwardTableInfoResponse answer;
    for (const TrialPlaceAward& award : Terms(call).placeAwards)
        answer.topAwardInfos.push_back({award.firstPlace, award.lastPlace, award.gold, award.silver});
    return answer;
}

// The answer waits until an opponent is found, so that the search can still be called off.
void Join(Call& call, const wire::JoinGameTrialRequest&) {
    RequireRunning(call);
    RequireLives(call);
    // The reminder stands for a search and the table for a battle; either one rules out a second
    // join.
    if (call.session.reminders.contains(kSearch) || call.store.FindTable(call.session.player))
        throw Refusal(Code::ERROR_JOIN_TO_TRIAL, "A battle is running or being looked for.");
    // This alone starts the search. Nothing is sent here, and OpponentFound runs under the same
    // key.
    call.session.reminders[kSearch] = call.now + Terms(call).search;
}

void OpponentFound(Call& call) {
    // The trial may have closed or the deck changed since the join, so both checks run again. A
    // refusal is caught here and sent as the answer to the join, for which the client is still
    // waiting.
    try {
        RequireRunning(call);
        RequireLives(call);
    } catch (const Refusal& refusal) {
        return call.Send(Refused(refusal.Reworded(call.Translate(refusal.what())), wire::JoinGameTrialResponse{}));
    }
    const auto& opponents = Terms(call).opponents;
    // Opponents take turns by the number of trial battles played: with 3 opponents and 7 battles
    // played, index 1 comes next.
    const TrialOpponent& opponent = opponents[std::size_t(call.Me().scores[kTrial].played) % opponents.size()];
    // The client plays a trial's battle as it plays the arena's, and hears its end from the trial service.
    const Match match{.terms = {.gameType = kTrial,
                                .shownAs = "ARENA",
                                .location = opponent.location,
                                .opponentName = call.Translate(opponent.name)},
                      .human = *ActiveTeam(call.Me()),
                      .computer = opponent.team,
                      .humanMovesFirst = call.dice.Below(2) == 0};
    // The join is answered before StartBattle pushes the come-up.
    call.Send(wire::JoinGameTrialResponse{});
    StartBattle(call, match);
}

wire::CancelJoinGameTrialResponse Cancel(Call& call, const wire::CancelJoinGameTrialRequest&) {
    // Erasing both tests for the search and ends it, so no reminder is left that could still start
    // a battle.
    if (!call.session.reminders.erase(kSearch)) throw Refusal(Code::ERROR_JOIN_TO_TRIAL, "No search is running.");
    // The join is answered too, or the client would wait for it.
    call.Send(Refused(Refusal(Code::ERROR_JOIN_TO_TRIAL, call.Translate("The search was called off.")),
                      wire::JoinGameTrialResponse{}));
    return {};
}

wire::UserAwardPickupResponse Pickup(Call& call, const wire::UserAwardPickupRequest&) {
    TrialRecord& record = TrialStanding(call);
    if (record.safeReady <= 0) throw Refusal(Code::USER_AWARD_NOT_READY, "No safe is ready.");
    // Taking the tier and clearing it in one step makes a second pickup find no safe ready.
    const int tier = std::exchange(record.safeReady, 0);
    const TrialSafe& safe = SafeOfTier(call, tier);
    Player& me = call.Me();
    me.purse.gold += safe.gold;
    me.purse.silver += safe.silver;
    // Select needs the tier later, to know how much experience a pick is worth.
    record.safeOpened = tier;
    record.offered = OfferUnits(call);
    // A player without units has nothing to pick from, and still gets the gold and silver.
    record.picksLeft = record.offered.empty() ? 0 : safe.picks;
    return {.safeTier = tier, .goldAward = safe.gold, .silverAward = safe.silver, .cardNames = record.offered};
}

wire::SelectCardUpgradeResponse Select(Call& call, const wire::SelectCardUpgradeRequest& request) {
    TrialRecord& record = TrialStanding(call);
    if (record.offered.empty()) throw Refusal(Code::ACCESS_NOT_ALLOWED, "There is no upgrade to choose.");
    const int number = request.selectedCard;
    // The client counts the offered cards from 1, so number 1 is element 0.
    if (number < 1 || number > std::ssize(record.offered))
        throw Refusal(Code::ACCESS_NOT_ALLOWED, "That card was not offered.");
    // A copy, because the offer is replaced or cleared below while the name is still needed for
    // the answer.
    const std::string chosen = record.offered[std::size_t(number - 1)];
    const int experience = SafeOfTier(call, record.safeOpened).experience;
    Gains gains;
    GiveAward(call.Me(), call.content, BattleAward{.unitExperience = experience}, {chosen}, gains);
    // With 2 picks, the first leaves 1 and draws a fresh offer, and the second leaves 0 and clears
    // it. The empty offer is what refuses any further choice.
    if (--record.picksLeft > 0) {
        record.offered = OfferUnits(call);
    } else {
        record.offered.clear();
        record.safeOpened = 0;
    }
    return {.selectedCardName = chosen, .experiencePoints = experience, .nextCardNames = record.offered};
}

// Battles.

wire::GameTrialResult ResultFor(const Table& table) {
    if (table.battle.winner == table.terms.seat) return wire::GameTrialResult::WIN;
    return table.battle.winner == 0 ? wire::GameTrialResult::DRAW : wire::GameTrialResult::LOOSE;
}

void EndBattle(Call& call, const Table& table) {
    const wire::GameTrialResult result = ResultFor(table);
    TrialRecord& record = TrialStanding(call);
    // A loss is the one result that costs a life; a draw adds its points and leaves the lives
    // alone.
    switch (result) {
        case wire::GameTrialResult::WIN: record.points += Terms(call).winPoints; break;
        case wire::GameTrialResult::DRAW: record.points += Terms(call).drawPoints; break;
        case wire::GameTrialResult::LOOSE: record.lives = std::max(0, record.lives - 1); break;
    }
    const auto& safes = Terms(call).safes;
    // The number of safes reached serves as the tier, which holds while the safes stand in order
    // of rising points. With safes at 10, 20 and 30 and a score of 25, tier 2 is earned.
    const int earned = int(std::ranges::count_if(safes, [&](const TrialSafe& safe) { return safe.points <= record.points; }));
    call.SendResult(wire::GameTrialResultNotify{.result = result, .userTrialInfo = Standing(call)});
    // safesEarned keeps a safe from being given again after each later battle. If one win passes
    // two marks, going from 0 to 2, only the better safe, tier 2, becomes ready.
    if (earned > record.safesEarned) {
        record.safesEarned = earned;
        MakeTrialSafeReady(call, earned);
    }
}

}  // namespace

// Cycles are counted from the Unix epoch, so the same moment gives the same phase without anything
// being stored. Take a cycle of 10 with 5 running and 2 closed: at 26 the number is 2 and 6 have
// passed, so the trial is CLOSED, with 9 until it closes again, 1 until it finishes and 4 until
// the next start.
TrialPhase PhaseAt(const Content& content, const Switches& switches, Time now) {
    const TrialTerms& terms = content.trials;
    const std::int64_t cycle = terms.Cycle().count();
    const std::int64_t at = UnixMillis(now + switches.trialsAhead);
    TrialPhase phase{.number = at / cycle};
    const Duration into{at % cycle};
    const Duration closesAt = terms.running;
    const Duration finishesAt = terms.running + terms.closed;
    const Duration cycleLength = terms.Cycle();
    // A mark that is reached exactly now counts as passed and gives a whole cycle, not 0.
    const auto until = [&](Duration mark) { return into < mark ? mark - into : mark + cycleLength - into; };
    phase.status = into < closesAt     ? wire::TrialStatus::RUNNING
                   : into < finishesAt ? wire::TrialStatus::CLOSED
                                       : wire::TrialStatus::FINISHED;
    phase.untilClose = until(closesAt);
    phase.untilFinish = until(finishesAt);
    phase.untilStart = cycleLength - into;
    return phase;
}

TrialRecord& TrialStanding(Call& call) {
    TrialRecord& record = call.Me().trial;
    const std::int64_t number = Phase(call).number;
    // Any other number resets the record, an earlier one too if the clock is moved back. The safe
    // that is ready, the offer and the picks left are not touched, so a safe earned in one trial
    // can still be opened in the next.
    if (record.trial != number) {
        record.trial = number;
        record.lives = Terms(call).lives;
        record.points = 0;
        record.safesEarned = 0;
    }
    return record;
}

// The tier is held between 1 and the number of safes, so that SafeOfTier finds it at pickup: with
// 5 safes, 9 becomes 5 and 0 becomes 1.
void MakeTrialSafeReady(Call& call, int tier) {
    TrialRecord& record = TrialStanding(call);
    // A better safe takes the place of one that was not opened.
    record.safeReady = std::clamp(std::max(record.safeReady, tier), 1, int(Terms(call).safes.size()));
    call.Send(wire::UserAwardReadyNotify{});
}

void AddTrialService(Routes& routes) {
    routes.Serve<wire::GameTrialServiceMessage>("trial");
    routes.Add(TrialInfo);
    routes.Add(Top);
    routes.Add(AwardTable);
    // Join returns nothing, so the type of its answer has to be named.
    routes.Add<wire::JoinGameTrialResponse>(Join);
    routes.Add(Cancel);
    routes.Add(Pickup);
    routes.Add(Select);
    routes.reminders.emplace(kSearch, OpponentFound);
    routes.referees[kTrial] = EndBattle;
}

}  // namespace mg::server
