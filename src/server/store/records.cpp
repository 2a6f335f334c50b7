/*
 * Turns players and battle tables into JSON text and back. The field lists generate the
 * conversions, and a record inside another is converted through its own list. Times travel as
 * whole numbers, and the battle state as a string that the rules code writes and restores. JSON
 * errors while reading leave here as DataError, which the store takes as the sign of damaged data.
 */
#include "server/store/records.hpp"

#include <nlohmann/json.hpp>

#include "server/catalogue/data_node.hpp"
#include "server/rules/saved_battle.hpp"

// This has to stand before the lists, since the code they generate converts Time members.
template <>
struct nlohmann::adl_serializer<mg::server::Time> {
    static void to_json(json& to, mg::server::Time time) { to = mg::server::UnixMillis(time); }
    static void from_json(const json& from, mg::server::Time& time) {
        // The number is taken as a count of Duration ticks, so a time survives the round trip only
        // while one tick is a millisecond, the unit that UnixMillis writes.
        time = mg::server::Time(mg::server::Duration(from.get<std::int64_t>()));
    }
};

namespace mg::server {

// Each name listed is both a member and its JSON key. On reading, a missing key takes the value of
// a default-constructed record and an unknown key is ignored, so fields can be added without
// converting old saves. A value of the wrong type still throws.
#define MG_STORED NLOHMANN_DEFINE_TYPE_NON_INTRUSIVE_WITH_DEFAULT
// Records stand before those that contain them. A map with int keys is written as an array of
// pairs: a zone whose battle 3 has 2 stars is stored as [[3,2]].
MG_STORED(OwnedCard, level, points, isNew, skin, skins)
MG_STORED(Deck, name, hero, units, spells)
MG_STORED(Purse, silver, gold, gems)
MG_STORED(Energy, points, since)
MG_STORED(Wardrobe, worn, owned)
MG_STORED(Score, played, won, lost)
MG_STORED(PlatformLink, platform, accountId, nickname, linkedAt)
MG_STORED(StoreRecord, amplification, amplificationEndsAt, nextSafeVideoAt)
MG_STORED(AdventureRecord, stars, passedTutorial, refills, refillsResetAt, nextVideoAt)
MG_STORED(ProgressOfferRecord, endsAt, purchased, taken)
MG_STORED(ActionRecord, loginWeek, loginDaysTaken, loginAwardTakenAt, everydayBonusAt, returnBonusUntil,
          beginnerPromised, beginnerPromisePassed, beginnerSetUntil, beginnerSetBought, progressOffers,
          nextMoneyVideoAt, doublableSilver, advertsSeen, pageMayOpen)
MG_STORED(QuestEntry, id, key, progress, status, slot, lastDay)
MG_STORED(QuestBook, started, lastId, chapter, story, day, dailyUntil, dailyDone, daily, missions, missionsDrawn,
          missionsDone, freeRerollAt, artifacts)
MG_STORED(ArenaRecord, season, league, stars, rating, bestLeague, played, passLevel, passPoints, passWinPoints,
          paidUnblocked, freeTaken, paidTaken, winAwardProgress, winAwardRenewsAt, newSeasonUnconfirmed,
          previousLeague, previousRating, previousPlace, previousGold, previousSilver, topAwardTaken,
          previousPassAwards)
MG_STORED(TrialRecord, trial, lives, points, safesEarned, safeReady, safeOpened, picksLeft, offered)
MG_STORED(ChallengeCardRecord, wounds, out, healthBuff, attackBuff)
MG_STORED(ChallengeRecord, run, running, endsAt, nextRunAt, difficulty, checkpoint, coins, deck, cards, bestDifficulty,
          bestCheckpoint)
MG_STORED(Player, nick, nickFreeAt, registeredAt, lastLoginAt, loginDaysInRow, timeZoneMinutes, locale, customData,
          banReason, rating, avatars, frames, cardBacks, experience, purse, energy, cards, decks, activeDeck, scores,
          adventure, nextTrainingVideoAt, store, links, action, quests, arena, trial, newsRead, challenge)
MG_STORED(TableTerms, gameType, shownAs, zoneName, battleNumber, location, opponentName, seat, timed)
MG_STORED(BattleTally, spellsCast)
MG_STORED(Table, terms, tally, autoMove, doubleSpeed, turnEndsAt)
#undef MG_STORED

namespace {

using nlohmann::json;

// Some of the texts come from the client, and need not be UTF-8.
std::string Dump(const json& value) {
    // A bad sequence is stored as U+FFFD, so saving does not fail on it, but the text reads back
    // changed.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

}  // namespace

std::string ToJson(const Player& player) {
    return Dump(player);
}

// The list for Table leaves out the battle, so it is added here as a string under a key of its
// own.
std::string ToJson(const Table& table) {
    json saved = table;
    saved["battle"] = rules::SaveBattle(table.battle);
    return Dump(saved);
}

// The id stays 0 here; Store::FindPlayer fills it in from the row's key.
Player PlayerFromJson(std::string_view text) try {
    return json::parse(text).get<Player>();
} catch (const json::exception& error) {
    throw DataError(fmt::format("a saved player: {}", error.what()));
}

// Unlike the listed fields, the battle has no default: at() throws when the key is missing, and
// that becomes a DataError. A missing seat reads as 1, but a stored 0 or 3 is refused before the
// battle is restored.
Table TableFromJson(std::string_view text, const Catalogue& catalogue) try {
    const json saved = json::parse(text);
    auto table = saved.get<Table>();
    if (table.terms.seat != 1 && table.terms.seat != 2) throw DataError("a saved table: there is no such seat");
    table.battle = rules::RestoreBattle(saved.at("battle").get<std::string>(), catalogue);
    return table;
} catch (const json::exception& error) {
    throw DataError(fmt::format("a saved table: {}", error.what()));
}

}  // namespace mg::server
