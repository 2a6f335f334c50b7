// What the server remembers, as plain values. A new field also goes into its record's list in records.cpp.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "server/catalogue/cards.hpp"
#include "server/rules/battle_state.hpp"
#include "server/store/time.hpp"

namespace mg::server {

class Catalogue;

using PlayerId = std::int64_t;

struct OwnedCard {
    int level = 1;
    int points = 0;      // a unit's experience, as a lifetime total
    bool isNew = false;  // not looked at yet
    int skin = 0;        // the one worn; for a spell, 1 is its gold skin
    std::set<int> skins;

    bool HasSkin(int number) const { return number == 0 || skins.contains(number); }
    bool operator==(const OwnedCard&) const = default;
};

// Cards by name; a free place or slot is empty.
struct Deck {
    std::string name;
    std::string hero;
    std::array<std::string, kDeckUnits> units;
    std::array<std::string, kDeckSpells> spells;

    bool operator==(const Deck&) const = default;
};

struct Purse {
    std::int64_t silver = 0;
    std::int64_t gold = 0;
    std::int64_t gems = 0;

    bool operator==(const Purse&) const = default;
};

struct Energy {
    int points = 0;
    Time since;  // when the next point began to grow

    bool operator==(const Energy&) const = default;
};

// One kind of ornament: avatars, their frames, or card backs.
struct Wardrobe {
    int worn = 0;
    std::set<int> owned;  // besides those that everybody of the player's level has

    bool operator==(const Wardrobe&) const = default;
};

struct Score {
    int played = 0;
    int won = 0;
    int lost = 0;

    bool operator==(const Score&) const = default;
};

struct AdventureRecord {
    std::map<std::string, std::map<int, int>> stars;  // of every passed battle, by zone and number
    bool passedTutorial = false;
    int refills = 0;
    Time refillsResetAt;
    Time nextVideoAt;

    bool operator==(const AdventureRecord&) const = default;
};

// What the player has of the store that runs on by the clock.
struct StoreRecord {
    int amplification = 0;  // the type of the one last bought, or 0
    Time amplificationEndsAt;
    Time nextSafeVideoAt;

    bool operator==(const StoreRecord&) const = default;
};

// One adventure zone's offer, by the zone's level.
struct ProgressOfferRecord {
    Time endsAt;
    bool purchased = false;  // paid for, and waiting for the player to pick a unit
    bool taken = false;

    bool operator==(const ProgressOfferRecord&) const = default;
};

// The bonuses and offers of a player, and what is due when.
struct ActionRecord {
    int loginWeek = 1;
    int loginDaysTaken = 0;  // of this week
    Time loginAwardTakenAt;  // its day counts
    Time everydayBonusAt;    // when the next one is ripe
    Time returnBonusUntil;   // a welcome-back amplification waits until then
    // The unit promised to a beginner who came back: it is earned by winning a battle after the promise.
    bool beginnerPromised = false;
    int beginnerPromisePassed = 0;  // battles passed when it was made
    Time beginnerSetUntil;          // on offer until then, once it has been offered
    bool beginnerSetBought = false;
    std::map<int, ProgressOfferRecord> progressOffers;
    std::map<std::string, Time> nextMoneyVideoAt;  // by currency
    int doublableSilver = 0;                        // the last battle's, until it is doubled
    std::set<std::string> advertsSeen;
    // A login lets one page open by itself, a news page or else an advert, and it waits until one has. Taking the
    // login up again, as a reconnect or a change of language does, lets no other.
    bool pageMayOpen = false;

    bool operator==(const ActionRecord&) const = default;
};

// One quest that a player holds. Its definition is found in the content by its key.
struct QuestEntry {
    std::int64_t id = 0;  // the player's own numbering, never reused
    std::string key;
    int progress = 0;
    int status = 0;    // in progress, completed or finished: 0, 1, 2
    int slot = 0;      // a mission's
    bool lastDay = false;  // a daily quest left over from the day before, awaiting its pickup

    bool operator==(const QuestEntry&) const = default;
};

// The player's story chapter, daily set and missions, and the artifacts that finished chapters gave.
struct QuestBook {
    bool started = false;  // the first quests are handed out at the first look
    std::int64_t lastId = 0;
    int chapter = 0;  // counted from 0; past the last one the story is over
    std::vector<QuestEntry> story;
    int day = 0;          // of the daily sets handed out so far
    Time dailyUntil;      // when the daily set is replaced
    bool dailyDone = false;  // the whole set was completed
    std::vector<QuestEntry> daily;
    std::vector<QuestEntry> missions;
    int missionsDrawn = 0;  // how far along the missions' list the draw has gone
    int missionsDone = 0;   // completed toward the next set's award
    Time freeRerollAt;
    std::set<std::string> artifacts;

    bool operator==(const QuestBook&) const = default;
};

// The player's standing in the trials. A safe that waits, or is being opened, outlasts the trial that earned it.
struct TrialRecord {
    std::int64_t trial = -1;  // the number of the trial that the lives and points belong to
    int lives = 0;
    int points = 0;
    int safesEarned = 0;  // in this trial
    int safeReady = 0;    // the tier of the safe that waits to be opened, or 0
    int safeOpened = 0;   // the tier of the safe whose upgrades are being chosen, or 0
    int picksLeft = 0;
    std::vector<std::string> offered;  // the units to choose the next upgrade from

    bool operator==(const TrialRecord&) const = default;
};

// The player's account on a sign-in platform, through which the platform's sign-in also leads here.
struct PlatformLink {
    int platform = 0;  // the protocol's number for it
    std::string accountId;
    std::string nickname;
    Time linkedAt;

    bool operator==(const PlatformLink&) const = default;
};

// The player's arena for the running season, and what the season before left behind.
struct ArenaRecord {
    int season = 0;  // 0 until the player first meets the arena
    int league = -1;  // -1: the lowest
    int stars = 0;
    int rating = 0;
    int bestLeague = -1;  // this season's; its award is given once
    bool played = false;  // this season
    int passLevel = 0;
    int passPoints = 0;    // towards the next level
    int passWinPoints = 0;  // this season's, from wins
    bool paidUnblocked = false;
    std::set<int> freeTaken;  // levels
    std::set<int> paidTaken;
    int winAwardProgress = 0;
    Time winAwardRenewsAt;  // the run is full until then

    // What the season before left; shown at the first login after it ended.
    bool newSeasonUnconfirmed = false;
    int previousLeague = 0;
    int previousRating = 0;
    int previousPlace = 0;  // 0: the player took no part
    int previousGold = 0;
    int previousSilver = 0;
    bool topAwardTaken = false;
    std::vector<std::pair<int, bool>> previousPassAwards;  // levels not picked up, and whether on the paid track

    bool operator==(const ArenaRecord&) const = default;
};

// A unit's or a spell's state in a challenge run, where it differs from the collection.
struct ChallengeCardRecord {
    int wounds = 0;    // health that a unit has lost
    bool out = false;  // a fallen unit, or a spent spell
    int healthBuff = 0;
    int attackBuff = 0;

    bool operator==(const ChallengeCardRecord&) const = default;
};

// The player's challenge: the run on the server's clock, how far it has come, its deck and what its cards have been
// through, and the coins, which outlast the runs.
struct ChallengeRecord {
    int run = 0;  // 0 until the player first meets the challenge
    bool running = false;
    Time endsAt;      // of the open run
    Time nextRunAt;   // while no run is open
    int difficulty = 1;
    int checkpoint = 1;  // the next battle's
    int coins = 0;
    Deck deck;
    std::map<std::string, ChallengeCardRecord> cards;
    // The furthest that any run has come, for the top; 0 until the first battle.
    int bestDifficulty = 0;
    int bestCheckpoint = 0;

    bool operator==(const ChallengeRecord&) const = default;
};

struct Player {
    PlayerId id = 0;
    std::string nick;
    Time nickFreeAt;
    Time registeredAt;
    Time lastLoginAt;
    int loginDaysInRow = 0;
    int timeZoneMinutes = 0;
    std::string locale;
    std::string customData;
    std::string banReason;  // empty unless banned
    int rating = 0;         // of the game, once given
    Wardrobe avatars;
    Wardrobe frames;
    Wardrobe cardBacks;
    int experience = 0;
    Purse purse;
    Energy energy;
    std::map<std::string, OwnedCard> cards;
    std::map<int, Deck> decks;  // the created ones, by number
    int activeDeck = 0;
    std::map<std::string, Score> scores;  // by game type
    AdventureRecord adventure;
    Time nextTrainingVideoAt;
    StoreRecord store;
    std::vector<PlatformLink> links;  // one at most for each platform
    ActionRecord action;
    QuestBook quests;
    ArenaRecord arena;
    TrialRecord trial;
    std::set<int> newsRead;  // the pages that the player has fetched
    ChallengeRecord challenge;

    bool operator==(const Player&) const = default;
};

// What a game mode says about a battle that it starts.
struct TableTerms {
    std::string gameType;  // the mode that hears how it ended
    std::string shownAs;   // the game type that the client is told, when it knows the mode's own by another
    std::string zoneName;
    int battleNumber = 0;
    std::string location;
    std::string opponentName;
    int seat = 1;  // the human's
    bool timed = true;
};

// What the human did in a running battle, beyond what its end shows.
struct BattleTally {
    int spellsCast = 0;

    bool operator==(const BattleTally&) const = default;
};

// A running battle. A player has at most one.
struct Table {
    std::int64_t id = 0;
    TableTerms terms;
    BattleTally tally;
    bool autoMove = false;
    bool doubleSpeed = false;
    Time turnEndsAt;
    rules::BattleState battle;
};

// As JSON, without the id. Reading gives a missing field its default, and throws DataError for a damaged text.
std::string ToJson(const Player& player);
std::string ToJson(const Table& table);
Player PlayerFromJson(std::string_view text);
Table TableFromJson(std::string_view text, const Catalogue& catalogue);

}  // namespace mg::server
