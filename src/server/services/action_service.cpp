// Bonuses that come round by the clock: gold every day, a week of login awards, a welcome back for a player who was
// away, money for a watched video and the doubling of a battle's silver. The offers are in action_service_offers.cpp.
#include "server/services/action_service.hpp"

#include <algorithm>

#include "protocol/account/action.hpp"
#include "protocol/cards/shop.hpp"
#include "server/catalogue/data_node.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/player/awards.hpp"
#include "server/services/services.hpp"
#include "server/services/shop_service.hpp"

namespace mg::server {
namespace {

using namespace protocol::action;
using namespace action_texts;
using std::chrono::days;

const ActionTerms& Terms(Call& call) {
    return call.content.actions;
}

// Days by the server's clock.
days DayOf(Time time) {
    // Rounding down to whole days makes times comparable by date and not by distance: 23:50 and
    // 00:10 are twenty minutes apart but fall on different days.
    return std::chrono::floor<days>(time).time_since_epoch();
}

Time NextDay(Time now) {
    // The midnight after the given time. At exactly midnight that is a full day away.
    return Time(DayOf(now) + days(1));
}

// Everyday bonus.

EverydayBonusInfo EverydayInfo(Call& call) {
    return {.bonusValue = Terms(call).everydayGold,
            .readyTimeout = MillisUntil(call.Me().action.everydayBonusAt, call.now)};
}

EverydayBonusInfoResponse EverydayBonus(Call& call, const EverydayBonusInfoRequest&) {
    if (IsWithheld(call, Offer::EverydayBonus)) Refuse(ResultCode::EVERYDAY_BONUS_UNAVAILABLE, kNoEverydayBonus);
    return {.bonusInfo = EverydayInfo(call)};
}

EverydayBonusTakeResponse TakeEverydayBonus(Call& call, const EverydayBonusTakeRequest&) {
    if (IsWithheld(call, Offer::EverydayBonus)) Refuse(ResultCode::EVERYDAY_BONUS_UNAVAILABLE, kNoEverydayBonus);
    Player& player = call.Me();
    if (call.now < player.action.everydayBonusAt)
        Refuse(ResultCode::EVERYDAY_BONUS_NOT_READY, kEverydayBonusNotReady);
    player.purse.gold += Terms(call).everydayGold;
    // The wait runs from the moment of taking, not from midnight or from when the bonus fell due,
    // so a bonus taken three hours late moves the next one three hours as well.
    player.action.everydayBonusAt = call.now + Terms(call).everydayInterval;
    // Built after the new time is set, so it tells the wait for the next bonus.
    return {.nextBonusInfo = EverydayInfo(call)};
}

// Login awards: one a day, seven to a week. A new week begins on the day after its seventh award.

void TurnWeek(Call& call) {
    ActionRecord& record = call.Me().action;
    // The week turns when all its awards are taken and the last was taken on an earlier day. If
    // the seventh is taken on Monday, Monday still shows seven picked up and Tuesday starts the
    // next week at zero. A missed day resets nothing; the next award just waits.
    if (record.loginDaysTaken < int(Terms(call).loginDays.size()) || DayOf(record.loginAwardTakenAt) >= DayOf(call.now))
        return;
    record.loginDaysTaken = 0;
    ++record.loginWeek;
}

bool TakenToday(Call& call) {
    const ActionRecord& record = call.Me().action;
    // With no award taken in this week the answer is no, whatever time is stored.
    return record.loginDaysTaken > 0 && DayOf(record.loginAwardTakenAt) == DayOf(call.now);
}

void RequireLoginAwards(Call& call) {
    if (IsWithheld(call, Offer::DailyBonus)) Refuse(ResultCode::LOGIN_AWARD_UNAVAILABLE, kNoLoginAwards);
    // Both handlers come through here before they read the record, so even a mere look at the
    // awards may start the new week. Without this the list would still show the finished one.
    TurnWeek(call);
}

UserLoginAwardsResponse LoginAwards(Call& call, const UserLoginAwardsRequest&) {
    RequireLoginAwards(call);
    const ActionRecord& record = call.Me().action;
    UserLoginAwardsResponse answer{.nextAwardTimeout = MillisUntil(NextDay(call.now), call.now),
                                   .weekNumber = record.loginWeek};
    for (int index = 0; const LoginDay& day : Terms(call).loginDays) {
        // With two awards taken, the first two are picked up and the third is available, unless
        // the second was taken today; then the third is unavailable like the ones after it.
        UserLoginAwardStatus status = UserLoginAwardStatus::UNAVAILABLE;
        if (index < record.loginDaysTaken) status = UserLoginAwardStatus::PICKEDUP;
        if (index == record.loginDaysTaken && !TakenToday(call)) status = UserLoginAwardStatus::AVAILABLE;
        // The index moves on here, after the status was worked out from it, which makes the sent
        // numbers start at 1.
        answer.awards.push_back({.number = ++index,
                                 .type = day.type,
                                 .isAdvanced = day.advanced,
                                 .awardName = day.name,
                                 .awardValue = day.value,
                                 .status = status});
    }
    return answer;
}

// The units that the award's experience went to.
std::vector<std::string> TrainDeck(Player& player, int points) {
    std::vector<std::string> units = DeckUnits(player);
    // Units that can't gain experience are dropped first, so the returned names are those that
    // were trained. Looking up each card is sound because DeckUnits lists owned cards only.
    std::erase_if(units, [&](const std::string& unit) { return !CanGainExperience(player.cards.at(unit)); });
    // The points are not shared out: an award of 100 gives 100 to each unit in the list.
    for (const std::string& unit : units) GiveUnitExperience(player, unit, points);
    return units;
}

OwnedCard& Own(Player& player, const CardEntry& card) {
    // The card is given first, because at() throws for a card that the player doesn't have.
    GiveCard(player, {card.type, card.name});
    return player.cards.at(card.name);
}

UserLoginAwardResult Give(Call& call, const LoginDay& day) {
    Player& player = call.Me();
    const Catalogue& catalogue = call.content.catalogue;
    UserLoginAwardResult result;
    switch (day.type) {
        // The assignment on the right runs first, so the answer and the purse get the same amount.
        // The cases below use the same form.
        case UserLoginAwardType::GOLD: player.purse.gold += result.gold = day.value; break;
        case UserLoginAwardType::SILVER: player.purse.silver += result.silver = day.value; break;
        case UserLoginAwardType::GEM: player.purse.gems += result.gem = day.value; break;
        case UserLoginAwardType::SAFE:
            result.safeName = day.name;
            player.purse.silver += result.silver = day.silver;
            player.purse.gold += result.gold = day.gold;
            // A safe holds money and experience: silver and gold come from fields of their own,
            // and the day's value is then handed to the deck as in the next case.
            [[fallthrough]];
        case UserLoginAwardType::UNIT_EXP:
            result.cardNames = TrainDeck(player, day.value);
            // If no unit could be trained, the answer says 0 and not an amount that nobody
            // received.
            result.cardExperience = result.cardNames.empty() ? 0 : day.value;
            break;
        case UserLoginAwardType::NEW_UNIT:
            // This also gives the card itself, so a player who has the unit already gains the
            // points on it.
            GiveUnitExperience(player, day.name, day.value);
            result.newCardName = day.name;
            result.newCardExp = day.value;
            break;
        case UserLoginAwardType::UNIT_SKIN:
        case UserLoginAwardType::HERO_SKIN: {
            // The day's name must be in the catalogue, as the result of Find is used unchecked. A
            // skin that the player has already is not added twice.
            Own(player, *catalogue.Find(day.name)).skins.insert(day.value);
            (day.type == UserLoginAwardType::UNIT_SKIN ? result.skinUnitName : result.skinHeroName) = day.name;
            result.skinNumber = day.value;
            break;
        }
        case UserLoginAwardType::SPELL_SKIN:
            // A spell's skin is recorded as number 1; the day's value plays no part.
            Own(player, *catalogue.Find(day.name)).skins.insert(1);
            result.skinSpellName = day.name;
            break;
        case UserLoginAwardType::CARD_BACK: player.cardBacks.owned.insert(result.cardBackId = day.value); break;
        case UserLoginAwardType::AVATAR: player.avatars.owned.insert(result.avatarId = day.value); break;
        case UserLoginAwardType::AVATAR_FRAME: player.frames.owned.insert(result.avatarFrameId = day.value); break;
    }
    return result;
}

UserLoginAwardPickupResponse PickUpLoginAward(Call& call, const UserLoginAwardPickupRequest&) {
    RequireLoginAwards(call);
    ActionRecord& record = call.Me().action;
    const auto& week = Terms(call).loginDays;
    // The first test also guards the index below. Since the week has just been turned if it was
    // due, a full count here means that the last award was taken today.
    if (record.loginDaysTaken >= int(week.size()) || TakenToday(call))
        Refuse(ResultCode::LOGIN_AWARD_UNAVAILABLE, kLoginAwardTaken);
    // The count of taken awards is the index of the next: with two taken this gives week[2], the
    // third, and the answer then reports number 3.
    UserLoginAwardResult award = Give(call, week[record.loginDaysTaken]);
    ++record.loginDaysTaken;
    record.loginAwardTakenAt = call.now;
    return {.award = std::move(award),
            .awardPickedUpNumber = record.loginDaysTaken,
            .nextAwardTimeout = MillisUntil(NextDay(call.now), call.now)};
}

// A welcome back: an amplification for whoever was away long enough, and a unit for a beginner among them, earned by
// winning one more battle.

void GreetReturning(Call& call, Time previousLogin) {
    // An empty time stands for no earlier login, so a first login isn't greeted as a return.
    if (previousLogin == Time{} || call.now - previousLogin < Terms(call).awayForReturn) return;
    Player& player = call.Me();
    player.action.returnBonusUntil = call.now + Terms(call).returnOfferStands;
    if (call.content.account.LevelAt(player.experience) <= Terms(call).beginnerHighestLevel) {
        player.action.beginnerPromised = true;
        // Remembers how many battles were passed at this moment, as the mark that IsPromiseKept
        // measures against.
        player.action.beginnerPromisePassed = PassedBattles(player);
    }
}

void RequireReturnBonus(Call& call) {
    // An empty time lies in the past, so this one test refuses players who were never greeted,
    // whose offer has run out or who have taken it.
    if (IsWithheld(call, Offer::ReturningBonus) || call.now >= call.Me().action.returnBonusUntil)
        Refuse(ResultCode::RETURN_BONUS_UNAVAILABLE, kNoReturnBonus);
}

ReturnUserBonusInfoResponse ReturnBonus(Call& call, const ReturnUserBonusInfoRequest&) {
    RequireReturnBonus(call);
    // Cut down to whole hours: 90 minutes would be told as 1.
    const auto lasts = std::chrono::duration_cast<std::chrono::hours>(Terms(call).returnAmplificationLasts);
    return {.ampType = std::string(protocol::NameOf(Terms(call).returnAmplification)),
            .ampDuration = int(lasts.count()),
            .lifeTime = MillisUntil(call.Me().action.returnBonusUntil, call.now)};
}

ReturnUserBonusTakeResponse TakeReturnBonus(Call& call, const ReturnUserBonusTakeRequest&) {
    RequireReturnBonus(call);
    // Clearing the time is what makes the offer good for a single use.
    call.Me().action.returnBonusUntil = {};
    StartAmplification(call, Terms(call).returnAmplification, Terms(call).returnAmplificationLasts);
    return {};
}

bool IsPromiseKept(const Player& player) {
    // The count must have grown: with 12 battles passed at the promise, 13 keep it. Winning a
    // battle that is already counted doesn't help.
    return player.action.beginnerPromised && PassedBattles(player) > player.action.beginnerPromisePassed;
}

void RequirePromise(Call& call) {
    if (IsWithheld(call, Offer::ReturningBeginner) || !call.Me().action.beginnerPromised)
        Refuse(ResultCode::RETURN_BONUS_UNAVAILABLE, kNoPromisedUnit);
}

ReturnNoviceUserActionInfoResponse Promise(Call& call, const ReturnNoviceUserActionInfoRequest&) {
    RequirePromise(call);
    return {.isAwardReady = IsPromiseKept(call.Me())};
}

ReturnNoviceUserAwardTakeResponse TakePromisedUnit(Call& call, const ReturnNoviceUserAwardTakeRequest&) {
    RequirePromise(call);
    Player& player = call.Me();
    if (!IsPromiseKept(player)) Refuse(ResultCode::RETURN_BONUS_UNAVAILABLE, kWinFirst);
    // Withdrawn before the unit is given, so a second request is refused by RequirePromise.
    player.action.beginnerPromised = false;
    const ActionTerms& terms = Terms(call);
    OwnedCard& card = Own(player, *call.content.catalogue.FindUnit(terms.beginnerUnit));
    // The higher value wins, so a card that the player has trained further is never lowered: level
    // 5 stays 5 if the award is level 3. The answer tells the card's final level and points.
    card.level = std::max(card.level, terms.beginnerUnitLevel);
    card.points = std::max(card.points, terms.beginnerUnitPoints);
    return {.unitName = terms.beginnerUnit, .unitLevel = card.level, .unitPoints = card.points};
}

// The promise is kept by the battle that the player wins next.
void AnnouncePromiseKept(Call& call, const Player& before) {
    // Compares the player before and after the request and sends on the change alone, so later
    // requests don't repeat the notice.
    if (!IsWithheld(call, Offer::ReturningBeginner) && !IsPromiseKept(before) && IsPromiseKept(call.Me()))
        call.Send(ReturnNoviceUserActionAwardReadyNotification{});
}

// Money for watched videos.

const VideoMoney& RequireVideoMoney(Call& call, std::string_view money) {
    if (const VideoMoney* terms = Terms(call).VideoMoneyIn(money)) return *terms;
    // Refuse must not come back, since there would be no terms to return.
    Refuse(ResultCode::ADS_VIEWING_REWARD_ACTION_UNAVAILABLE, kNoVideoMoney);
}

AdsViewingAwardInfoResponse VideoMoneyTerms(Call& call, const AdsViewingAwardInfoRequest& request) {
    const VideoMoney& terms = RequireVideoMoney(call, request.moneyName);
    // Looks up without adding an entry. A money never collected has no entry and counts as due
    // since the empty time.
    const auto next = call.Me().action.nextMoneyVideoAt.find(terms.money);
    const Time due = next == call.Me().action.nextMoneyVideoAt.end() ? Time{} : next->second;
    return {.award = terms.award, .moneyName = terms.money, .viewTimout = MillisUntil(due, call.now)};
}

CollectAdsViewingAwardResponse CollectVideoMoney(Call& call, const CollectAdsViewingAwardRequest& request) {
    const VideoMoney& terms = RequireVideoMoney(call, request.moneyName);
    Player& player = call.Me();
    // Adds an empty time for a money collected for the first time, which is already past, so the
    // first video pays at once. Being a reference, it also stores the new time further down.
    Time& due = player.action.nextMoneyVideoAt[terms.money];
    if (call.now < due) {
        // The refusal is returned as an answer, so that the client also learns the next award and
        // how long to wait.
        auto answer = Refused(Refusal(ResultCode::ADS_VIEWING_REWARD_ACTION_UNAVAILABLE, call.Translate(kVideoNotReady)),
                              CollectAdsViewingAwardResponse{.moneyName = terms.money});
        answer.nextAward = terms.award;
        answer.nextViewTimeout = MillisUntil(due, call.now);
        return answer;
    }
    (terms.money == "gold" ? player.purse.gold : player.purse.silver) += terms.award;
    due = call.now + terms.between;
    return {.award = terms.award,
            .moneyName = terms.money,
            .nextAward = terms.award,
            .nextViewTimeout = MillisUntil(due, call.now)};
}

// The silver of the last battle, doubled once for a watched video.

void RequireSilverToDouble(Call& call) {
    // Zero means that there was nothing to double or that it has been doubled already.
    if (call.Me().action.doublableSilver <= 0)
        Refuse(ResultCode::ADS_VIEWING_REWARD_ACTION_UNAVAILABLE, kNothingToDouble);
}

DoubleBattleAwardsPresentResponse CanDouble(Call& call, const DoubleBattleAwardsPresentRequest&) {
    RequireSilverToDouble(call);
    // An empty answer is a yes; a no is the refusal above.
    return {};
}

DoubleBattleAwardsTakeResponse Double(Call& call, const DoubleBattleAwardsTakeRequest&) {
    RequireSilverToDouble(call);
    Player& player = call.Me();
    // Reads the amount and empties it in one step: 120 is paid out, 0 stays behind, and a second
    // request is refused.
    const int silver = std::exchange(player.action.doublableSilver, 0);
    player.purse.silver += silver;
    return {.awardValue = silver};
}

}  // namespace

bool IsWithheld(const Call& call, Offer offer) {
    return call.switches.actions.off.contains(offer);
}

std::vector<std::string> DeckUnits(const Player& player) {
    std::vector<std::string> units;
    // Without an active deck the list is empty, and callers then have no units to train.
    if (const auto deck = player.decks.find(player.activeDeck); deck != player.decks.end()) {
        for (const std::string& unit : deck->second.units) {
            // Empty slots and cards that the player doesn't own are skipped; the rest keep the
            // deck's order.
            if (!unit.empty() && player.cards.contains(unit)) units.push_back(unit);
        }
    }
    return units;
}

int PassedBattles(const Player& player) {
    int passed = 0;
    // Adds up the entries in every zone: zones with 3 and 5 entries make 8. The number of stars in
    // an entry isn't looked at.
    for (const auto& [zone, battles] : player.adventure.stars) passed += int(battles.size());
    return passed;
}

void GiveUnitExperience(Player& player, const std::string& unit, int points) {
    // Makes sure that the card is there before at() reads it.
    GiveCard(player, {CardType::UNIT, unit});
    int& total = player.cards.at(unit).points;
    // The total stops at kLargest, so further points are lost and not refused.
    total = std::min(total + points, DataNode::kLargest);
}

void AddActionService(Routes& routes) {
    routes.Serve<ActionMessage>("action");
    routes.Add(EverydayBonus);
    routes.Add(TakeEverydayBonus);
    routes.Add(LoginAwards);
    routes.Add(PickUpLoginAward);
    routes.Add(ReturnBonus);
    routes.Add(TakeReturnBonus);
    routes.Add(Promise);
    routes.Add(TakePromisedUnit);
    routes.Add(VideoMoneyTerms);
    routes.Add(CollectVideoMoney);
    routes.Add(CanDouble);
    routes.Add(Double);
    // Runs with the time of the previous login, which GreetReturning needs to tell how long the
    // player was away.
    routes.doormen.push_back(GreetReturning);
    // Is given the player as it was before the request, to compare with the present one.
    routes.announcers.push_back(AnnouncePromiseKept);
    AddActionOffers(routes);
}

}  // namespace mg::server
