/*
 * Moves a player's challenge record from run to run by the time of the call. No timer is at work
 * here: ChallengeOf compares the times when it is asked, calls CloseRun and StartRun as they
 * demand, and returns the stored record itself, so that changes to it land in the player.
 * CheckpointOf finds the step that the record stands at, and EnemyAt works out the opponent there
 * from the record's numbers instead of reading a saved team.
 */
#include "server/player/challenge_run.hpp"

#include <algorithm>

#include "protocol/account/profile.hpp"
#include "server/catalogue/cards.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/call.hpp"
#include "server/rules/dice.hpp"

namespace mg::server {
namespace {

// The active deck's cards that the player owns, in their places.
Deck DeckFromActive(const Player& player) {
    // Stays empty if the active deck does not exist. A card that the player does not own leaves an
    // empty name in its place, so the others keep theirs.
    Deck deck;
    const auto active = player.decks.find(player.activeDeck);
    if (active == player.decks.end()) return deck;
    const auto owned = [&](const std::string& name) { return player.cards.contains(name) ? name : std::string(); };
    deck.hero = owned(active->second.hero);
    std::ranges::transform(active->second.units, deck.units.begin(), owned);
    std::ranges::transform(active->second.spells, deck.spells.begin(), owned);
    return deck;
}

}  // namespace

bool ChallengeOpenTo(Call& call) {
    const AccountTerms& account = call.content.account;
    const auto gate = account.featureLevels.find(protocol::profile::GameFeatureType::CHALLENGE);
    // A challenge without a level in the content is open to everybody.
    return gate == account.featureLevels.end() || account.LevelAt(call.Me().experience) >= gate->second;
}

void StartRun(Call& call, ChallengeRecord& record) {
    // Run 0 marks a record that has never been started. Only then are the first coins given; later
    // runs keep the coins that are there.
    if (record.run == 0) record.coins = call.content.challenge.firstCoins;
    ++record.run;
    record.running = true;
    record.endsAt = call.now + call.content.challenge.runLength;
    record.difficulty = 1;
    record.checkpoint = 1;
    record.cards.clear();
    // A copy, so that switching the active deck does not by itself change the run's deck.
    record.deck = DeckFromActive(call.Me());
}

void CloseRun(Call& call, ChallengeRecord& record) {
    record.running = false;
    // The pause counts from the earlier of the two times. A run that ended at 100 and is first
    // looked at when it is 130 has, with a pause of 20, its next run at 120. One closed early at
    // 80 has it at 100.
    record.nextRunAt = std::min(record.endsAt, call.now) + call.content.challenge.pause;
}

ChallengeRecord& ChallengeOf(Call& call) {
    ChallengeRecord& record = call.Me().challenge;
    if (record.run == 0) {
        StartRun(call, record);
    } else if (record.running && call.now >= record.endsAt) {
        CloseRun(call, record);
    }
    // Not an else of the above: a run closed just now may have its pause behind it already, and
    // then the next opens in the same call. However long the player was away, the run number goes
    // up by one.
    if (!record.running && call.now >= record.nextRunAt) StartRun(call, record);
    // A ladder may have grown shorter since the record was saved.
    const ChallengeTerms& terms = call.content.challenge;
    // The difficulty comes first, since it decides which ladder bounds the checkpoint. Both
    // ladders need at least one step, as std::clamp needs a lower bound that is not above the
    // upper.
    record.difficulty = std::clamp(record.difficulty, 1, terms.LastDifficulty());
    record.checkpoint =
        std::clamp(record.checkpoint, 1, int(terms.Difficulty(record.difficulty).checkpoints.size()));
    return record;
}

int MaxHealthInRun(const UnitEntry& unit, int level, const ChallengeCardRecord& state) {
    return unit.health.At(level) + state.healthBuff;
}

int HealthInRun(const UnitEntry& unit, int level, const ChallengeCardRecord& state) {
    if (state.out) return 0;
    // Wounds alone do not bring a unit to 0: with 50 health and 60 wounds it still has 1. Only the
    // out mark does.
    return std::max(1, MaxHealthInRun(unit, level, state) - state.wounds);
}

ChallengeCardRecord StateOf(const ChallengeRecord& record, const std::string& name) {
    const auto found = record.cards.find(name);
    return found == record.cards.end() ? ChallengeCardRecord{} : found->second;
}

const ChallengeCheckpoint& CheckpointOf(Call& call, const ChallengeRecord& record) {
    const auto& ladder = call.content.challenge.Difficulty(record.difficulty).checkpoints;
    // Checkpoints count from 1 and the ladder from 0, so checkpoint 1 is ladder[0]. One past the
    // end gives the last.
    return ladder[std::clamp(record.checkpoint, 1, int(ladder.size())) - 1];
}

Team EnemyAt(Call& call, const ChallengeRecord& record) {
    const ChallengeCheckpoint& checkpoint = CheckpointOf(call, record);
    // The seed comes from the record alone: player 2 in run 1, difficulty 1, checkpoint 1 gives
    // 2000006 + 7919 + 101 + 1 = 2008027.
    rules::Dice dice{.state = std::uint64_t(call.session.player) * 1'000'003 + std::uint64_t(record.run) * 7919 +
                              std::uint64_t(record.difficulty) * 101 + std::uint64_t(record.checkpoint)};
    const Catalogue& catalogue = call.content.catalogue;
    // The hero, the units and the spells draw from the same dice in this order. Another order, or
    // one more draw in between, would change the opponents of runs that are under way.
    const HeroEntry& hero = dice.Pick(catalogue.Heroes());
    const int level = checkpoint.enemyLevel;
    Team team{.hero = {.name = hero.name, .level = level}};
    auto units = Fitting(catalogue.Units(), hero.heroClass);
    dice.Shuffle(units);
    // If fewer units fit than the checkpoint asks for, the places left over stay as they were
    // made.
    for (int place = 0; place < checkpoint.enemyUnits && place < int(units.size()); ++place)
        team.units[place] = {.name = units[place]->name,
                             .level = level,
                             .healthBuff = checkpoint.healthBuff,
                             .attackBuff = checkpoint.attackBuff};
    auto spells = Fitting(catalogue.Spells(), hero.heroClass);
    dice.Shuffle(spells);
    for (int slot = 0; slot < checkpoint.enemySpells && slot < int(spells.size()); ++slot)
        team.spells.push_back({.name = spells[slot]->name, .level = level});
    return team;
}

}  // namespace mg::server
