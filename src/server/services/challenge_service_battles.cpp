// Challenge battles: the run's deck against the checkpoint's opponent, with the wounds and losses of the battles before,
// and the end of the battle, which carries the new wounds and losses on and moves the run along its ladder.
#include <algorithm>

#include "protocol/modes/challenge.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/routes.hpp"
#include "server/player/awards.hpp"
#include "server/player/challenge_run.hpp"
#include "server/services/challenge_service.hpp"
#include "server/services/shop_service.hpp"
#include "server/services/table_service.hpp"

namespace mg::server {
namespace {

namespace wire = protocol::challenge;
namespace texts = challenge_texts;
using Code = wire::OperationResult::ResultCode;

// Start puts this string into the battle's terms and AddChallengeBattles registers EndBattle under
// it, so both must go on using the same constant.
constexpr const char* kChallenge = "CHALLENGE";

// The run's deck as it goes to battle: fallen units and spent spells stay behind.
Team HumanTeam(Call& call, const ChallengeRecord& record) {
    const Player& player = call.Me();
    const auto bring = [&](const std::string& name) {
        // at() throws for a card that the player does not own, so every use of bring comes after a
        // contains check.
        const OwnedCard& card = player.cards.at(name);
        return TeamCard{.name = name, .level = card.level, .skin = card.skin};
    };
    if (record.deck.hero.empty() || !player.cards.contains(record.deck.hero))
        Refuse(Code::USER_DECK_INVALID, texts::kNoHero);
    Team team{.hero = bring(record.deck.hero), .cardBackId = player.cardBacks.worn};
    bool anyUnit = false;
    // Units keep their deck place: if place 1 is empty or its unit has fallen, place 2 still goes
    // to place 2 and a gap stays between. Spells, further down, are packed together instead.
    for (std::size_t place = 0; place < team.units.size(); ++place) {
        const std::string& name = record.deck.units[place];
        if (name.empty() || !player.cards.contains(name)) continue;
        const ChallengeCardRecord state = StateOf(record, name);
        if (state.out) continue;
        TeamCard card = bring(name);
        card.wounds = state.wounds;
        card.healthBuff = state.healthBuff;
        card.attackBuff = state.attackBuff;
        team.units[place] = std::move(card);
        anyUnit = true;
    }
    if (!anyUnit) Refuse(Code::USER_DECK_INVALID, texts::kNoUnit);
    for (const std::string& name : record.deck.spells)
        if (!name.empty() && player.cards.contains(name) && !StateOf(record, name).out) team.spells.push_back(bring(name));
    return team;
}

std::string OpponentNick(Call& call) {
    const ArenaTerms& terms = call.content.arena;
    return call.dice.Pick(terms.nickFronts) + " " + call.dice.Pick(terms.nickBacks);
}

void Start(Call& call, const wire::StartChallengeBattleRequest&) {
    ChallengeRecord& record = OpenChallenge(call);
    if (!record.running) Refuse(Code::CHALLENGE_IS_FINISHED, texts::kNoRun);
    if (call.store.FindTable(call.session.player)) Refuse(Code::ERROR_START_CHALLENGE_BATTLE, texts::kBattleRunning);
    // The deck can still be refused here, so the team is built before the response reports
    // success.
    Team human = HumanTeam(call, record);
    call.Send(wire::StartChallengeBattleResponse{});
    StartBattle(call, {.terms = {.gameType = kChallenge,
                                 .location = call.dice.Pick(call.content.adventure.zones).name + "_1",
                                 .opponentName = OpponentNick(call)},
                       .human = std::move(human),
                       .computer = EnemyAt(call, record),
                       .humanMovesFirst = call.dice.Below(2) == 0});
}

// The end of a battle.

wire::ChallengeBattleResult ResultOf(const Table& table) {
    // The winner is a seat number, with 0 for a draw; any other seat than the player's is a loss.
    if (table.battle.winner == table.terms.seat) return wire::ChallengeBattleResult::WIN;
    if (table.battle.winner == 0) return wire::ChallengeBattleResult::DRAW;
    return wire::ChallengeBattleResult::LOOSE;
}

// What the battle did to the player's cards: wounds and losses stay, and the lost leave the deck.
void CarryOver(const Table& table, ChallengeRecord& record) {
    const rules::BattleState& battle = table.battle;
    const int seat = table.terms.seat;
    for (const rules::Unit& unit : battle.units) {
        // Skips units that have no card behind them and those standing on the opponent's side.
        if (!unit.card || rules::SeatOf(unit.place) != seat) continue;
        ChallengeCardRecord& state = record.cards[unit.card->name];
        if (unit.Alive()) {
            // The old wounds went into battle with the unit, so this value replaces them and is
            // not added. A unit with 7 health left of 10 is stored with 3 wounds; health above the
            // maximum counts as 0.
            state.wounds = std::max(0, unit.MaxHealth() - unit.health);
            continue;
        }
        state.out = true;
        state.wounds = 0;
        // An emptied name marks a free place, which HumanTeam skips at the next battle.
        for (std::string& name : record.deck.units)
            if (name == unit.card->name) name.clear();
    }
    const rules::Side& side = battle.SideOf(seat);
    // Secrets still lying on the player's side count as spent, just like the discards. Spells in
    // neither pile stay in the deck.
    for (const auto* pile : {&side.discards, &side.secrets}) {
        for (const rules::Spell& spell : *pile) {
            record.cards[spell.card->name].out = true;
            for (std::string& name : record.deck.spells)
                if (name == spell.card->name) name.clear();
        }
    }
}

void Award(Call& call, const ChallengeCheckpoint& checkpoint, const Table& table, ChallengeRecord& record,
           wire::ChallengeBattleResultNotify& notify) {
    Player& player = call.Me();
    // Each line credits the purse and fills the notification with the same amount. Coins differ:
    // they belong to the run's record, not to the purse, and are capped at a billion.
    player.purse.gold += notify.goldAward = checkpoint.gold;
    player.purse.silver += notify.silverAward = checkpoint.silver;
    player.purse.gems += notify.gemAward = checkpoint.gems;
    notify.coinsAward = checkpoint.coins;
    record.coins = std::min(record.coins + checkpoint.coins, 1'000'000'000);
    if (checkpoint.unitExperience <= 0) return;
    // Goes by the units on the table, not by the deck, from which CarryOver has already removed
    // the fallen. Fallen units therefore earn experience too.
    for (const rules::Unit& unit : table.battle.units) {
        if (!unit.card || rules::SeatOf(unit.place) != table.terms.seat) continue;
        const auto owned = player.cards.find(unit.card->name);
        if (owned == player.cards.end() || !CanGainExperience(owned->second)) continue;
        owned->second.points = std::min(owned->second.points + checkpoint.unitExperience, 1'000'000'000);
        notify.unitsExp.push_back({.name = unit.card->name, .exp = checkpoint.unitExperience});
    }
}

// Past the ladder's last checkpoint the next difficulty opens, with every card whole again; past the last
// difficulty the run is over.
void Advance(Call& call, ChallengeRecord& record, wire::ChallengeBattleResultNotify& notify) {
    // Checkpoints count from 1, so on a ladder of 5 a win at 4 moves on to 5, and a win at 5 goes
    // past the ladder.
    if (record.checkpoint < int(call.content.challenge.Difficulty(record.difficulty).checkpoints.size())) {
        ++record.checkpoint;
        return;
    }
    notify.isFinished = true;
    notify.finishType = wire::ChallengeFinishType::ALL_CHECKPOINT_FINISHED;
    if (record.difficulty >= call.content.challenge.LastDifficulty()) {
        CloseRun(call, record);
        return;
    }
    ++record.difficulty;
    record.checkpoint = 1;
    // Drops wounds, losses and buffs together. The deck is not refilled: places that CarryOver
    // emptied stay empty until the player fills them.
    record.cards.clear();
    notify.isNewDifficultyReached = true;
    wire::ChallengeInfo ladder;
    DescribeLadder(call, record.difficulty, ladder);
    notify.difficulty = ladder.difficulty;
    notify.checkpoints = std::move(ladder.checkpoints);
    notify.shopProducts = std::move(ladder.shopProducts);
}

void EndBattle(Call& call, const Table& table) {
    // Read directly, without OpenChallenge, so the run may still be marked as running after its
    // end time; the last branch below closes it then.
    ChallengeRecord& record = call.Me().challenge;
    const wire::ChallengeBattleResult result = ResultOf(table);
    wire::ChallengeBattleResultNotify notify{.result = result};
    // A run that the clock closed while the battle went on takes nothing from it.
    if (record.running && call.now < record.endsAt) {
        // Looked up before Advance moves the run on, so that the awards are those of the
        // checkpoint just won.
        const ChallengeCheckpoint checkpoint = CheckpointOf(call, record);
        // Applies to wins, losses and draws alike. It has to come before Advance, which clears the
        // card states on a new difficulty; the other way round, old wounds would follow the player
        // there.
        CarryOver(table, record);
        // After a loss or a draw the checkpoint stays, and the next attempt starts with what is
        // left of the deck.
        if (result == wire::ChallengeBattleResult::WIN) {
            Award(call, checkpoint, table, record, notify);
            Advance(call, record, notify);
        }
        // Compares difficulty first, then checkpoint, so 2-1 beats 1-9. As Advance has already
        // run, the best is the checkpoint reached, not the last one won: a win at 1-3 can store
        // 1-4.
        if (std::tie(record.difficulty, record.checkpoint) > std::tie(record.bestDifficulty, record.bestCheckpoint))
            std::tie(record.bestDifficulty, record.bestCheckpoint) = std::tie(record.difficulty, record.checkpoint);
    } else {
        if (record.running) CloseRun(call, record);
        notify.isFinished = true;
    }
    // Tested again because Advance may have closed the run just now, after the last difficulty.
    if (!record.running) notify.startTimeout = TimeoutOf(call, record);
    notify.coins = record.coins;
    notify.currentCheckpoint = record.checkpoint;
    // Described last, so that the client receives the cards and the opponent as they are after all
    // the changes above.
    wire::ChallengeInfo cards;
    DescribeCards(call, record, cards);
    notify.userUnits = std::move(cards.userUnits);
    notify.dropoutsSpells = std::move(cards.dropoutsSpells);
    notify.userDeck = std::move(cards.userDeck);
    notify.enemyDeck = std::move(cards.enemyDeck);
    call.SendResult(std::move(notify));
}

}  // namespace

void AddChallengeBattles(Routes& routes) {
    routes.Add<wire::StartChallengeBattleResponse>(Start);
    routes.referees[kChallenge] = EndBattle;
}

}  // namespace mg::server
