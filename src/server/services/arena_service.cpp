// The arena's seasons and battle pass: the rank, the arena's state, the pass's awards and its next level, and what a
// finished season leaves for the player.
#include "server/services/arena_service.hpp"

#include <algorithm>
#include <charconv>

#include "protocol/cards/shop.hpp"
#include "protocol/modes/arena.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/player/awards.hpp"
#include "server/services/services.hpp"
#include "server/services/shop_service.hpp"

namespace mg::server {
namespace {

namespace wire = protocol::arena;
namespace texts = arena_texts;
using Code = wire::OperationResult::ResultCode;
using wire::BattlePassAwardType;

// Handlers reach the caller's record through ArenaOf, which fills in an unset league and season
// and, once the clock has passed into a later season, has EndSeason store the old results and
// reset the rest. PickUp and PickUpLastSeason first mark or empty what is owed, then pass each
// award to Give, which changes the player and describes the same change for the client. The shared
// state is ArenaRecord: battles and BuyLevel raise its passLevel, DeliverPass opens its paid
// track, and the pickups depend on both.
constexpr int kGoldSkin = 1;  // a spell's only skin

const ArenaTerms& Terms(Call& call) {
    return call.content.arena;
}

// Reads a leading decimal number, so "12" and "12x" both give 12. Text without one, or a number
// too large for int, leaves the initial 0 in place; there is no error to catch.
int Number(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// "card;skin"
std::pair<std::string, int> SkinOf(std::string_view value) {
    // "Knight;3" gives {"Knight", 3}. Without a semicolon npos + 1 wraps round to 0, so the whole
    // text becomes the name and is also read as the number.
    const auto split = value.find(';');
    return {std::string(value.substr(0, split)), Number(value.substr(split + 1))};
}

// Season ends.

void EndSeason(Call& call, ArenaRecord& record, int season) {
    // The order matters here: the results, the place and the awards left over are all worked out
    // from the old season's fields, which the second half of the function overwrites.
    const ArenaTerms& terms = Terms(call);
    record.previousLeague = record.bestLeague;
    // A loss in league 0 lowers only the rating, so whoever reached it this season is still there
    // and the current rating belongs to it. Players of other leagues have no rating to keep.
    record.previousRating = record.bestLeague == 0 ? record.rating : 0;
    // Only a player who fought in the season just over is in its table.
    record.previousPlace =
        record.played && record.season == season - 1 ? PlaceIn(terms, record.season, StandingOf(terms, record)) : 0;
    // Place 0 stands for a player who was not in the table. The amounts are stored rather than
    // looked up at pickup, so a later change of the terms does not alter what was earned.
    std::tie(record.previousGold, record.previousSilver) = TopAwardOf(terms, record.previousPlace);
    record.topAwardTaken = false;
    // Awards still waiting from an even earlier season are dropped here; one finished season at
    // most is kept.
    record.previousPassAwards.clear();
    // Level 0 has awards too, so the loop starts there. With passLevel 2, free awards 0 and 1
    // taken and paid award 0 taken on an open paid track, the list becomes (1, paid), (2, free),
    // (2, paid).
    for (int level = 0; level <= std::min(record.passLevel, terms.MaxPassLevel()); ++level) {
        if (!record.freeTaken.contains(level)) record.previousPassAwards.emplace_back(level, false);
        if (record.paidUnblocked && !record.paidTaken.contains(level)) record.previousPassAwards.emplace_back(level, true);
    }
    record.newSeasonUnconfirmed = true;

    record.season = season;
    // League 0 is the top, so adding moves the player down, and the lowest league stops the fall.
    // With 10 as the lowest and a drop of 2, league 3 becomes 5 and league 9 becomes 10.
    record.league = std::min(terms.LowestLeague(), record.league + terms.leaguesDownAtNewSeason);
    record.stars = 0;
    // The rating survives only for a player who is still in the top league after the drop.
    if (record.league > 0) record.rating = 0;
    // EndBattle pays for a league only when it beats bestLeague, so starting again from the new
    // league lets the climb pay once more this season.
    record.bestLeague = record.league;
    record.played = false;
    record.passLevel = 0;
    record.passPoints = 0;
    record.passWinPoints = 0;
    record.paidUnblocked = false;
    record.freeTaken.clear();
    record.paidTaken.clear();
}

// Awards of the pass.

// A skin of a card that the player lacks brings the card along.
void GiveSkin(Call& call, const std::string& card, int skin, wire::UserBattlePassAward& award) {
    // An existing card is left as it is by try_emplace, and only a card added by this call is
    // marked new. The skin is added in both cases.
    const auto [owned, isNew] = call.Me().cards.try_emplace(card, OwnedCard{.isNew = true});
    owned->second.skins.insert(skin);
    if (!isNew) return;
    const CardType type = call.content.catalogue.Find(card)->type;
    if (type == CardType::HERO) return;  // the award has no place for a new hero; the skin's view shows it
    award.newCardName = card;
    award.newCardType = type == CardType::UNIT ? 1 : 2;
    award.newCardExp = type == CardType::UNIT ? 0 : 1;
}

// Adds the same points to each listed unit that the player owns and that can still grow; the
// others are skipped silently. The award names just the units that grew, and its cardExperience is
// the amount per unit, not the sum. The cap of 1,000,000,000 on stored points keeps repeated
// awards from overflowing an int.
void GiveExperience(Player& player, const std::vector<std::string>& units, int points,
                    wire::UserBattlePassAward& award) {
    for (const std::string& unit : units) {
        const auto owned = player.cards.find(unit);
        if (owned == player.cards.end() || !CanGainExperience(owned->second)) continue;
        owned->second.points = std::min(owned->second.points + points, 1'000'000'000);
        award.cardNames.push_back(unit);
    }
    award.cardExperience = award.cardNames.empty() ? 0 : points;
}

// A card that the player lacks, or any card of the kind once the player has them all.
template <class Entry>
std::string DrawCard(Call& call, const std::vector<Entry>& entries) {
    // Cards already owned are left out of the draw, so a random card award brings something new
    // for as long as the collection has a gap in this kind.
    std::vector<std::string> missing;
    for (const Entry& entry : entries)
        if (!call.Me().cards.contains(entry.name)) missing.push_back(entry.name);
    if (!missing.empty()) return call.dice.Pick(missing);
    return call.dice.Pick(entries).name;
}

// Adds the card, or handles one that the player has already. A name that is not a unit in the
// catalogue is treated as a spell, so heroes must not come this way. For a new card newCardExp is
// 0 for a unit and 1 for a spell.
void GiveCard(Call& call, const std::string& name, wire::UserBattlePassAward& award) {
    Player& player = call.Me();
    const bool isUnit = call.content.catalogue.FindUnit(name) != nullptr;
    award.newCardType = isUnit ? 1 : 2;
    award.newCardName = name;
    const auto [owned, isNew] = player.cards.try_emplace(name, OwnedCard{.isNew = true});
    if (isNew) {
        award.newCardExp = isUnit ? 0 : 1;
    } else if (isUnit) {
        // A unit that the player has already grows instead.
        award.newCardExp = Terms(call).pointsPerLevel;
        // The same cap as in GiveExperience. This path does not ask CanGainExperience first, so
        // the points are added whatever the unit's state.
        owned->second.points = std::min(owned->second.points + award.newCardExp, 1'000'000'000);
    } else {
        // A spell that is owned already gains nothing; the award only reports its present level.
        award.newCardExp = owned->second.level;
    }
}

// A safe of the pass opens at once: its silver, its gems and experience for some of the player's units.
void OpenSafe(Call& call, protocol::shop::SafeType type, wire::UserBattlePassAward& award) {
    // The safe must exist in the store, since the result is dereferenced without a check.
    const SafeTerms& safe = *call.content.store.FindSafe(type);
    Player& player = call.Me();
    award.safeName = protocol::NameOf(type);
    award.silver += safe.silver;
    award.gems += safe.gems;
    player.purse.silver += safe.silver;
    player.purse.gems += safe.gems;
    std::vector<std::string> owned;
    for (const UnitEntry& unit : call.content.catalogue.Units())
        if (player.cards.contains(unit.name)) owned.push_back(unit.name);
    // Shuffling before the cut makes the choice random. With 3 owned units and a safe for 5, all 3
    // are kept; with 8, the first 5 of the shuffled list.
    call.dice.Shuffle(owned);
    owned.resize(std::min<std::size_t>(owned.size(), safe.units));
    // Units that cannot gain experience are skipped only now, after the cut, and no others are
    // drawn in their place.
    GiveExperience(player, owned, safe.unitExperience, award);
}

// Applies one award to the player and returns its description for the client. It does not check
// whether the award is due or was given before, so callers must settle that first; a second call
// gives the award a second time.
wire::UserBattlePassAward Give(Call& call, const PassAward& given) {
    Player& player = call.Me();
    wire::UserBattlePassAward award;
    const std::string& value = given.value;
    switch (given.type) {
        // The inner assignment runs first, so the award shows exactly the amount that is added to
        // the purse. The cases below that assign inside an expression work the same way.
        case BattlePassAwardType::GOLD: player.purse.gold += award.gold = Number(value); break;
        case BattlePassAwardType::SILVER: player.purse.silver += award.silver = Number(value); break;
        case BattlePassAwardType::GEM: player.purse.gems += award.gems = Number(value); break;
        case BattlePassAwardType::SAFE:
            OpenSafe(call, *protocol::ParseEnum<protocol::shop::SafeType>(value), award);
            break;
        case BattlePassAwardType::NEW_UNIT:
            // An award without a card name means a random card, drawn by DrawCard; a named card is
            // given as it is.
            GiveCard(call, value.empty() ? DrawCard(call, call.content.catalogue.Units()) : value, award);
            break;
        case BattlePassAwardType::NEW_SPELL:
            GiveCard(call, value.empty() ? DrawCard(call, call.content.catalogue.Spells()) : value, award);
            break;
        case BattlePassAwardType::UNIT_SKIN: {
            const auto [card, skin] = SkinOf(value);
            GiveSkin(call, card, skin, award);
            award.skinUnitName = card;
            award.skinNumber = skin;
            break;
        }
        case BattlePassAwardType::HERO_SKIN: {
            const auto [card, skin] = SkinOf(value);
            GiveSkin(call, card, skin, award);
            award.skinHeroName = card;
            award.skinNumber = skin;
            break;
        }
        case BattlePassAwardType::SPELL_SKIN:
            GiveSkin(call, value, kGoldSkin, award);
            award.skinSpellName = value;
            break;
        case BattlePassAwardType::CARD_BACK: player.cardBacks.owned.insert(award.cardBackId = Number(value)); break;
        case BattlePassAwardType::AVATAR: player.avatars.owned.insert(award.avatarId = Number(value)); break;
        case BattlePassAwardType::AVATAR_FRAME:
            player.frames.owned.insert(award.avatarFrameId = Number(value));
            break;
        case BattlePassAwardType::UNIT_EXP: {
            std::vector<std::string> units;
            // Only the units of the active deck grow, and its empty places are skipped. Without an
            // active deck the list stays empty, and GiveExperience then reports 0.
            if (const auto deck = player.decks.find(player.activeDeck); deck != player.decks.end())
                for (const std::string& unit : deck->second.units)
                    if (!unit.empty()) units.push_back(unit);
            GiveExperience(player, units, Number(value), award);
            break;
        }
    }
    return award;
}

// The level is used as the index into the pass, so the rows must lie in level order from 0. An
// index outside the pass throws, which is why callers check or clamp the level first.
const PassAward& AwardAt(const ArenaTerms& terms, int level, bool paid) {
    const PassLevel& row = terms.pass.at(level);
    return paid ? row.paid : row.free;
}

// The arena's state.

wire::UserBattlePassAwardInfo AwardInfo(const PassAward& award, bool taken) {
    return {.awardType = award.type, .awardValue = award.value, .isAwardPickedUp = taken};
}

wire::SeasonInfo SeasonInfoOf(Call& call, const ArenaRecord& record) {
    const ArenaTerms& terms = Terms(call);
    // The start is worked out from the record's season, so the record must have been through
    // ArenaOf; otherwise the start and the time left would describe a season that is over.
    const Time start = SeasonStart(terms, record.season);
    wire::SeasonInfo info{.seasonNumber = record.season,
                          .seasonStartTime = UnixMillis(start),
                          .seasonFinishTimeout = TimeUntil(start + terms.seasonLength, call.now).count(),
                          .description = terms.description.In(call.Me().locale),
                          .bannerId = terms.bannerId,
                          .seasonUnitSkinName = terms.seasonUnitSkin,
                          .unblockBattlePassAwardContentName = terms.passContent,
                          .nextLevelGoldCost = terms.nextLevelGold,
                          .isNewSeasonStarted = record.newSeasonUnconfirmed,
                          .prevSeasonMaxLeague = record.previousLeague,
                          .prevSeasonMaxRating = record.previousRating,
                          .endFreeBannerId = terms.endFreeBannerId,
                          .endPaidBannerId = terms.endPaidBannerId};
    for (const LeagueTerms& league : terms.leagues)
        info.leagueAwardInfos.push_back({.leagueNumber = league.number,
                                         .leagueRating = league.rating,
                                         .leagueGoldAward = league.gold,
                                         .leagueSilverAward = league.silver});
    for (const TopAward& award : terms.topAwards)
        info.seasonTopAwardInfos.push_back({.startPlace = award.firstPlace,
                                            .endPlace = award.lastPlace,
                                            .seasonGoldAward = award.gold,
                                            .seasonSilverAward = award.silver});
    return info;
}

wire::GameArenaInfo InfoOf(Call& call) {
    const ArenaTerms& terms = Terms(call);
    // ArenaOf comes before anything is read, so the first request after a season's end already
    // shows the new season together with what the old one left.
    const ArenaRecord& record = ArenaOf(call);
    wire::GameArenaInfo info{.seasonInfo = SeasonInfoOf(call, record),
                             .userBattlePass = PassInfoOf(terms, record),
                             .isPrevSeasonAwardsPresent = !record.previousPassAwards.empty(),
                             .userSeasonTopAward = wire::UserSeasonTopAwardInfo{.seasonTopGoldAward = record.previousGold,
                                                                                .seasonTopSilverAward = record.previousSilver,
                                                                                .seasonTopPlace = record.previousPlace},
                             .arenaWinAwardCurrProgress = record.winAwardProgress,
                             .arenaWinAwardMaxProgress = terms.winAwardWins,
                             .arenaWinAwardSilver = terms.winAwardSilver,
                             .arenaWinAwardRenewTimeout = TimeUntil(record.winAwardRenewsAt, call.now).count(),
                             .arenaWinAwardMultiplier = 1};
    for (const PassLevel& level : terms.pass)
        info.battlePassLevels.push_back({.level = level.level,
                                         .paidAward = AwardInfo(level.paid, record.paidTaken.contains(level.level)),
                                         .freeAward = AwardInfo(level.free, record.freeTaken.contains(level.level))});
    return info;
}

// Requests.

wire::UserRankResponse Rank(Call& call, const wire::UserRankRequest& request) {
    // An id of 0 means the caller. Only the caller's record is brought into the running season
    // here.
    if (request.userId == 0 || request.userId == call.session.player) return {.rank = RankOf(Terms(call), ArenaOf(call))};
    // Another player's record is read as it was stored, without ending a season for that player.
    // RankOf copes with a league that was never set.
    return {.rank = RankOf(Terms(call), call.Somebody(request.userId).arena)};
}

wire::GameArenaInfoResponse Info(Call& call, const wire::GameArenaInfoRequest&) {
    return {.arenaInfo = InfoOf(call)};
}

wire::UserBattlePassAwardPickupResponse PickUp(Call& call, const wire::UserBattlePassAwardPickupRequest& request) {
    const ArenaTerms& terms = Terms(call);
    ArenaRecord& record = ArenaOf(call);
    const int level = request.level;
    const bool paid = request.awardType == wire::PickUpBattlePassAwardType::PAID_AWARD;
    // The checks go from the level's existence to its being reached to the paid track, and each
    // refusal must end the request, because the lines below rely on all of them. Any award type
    // other than PAID_AWARD counts as free.
    if (level < 0 || level > terms.MaxPassLevel()) Refuse(Code::USER_AWARD_NOT_READY, texts::kNoSuchLevel);
    if (level > record.passLevel) Refuse(Code::USER_AWARD_NOT_READY, texts::kLevelNotReached);
    if (paid && !record.paidUnblocked) Refuse(Code::ACCESS_NOT_ALLOWED, texts::kPaidTrackLocked);
    std::set<int>& taken = paid ? record.paidTaken : record.freeTaken;
    // One insert both tests and marks the award: it fails when the level is in the set already.
    // Marking comes before Give, so no award is handed out unmarked.
    if (!taken.insert(level).second) Refuse(Code::USER_AWARD_ALREADY_TAKEN, texts::kAwardTaken);
    return {.award = Give(call, AwardAt(terms, level, paid)),
            .level = level,
            .isAwardPickedUp = true,
            .awardType = request.awardType};
}

wire::BuyNextBattlePassLevelResponse BuyLevel(Call& call, const wire::BuyNextBattlePassLevelRequest&) {
    const ArenaTerms& terms = Terms(call);
    ArenaRecord& record = ArenaOf(call);
    if (record.passLevel >= terms.MaxPassLevel()) Refuse(Code::NEXT_LEVEL_BUY_FAILED, texts::kLastLevel);
    // Gold is spent only after the check for the last level, so a refused purchase costs nothing.
    if (!Spend(call.Me().purse.gold, terms.nextLevelGold)) Refuse(Code::NEXT_LEVEL_BUY_FAILED, texts::kNotEnoughGold);
    ++record.passLevel;
    // Points gathered towards the bought level are not carried over: level 4 with 80 points
    // becomes level 5 with 0.
    record.passPoints = 0;
    return {.battlePassInfo = PassInfoOf(terms, record)};
}

wire::UserPrevSeasonAwardsPickupResponse PickUpLastSeason(Call& call, const wire::UserPrevSeasonAwardsPickupRequest&) {
    ArenaRecord& record = ArenaOf(call);
    // ArenaOf has run by now, so a season that ended just before this request already has its
    // awards in the list.
    if (record.previousPassAwards.empty()) Refuse(Code::PREV_SEASON_AWARDS_ABSENT, texts::kNothingLeft);
    // The loop's exchange empties the stored list before the first award is given, so a repeated
    // request is refused. The level is clamped because AwardAt throws outside the pass: a stored
    // level 30 with a last level of 25 pays level 25.
    wire::UserPrevSeasonAwardsPickupResponse answer;
    // The pass of the last season had the same ladder as this one.
    for (const auto& [level, paid] : std::exchange(record.previousPassAwards, {}))
        answer.awards.push_back(Give(call, AwardAt(Terms(call), std::min(level, Terms(call).MaxPassLevel()), paid)));
    return answer;
}

wire::UserAwardPickupResponse PickUpSeasonAward(Call& call, const wire::UserAwardPickupRequest&) {
    ArenaRecord& record = ArenaOf(call);
    // This check stands before the exchange so that a player without an award is told so each time
    // and topAwardTaken stays false.
    if (record.previousGold == 0 && record.previousSilver == 0) Refuse(Code::USER_AWARD_NOT_READY, texts::kNoSeasonAward);
    // The exchange sets the flag and tells whether it was set before. The amounts stay in the
    // record, so this flag alone prevents a second payment; EndSeason clears it.
    if (std::exchange(record.topAwardTaken, true)) Refuse(Code::USER_AWARD_ALREADY_TAKEN, texts::kAwardTaken);
    call.Me().purse.gold += record.previousGold;
    call.Me().purse.silver += record.previousSilver;
    return {.goldAward = record.previousGold, .silverAward = record.previousSilver};
}

// The client sends it without awaiting an answer, and would log one as unhandled.
void ConfirmNewSeason(Call& call, const wire::ConfirmShowNewSeasonRequest&) {
    ArenaOf(call).newSeasonUnconfirmed = false;
}

// A purchase of the paid track unblocks it; a second one is paid back in gold.
void DeliverPass(Call& call, const Order& order) {
    // Orders for other goods come through here too and are left alone.
    if (order.content != Terms(call).passContent) return;
    ArenaRecord& record = ArenaOf(call);
    // The flag is set by the first purchase of a season and cleared by EndSeason, so the gold is
    // paid back only for a second purchase within one season.
    if (!std::exchange(record.paidUnblocked, true)) return call.Send(wire::BattlePassPaidAwardsUnblockNotify{});
    const int gold = Terms(call).repurchaseGold;
    call.Me().purse.gold += gold;
    call.Send(wire::BattlePassPaidAwardsUnblockNotify{.repurchaseGoldReward = gold});
}

}  // namespace

int SeasonAt(const ArenaTerms& terms, Time now) {
    const Time first = terms.firstSeasonStart;
    // Without this line a time long before the first season would give 0 or less, and ArenaOf
    // takes season 0 for a record that has not started.
    if (now < first) return 1;
    // Whole seasons passed, plus one. With seasons of 30 days, day 65 gives 65 / 30 = 2 and so
    // season 3; day 30 exactly is already season 2.
    return int((now - first) / terms.seasonLength) + 1;
}

Time SeasonStart(const ArenaTerms& terms, int season) {
    // The inverse of SeasonAt: with 30 days a season, season 3 starts 60 days after the first.
    return Time(terms.firstSeasonStart) + (season - 1) * terms.seasonLength;
}

ArenaRecord& ArenaOf(Call& call) {
    const ArenaTerms& terms = Terms(call);
    ArenaRecord& record = call.Me().arena;
    // A negative league means that none was set yet. It must be filled in before EndSeason, which
    // adds to the league and compares it.
    if (record.league < 0) record.league = terms.LowestLeague();
    if (record.bestLeague < 0) record.bestLeague = record.league;
    const int season = SeasonAt(terms, call.now);
    // A fresh record joins the running season directly, so a new player gets no results or awards
    // from a season never played.
    if (record.season == 0) record.season = season;
    // After several missed seasons this still runs once: the league drops once and the pass awards
    // are kept, but the place is 0 because the season played was not the last one. A record whose
    // season is ahead of the clock is left alone.
    if (record.season < season) EndSeason(call, record, season);
    return record;
}

wire::UserRank RankOf(const ArenaTerms& terms, const ArenaRecord& record) {
    // Works on records that have not been through ArenaOf: an unset league counts as the lowest,
    // and one beyond the present ladder is pulled back so that the lookup of its stars finds a
    // league.
    const int league = record.league < 0 ? terms.LowestLeague() : std::min(record.league, terms.LowestLeague());
    return {.leagueNumber = league,
            .stars = record.stars,
            .rating = record.rating,
            .maxStars = terms.League(league).stars};
}

wire::UserBattlePassInfo PassInfoOf(const ArenaTerms& terms, const ArenaRecord& record) {
    return {.level = record.passLevel,
            .maxPoints = terms.pointsPerLevel,
            .currentPoints = record.passPoints,
            .isPaidAwardUnblocked = record.paidUnblocked,
            .winPoints = record.passWinPoints,
            .maxWinPoints = terms.maxWinPoints,
            .arenaWinPoints = terms.arenaWinPoints,
            .advWinPoints = terms.adventureWinPoints};
}

std::pair<int, int> TopAwardOf(const ArenaTerms& terms, int place) {
    // Both ends of a range count, and the first range that holds the place decides.
    for (const TopAward& award : terms.topAwards)
        if (place >= award.firstPlace && place <= award.lastPlace) return {award.gold, award.silver};
    return {0, 0};
}

void AddArenaService(Routes& routes) {
    routes.Serve<wire::GameArenaServiceMessage>("arena");
    routes.Add(Rank);
    routes.Add(Info);
    routes.Add(PickUp);
    routes.Add(BuyLevel);
    routes.Add(PickUpLastSeason);
    routes.Add(PickUpSeasonAward);
    routes.Add(ConfirmNewSeason);
    // Purchases reach the pass through this list and not through a request of the arena.
    routes.deliveries.push_back(DeliverPass);
    AddArenaBattles(routes);
    AddArenaTops(routes);
}

}  // namespace mg::server
