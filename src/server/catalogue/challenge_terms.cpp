/*
 * Reads the challenge's rules from challenge.json and picks a difficulty by number. Load builds
 * the ladders first, then the boosters and the coin packs, and stops at the first entry that
 * breaks a rule. It leaves at least one difficulty with at least one checkpoint each, which
 * Difficulty relies on.
 */
#include "server/catalogue/challenge_terms.hpp"

#include <algorithm>
#include <set>

#include "protocol/modes/challenge.hpp"
#include "server/catalogue/cards.hpp"
#include "server/catalogue/data_node.hpp"

namespace mg::server {
namespace {

using protocol::challenge::ChallengeCheckpointType;
using protocol::challenge::ChallengeProductEffect;

// Awards and buffs that are left out count as 0, and a checkpoint without a type is a common one.
// The enemy's level and number of units have to be given, within the limits that hold for decks:
// up to kDeckUnits units and kDeckSpells spells.
ChallengeCheckpoint ReadCheckpoint(const DataNode& node) {
    return {.type = node.Has("type") ? node["type"].Enum<ChallengeCheckpointType>() : ChallengeCheckpointType::COMMON,
            .gold = node.NumberOr("gold"),
            .silver = node.NumberOr("silver"),
            .gems = node.NumberOr("gems"),
            .coins = node.NumberOr("coins"),
            .unitExperience = node.NumberOr("unitExperience"),
            .enemyLevel = node["enemyLevel"].Number(1, kMaxCardLevel),
            .enemyUnits = node["enemyUnits"].Number(1, kDeckUnits),
            .enemySpells = node.Has("enemySpells") ? node["enemySpells"].Number(0, kDeckSpells) : 0,
            .attackBuff = node.NumberOr("attackBuff"),
            .healthBuff = node.NumberOr("healthBuff")};
}

}  // namespace

ChallengeTerms ChallengeTerms::Load(const std::filesystem::path& directory, const Catalogue&) {
    const DataNode root = DataNode::Load(directory / "challenge.json");
    // The data gives hours and minutes, while the fields hold milliseconds; chrono converts them
    // without loss, so a run of 1 hour is stored as 3,600,000.
    ChallengeTerms terms{.runLength = std::chrono::hours(root["runHours"].Number(1)),
                         .pause = std::chrono::minutes(root["pauseMinutes"].Number(1)),
                         .firstCoins = root.NumberOr("firstCoins"),
                         .madeUpPlayers = root["madeUpPlayers"].Number(100, 10'000)};
    for (const DataNode& node : root["difficulties"].Items()) {
        ChallengeDifficulty difficulty{.costPercent = node["costPercent"].Number(1, 10'000)};
        for (const DataNode& checkpoint : node["checkpoints"].Items())
            difficulty.checkpoints.push_back(ReadCheckpoint(checkpoint));
        if (difficulty.checkpoints.empty()) node["checkpoints"].Fail("a ladder needs a checkpoint");
        terms.difficulties.push_back(std::move(difficulty));
    }
    // Needed by Difficulty: with an empty list its clamp would have an upper bound of 0 below the
    // lower bound of 1, which is undefined.
    if (terms.difficulties.empty()) root["difficulties"].Fail("there must be a difficulty");

    std::set<std::string> names;
    for (const DataNode& node : root["boosters"].Items()) {
        ChallengeBooster booster{.name = node["name"].Text(),
                                 .effect = node["effect"].Enum<ChallengeProductEffect>(),
                                 .cost = node["cost"].Number(1),
                                 .value = node["value"].Number(),
                                 .title = node["title"].Text(),
                                 .description = node["description"].Text()};
        // insert reports false in second if the name was there before. The set keeps its own copy,
        // so moving the booster into the list afterwards does not disturb it.
        if (!names.insert(booster.name).second) node["name"].Fail("two boosters have this name");
        if (booster.title.empty() || booster.description.empty()) node.Fail("a booster needs a title and a description");
        terms.boosters.push_back(std::move(booster));
    }
    // A pack is told apart by its number of coins, so that must be unique; two packs may cost the
    // same gold.
    std::set<int> packs;
    for (const DataNode& node : root["coinPacks"].Items()) {
        const CoinPack pack{.coins = node["coins"].Number(1), .gold = node["gold"].Number(1)};
        if (!packs.insert(pack.coins).second) node["coins"].Fail("two packs have this many coins");
        terms.coinPacks.push_back(pack);
    }
    return terms;
}

// Numbers outside the list give the nearest difficulty instead of failing. With three of them, 0
// gives the first (index 0) and 5 gives the third (index 2).
const ChallengeDifficulty& ChallengeTerms::Difficulty(int number) const {
    return difficulties.at(std::clamp(number, 1, LastDifficulty()) - 1);
}

}  // namespace mg::server
