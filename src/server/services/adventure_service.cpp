// The road through the zones: its battles, their price in energy or gold, their awards, and the tutorial battle.
#include "server/services/adventure_service.hpp"

#include <algorithm>

#include "protocol/modes/adventure.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/player/awards.hpp"
#include "server/services/arena_service.hpp"
#include "server/services/quest_service.hpp"
#include "server/services/shop_service.hpp"
#include "server/player/teams.hpp"
#include "server/services/services.hpp"

namespace mg::server {
namespace {

namespace wire = protocol::adventure;
using wire::ResultCode;

// These two names are the game types written into a match's terms and the keys of the referees, so
// a finished battle finds its ending by the same string. The quests also get this one as their
// mode.
constexpr const char* kAdventure = "ADVENTURE";
constexpr const char* kTutorial = "TUTORIAL";
constexpr int kMostStars = 3;

// Refers to the content's own zone and battle without copying them. Battles are compared by
// address below, so a stop made from a copied battle would match nothing.
struct Stop {
    const AdventureZone& zone;
    const AdventureBattle& battle;
};

// Empty unless the battle has been passed.
std::optional<int> StarsAt(const Player& player, Stop stop) {
    // Having an entry is what makes a battle passed, not the number in it: a common battle is
    // passed with 0 stars. Callers that ask whether it is passed must test the optional, not its
    // value.
    const auto zone = player.adventure.stars.find(stop.zone.name);
    if (zone == player.adventure.stars.end() || !zone->second.contains(stop.battle.number)) return std::nullopt;
    return zone->second.at(stop.battle.number);
}

// The first battle that has not been passed, or the end of the road.
Stop Furthest(Call& call) {
    // The order of the zones and of their battles in the content is the order of the road. The
    // fallback below needs at least one zone, and a battle in the last one.
    const auto& zones = call.content.adventure.zones;
    for (const AdventureZone& zone : zones) {
        for (const AdventureBattle& battle : zone.battles) {
            if (!StarsAt(call.Me(), {zone, battle})) return {zone, battle};
        }
    }
    return {zones.back(), zones.back().battles.back()};
}

// Passed battles stay open, and one more is open beyond them. With battles 1 and 2 passed, 3 can
// be played and 4 can not.
bool IsAccessible(Call& call, Stop stop) {
    return StarsAt(call.Me(), stop) || &stop.battle == &Furthest(call).battle;
}

Stop RequireStop(Call& call, std::string_view zoneName, int number) {
    const AdventureBattle* battle = call.content.adventure.FindBattle(zoneName, number);
    if (!battle) throw Refusal(ResultCode::BATTLE_NOT_FOUND, "There is no such battle.");
    return {*call.content.adventure.FindZone(zoneName), *battle};
}

// Throws when the active deck is not complete, so callers ask for the team before they take any
// payment.
Team RequireTeam(Call& call) {
    if (auto team = ActiveTeam(call.Me())) return *std::move(team);
    throw Refusal(ResultCode::START_BATTLE_FAILED, "The active deck is not complete.");
}

// The caller names the refusal code, because a road battle and the tutorial are refused with
// different ones.
void RequireNoBattle(Call& call, ResultCode refusal) {
    if (call.store.FindTable(call.session.player)) throw Refusal(refusal, "A battle is running.");
}

wire::UserProgress Progress(Call& call) {
    const Stop stop = Furthest(call);
    return {.zoneName = stop.zone.name, .zoneLevel = stop.zone.level, .battleNumber = stop.battle.number};
}

// Refills.

int RefillsUsed(Call& call) {
    // The stored count holds until its period ends. After that it stays in the record but reads as
    // 0, so read it through this method and not from the field.
    const AdventureRecord& record = call.Me().adventure;
    return call.now < record.refillsResetAt ? record.refills : 0;
}

// Past the end of the table, its last price holds.
int RefillPriceNow(Call& call) {
    // Takes the first row whose count is not below the refills used, so the rows must rise by
    // refills. With rows of 2 refills for 10 gold and 5 for 20, a player who has used 2 pays 10,
    // and one who has used 3 pays 20. An empty table gives 0.
    int gold = 0;
    for (const RefillPrice& price : call.content.adventure.refillPrices) {
        gold = price.gold;
        if (price.refills >= RefillsUsed(call)) break;
    }
    return gold;
}

// The amount is 64 bits wide because an express order multiplies a price by a number of battles.
void PayGold(Call& call, std::int64_t gold) {
    if (!Spend(call.Me().purse.gold, gold)) throw Refusal(ResultCode::START_BATTLE_FAILED, "There is not enough gold.");
}

// A refill pays for one battle, and leaves the energy as it is.
void BuyRefill(Call& call) {
    // Paid before it is counted, since the price depends on the count. The other way round, the
    // player would be charged for the refill after this one.
    PayGold(call, RefillPriceNow(call));
    AdventureRecord& record = call.Me().adventure;
    // An old count from a period that has ended reads as 0 here, so the new period starts at 1.
    // That first refill sets the end of the period, and later ones do not push it back.
    record.refills = RefillsUsed(call) + 1;
    if (record.refills == 1) record.refillsResetAt = call.now + call.content.account.refillPeriod;
}

// All or nothing: with 5 points and a price of 6 it returns false and the 5 stay, so the caller
// can turn to a refill instead.
bool TakeEnergy(Call& call, const AdventureBattle& battle) {
    int& points = call.Me().energy.points;
    if (points < battle.energy) return false;
    points -= battle.energy;
    return true;
}

// Reads the record as it is now, so call it after any refill has been bought, or the client is
// shown the old price and count.
template <class Answer>
Answer WithRefillTerms(Call& call, Answer answer) {
    answer.refillEnergyCost = RefillPriceNow(call);
    answer.refillEnergyCount = RefillsUsed(call);
    answer.refillEnergyTimeout = TimeUntil(call.Me().adventure.refillsResetAt, call.now).count();
    return answer;
}

// Awards.

// The two enums have the same members.
wire::CardType OnWire(CardType type) {
    // The cast goes by number, so the members must also have the same values in both enums.
    return static_cast<wire::CardType>(type);
}

// Serves the results of the road, the tutorial and the express battles. Gold is filled in just for
// messages that have a field for it; the check is made at compile time.
template <class Message>
Message WithGains(const Gains& gains, Message message) {
    message.silverAward = gains.silver;
    message.accountExperience = gains.experience;
    if constexpr (requires { message.goldAward; }) message.goldAward = gains.gold;
    for (const GainedCard& card : gains.cards)
        message.cards.push_back(wire::BattleResultCard{card.name, card.amount, card.isNew, OnWire(card.type)});
    return message;
}

// The units rewarded are those on the player's side that came from a card. A first win brings the
// usual award and the first one, both gathered in the same gains so that the client gets one
// report.
Gains AwardWin(Call& call, const Table& table, const AdventureBattle& battle, bool isFirst) {
    std::vector<std::string> units;
    for (const rules::Unit& unit : table.battle.units) {
        if (unit.card && rules::SeatOf(unit.place) == table.terms.seat) units.push_back(unit.card->name);
    }
    Gains gains;
    GiveAward(call.Me(), call.content, Amplified(call, battle.win), units, gains);
    if (isFirst) GiveAward(call.Me(), call.content, Amplified(call, battle.firstWin), units, gains);
    return gains;
}

// A star less for each fallen unit.
int StarsEarned(const Table& table, const AdventureBattle& battle) {
    // A common battle earns no stars even when won. In the others a win is worth at least one:
    // with one unit fallen it is 3 - 1 = 2, and with three fallen 3 - 3 = 0 is raised to 1.
    if (battle.type == wire::BattleType::COMMON) return 0;
    const int fallen = kDeckUnits - int(table.battle.Living(table.terms.seat).size());
    return std::max(1, kMostStars - fallen);
}

// The referee of road battles. It stores the win first, then reports it, then moves the quests on.
void EndBattle(Call& call, const Table& table) {
    const TableTerms& terms = table.terms;
    const Stop stop = RequireStop(call, terms.zoneName, terms.battleNumber);
    const bool won = table.battle.winner == terms.seat;
    Gains gains;
    QuestEvents road{.mode = kAdventure};
    if (won) {
        // Must be read before the stars are written below, because that write creates the entry
        // and every win would then look like a repeated one.
        const std::optional<int> before = StarsAt(call.Me(), stop);
        gains = AwardWin(call, table, stop.battle, !before);
        // Creates the entries for the zone and the battle if they are missing, which is what marks
        // the battle as passed and opens the next.
        int& stars = call.Me().adventure.stars[terms.zoneName][terms.battleNumber];
        stars = std::max(stars, StarsEarned(table, stop.battle));
        // Quests count just the improvement: from 1 star to 3 gives 2, and a worse repeat gives 0,
        // because the best result is kept.
        road.stars = stars - before.value_or(0);
        // A zone counts once, when its last battle is won for the first time.
        road.zones = !before && &stop.battle == &stop.zone.battles.back() ? 1 : 0;
    }
    // A video may double it, until the next battle ends.
    call.Me().action.doublableSilver = gains.silver;
    // Built after the stars are stored, so the progress and the access in it already take this win
    // into account.
    call.SendResult(WithGains(gains, wire::BattleResultNotify{.zoneName = terms.zoneName,
                                                        .battleNumber = terms.battleNumber,
                                                        .isWin = won,
                                                        .stars = StarsAt(call.Me(), stop).value_or(0),
                                                        .isBattleAccessible = IsAccessible(call, stop),
                                                        .progress = Progress(call)}));
    if (won) GiveAdventureWinPoints(call);
    AdvanceQuests(call, road);
}

void EndTutorial(Call& call, const Table& table) {
    const bool won = table.battle.winner == table.terms.seat;
    Gains gains;
    if (won) {
        // The exchange sets the flag and hands back its old value, so the first-win award comes
        // once. A defeat leaves the flag alone, and no stars are written, so the tutorial does not
        // move the player along the road.
        const bool isFirst = !std::exchange(call.Me().adventure.passedTutorial, true);
        gains = AwardWin(call, table, call.content.adventure.tutorial, isFirst);
    }
    call.Me().action.doublableSilver = gains.silver;
    call.SendResult(WithGains(gains, wire::TutorialResultNotify{.isWin = won}));
}

// Requests.

wire::BattleInfo BattleRecord(Call& call, Stop stop) {
    const AdventureBattle& battle = stop.battle;
    const auto stars = StarsAt(call.Me(), stop);
    wire::BattleInfo record{.number = battle.number,
                            .battleType = battle.type,
                            .title = call.Translate(battle.title),
                            .energy = battle.energy,
                            .stars = stars.value_or(0),
                            .isPassed = stars.has_value(),
                            .isAccessible = IsAccessible(call, stop),
                            .pictureCardName = battle.leader,
                            .autoBattleCost = battle.expressGold};
    // Empty slots are left out, but their places still count. The hero has place 0 and the units
    // start at 1, so a deck with an empty second slot sends places 1 and 3.
    const auto add = [&](int place, const TeamCard& card, wire::CardType type) {
        if (!card.name.empty())
            record.battleCards.push_back(wire::BattleCard{place, card.name, card.level, false, type});
    };
    add(0, battle.enemy.hero, wire::CardType::HERO);
    for (int place = 0; const TeamCard& unit : battle.enemy.units) add(++place, unit, wire::CardType::UNIT);
    return record;
}

wire::AdventureInfoResponse Info(Call& call, const wire::AdventureInfoRequest&) {
    const AdventureMap& map = call.content.adventure;
    wire::AdventureInfoResponse answer{.progress = Progress(call), .autoBattleNumbers = map.expressCounts};
    for (const AdventureZone& zone : map.zones) {
        wire::ZoneInfo record{.name = zone.name, .level = zone.level, .title = call.Translate(zone.title)};
        for (const AdventureBattle& battle : zone.battles) record.battles.push_back(BattleRecord(call, {zone, battle}));
        answer.zones.push_back(std::move(record));
    }
    for (const RefillPrice& price : map.refillPrices)
        answer.refillEnergyCostTable.push_back(wire::RefillEnergyCostRec{price.refills, price.gold});
    return WithRefillTerms(call, std::move(answer));
}

void Start(Call& call, const wire::StartBattleRequest& request) {
    const Stop stop = RequireStop(call, request.zoneName, request.battleNumber);
    if (!IsAccessible(call, stop)) throw Refusal(ResultCode::START_BATTLE_FAILED, "The road does not lead there yet.");
    RequireNoBattle(call, ResultCode::START_BATTLE_FAILED);
    // The team is the last thing that can be refused before payment, so an incomplete deck costs
    // no energy or gold.
    Match match = AdventureMatch(stop.zone, stop.battle, RequireTeam(call));
    // The lessons go on in the first battle, and nobody should lose a turn while reading them.
    match.terms.timed = !call.Me().adventure.stars.empty();

    if (!TakeEnergy(call, stop.battle)) BuyRefill(call);
    // Sent once the battle is paid for, so that it carries the new refill terms, and before the
    // battle itself starts.
    call.Send(WithRefillTerms(call, wire::StartBattleResponse{}));
    StartBattle(call, match);
}

// Energy pays for the first battle at most. Each of the others takes a refill.
wire::StartAutoBattleResponse Express(Call& call, const wire::StartAutoBattleRequest& request) {
    const AdventureMap& map = call.content.adventure;
    const Stop stop = RequireStop(call, request.zoneName, request.battleNumber);
    const int count = request.battlesQuantity;
    if (!StarsAt(call.Me(), stop)) throw Refusal(ResultCode::START_BATTLE_FAILED, "That battle has not been passed.");
    // A single battle needs no entry in the table. Any other number must be listed there, which
    // also turns away 0 and negative numbers unless the content lists them.
    if (count != 1 && !std::ranges::count(map.expressCounts, count))
        throw Refusal(ResultCode::START_BATTLE_FAILED, "That number of battles is not offered.");
    std::vector<std::string> units;
    for (const TeamCard& unit : RequireTeam(call).units) units.push_back(unit.name);

    // Five battles take 4 refills when the energy covers one, and 5 when it does not.
    const int refills = count - (TakeEnergy(call, stop.battle) ? 1 : 0);
    const int allowed = map.refillPrices.empty() ? 0 : map.refillPrices.back().refills;
    // The last row of the price table also sets the most refills for express battles in a period.
    // With 6 allowed and 3 used, 4 more are refused. A single battle paid with energy passes even
    // when none are left.
    if (refills > 0 && RefillsUsed(call) + refills > allowed)
        throw Refusal(ResultCode::START_BATTLE_FAILED, "There are not enough refills left.");
    // Bought one by one, because each raises the count and so may raise the price of the next.
    for (int i = 0; i < refills; ++i) BuyRefill(call);
    // Widened before the multiplication, so that a large product does not overflow an int.
    PayGold(call, std::int64_t{count} * stop.battle.expressGold);

    // The answer has no field for gold, so none can be won this way.
    BattleAward award = Amplified(call, stop.battle.win);
    award.gold = 0;
    Gains gains;
    // Gives the usual award once for each battle, without the first-win one, since the battle was
    // passed before.
    for (int i = 0; i < count; ++i) GiveAward(call.Me(), call.content, award, units, gains);
    return WithRefillTerms(call, WithGains(gains, wire::StartAutoBattleResponse{}));
}

// With the starter deck whatever the player has made of it, because the lessons point at its cards.
void StartTutorial(Call& call, const wire::StartTutorialRequest&) {
    RequireNoBattle(call, ResultCode::START_TUTORIAL_FAILED);
    const AdventureMap& map = call.content.adventure;
    Match match = AdventureMatch(map.zones.front(), map.tutorial, call.content.catalogue.Starter().deck);
    // Replaces the road's game type, so that the tutorial's referee ends this battle and no stars
    // are stored.
    match.terms.gameType = kTutorial;
    match.terms.timed = false;
    match.tutorial = true;
    call.Send(wire::StartTutorialResponse{});
    StartBattle(call, match);
}

// An empty answer means that a video may be watched now. Otherwise the refusal carries the time
// left, for the check and for the refill alike.
template <class Answer>
Answer VideoTerms(Call& call) {
    const Duration wait = TimeUntil(call.Me().adventure.nextVideoAt, call.now);
    if (wait == Duration{}) return {};
    return Refused(
        Refusal(ResultCode::REFILL_ENERGY_BY_ADVERTISEMENT_UNAVAILABLE, call.Translate("The next video is not ready.")),
        Answer{.availableTimeout = wait.count()});
}

wire::CheckAvailabilityRefillEnergyByAdvResponse CheckVideo(Call& call,
                                                            const wire::CheckAvailabilityRefillEnergyByAdvRequest&) {
    return VideoTerms<wire::CheckAvailabilityRefillEnergyByAdvResponse>(call);
}

wire::RefillEnergyByAdvResponse RefillForVideo(Call& call, const wire::RefillEnergyByAdvRequest& request) {
    const Stop stop = RequireStop(call, request.zoneName, request.battleNumber);
    Player& player = call.Me();
    if (call.now < player.adventure.nextVideoAt) return VideoTerms<wire::RefillEnergyByAdvResponse>(call);
    const Duration interval = call.content.account.videoInterval;
    // A video is worth the energy price of the battle that the client names, added to what the
    // player has.
    player.energy.points += stop.battle.energy;
    player.adventure.nextVideoAt = call.now + interval;
    return {.availableTimeout = interval.count()};
}

}  // namespace

// The location is the zone's name with a fixed ending: a zone "Forest" is played at "Forest_1".
// The tutorial starts from this match too and then changes its terms.
Match AdventureMatch(const AdventureZone& zone, const AdventureBattle& battle, Team human) {
    return {.terms = {.gameType = kAdventure,
                      .zoneName = zone.name,
                      .battleNumber = battle.number,
                      .location = zone.name + "_1",
                      .opponentName = battle.title},
            .human = std::move(human),
            .computer = battle.enemy,
            .humanMovesFirst = !battle.enemyMovesFirst};
}

void AddAdventureService(Routes& routes) {
    routes.Serve<wire::GameAdventureServiceMessage>("adventure");
    routes.Add(Info);
    // Start and StartTutorial return nothing and send their answers themselves, so the type of the
    // answer has to be named here.
    routes.Add<wire::StartBattleResponse>(Start);
    routes.Add(Express);
    routes.Add<wire::StartTutorialResponse>(StartTutorial);
    routes.Add(CheckVideo);
    routes.Add(RefillForVideo);
    routes.referees[kAdventure] = EndBattle;
    routes.referees[kTutorial] = EndTutorial;
}

}  // namespace mg::server
