/*
 * Drives the challenge service through player requests on a test server and checks both the
 * answers and the saved player record. A fixture logs a player in, subscribes to cash messages and
 * clears the inbox, so that each test sees the messages it caused itself. Tests bring about rare
 * states by editing the saved run directly, move time with Pass, and play a battle by starting it,
 * altering the stored table and deciding the outcome. Expected amounts are mostly read from the
 * same content terms, so a change in prices or ladders seldom touches the tests. A second fixture
 * runs with altered content to cover the level gate and very large prices.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "protocol/account/money.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/modes/challenge.hpp"
#include "protocol/table/table.hpp"
#include "server/catalogue/shipped_data.hpp"
#include "server/player/challenge_run.hpp"
#include "server/server_test.hpp"
#include "server/services/challenge_service.hpp"
#include "server/services/table_service.hpp"

namespace mg::server {
namespace {

using namespace protocol::challenge;
using Kind = protocol::challenge::CardType;
using protocol::List;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

// The order matters: the unit at index 0 stands at place 1 of the starter deck, and so on up to
// place 4. Tests rely on this when they compare places.
const std::vector<std::string> kStarterUnits{"Knight", "Golem", "Rocketman", "Lamplighter"};

// Matches the exact spelling and returns a pointer into the given list, so the list must outlive
// the result. An absent card gives null, which tests use to show that a card has left the deck.
const ChallengeCard* Find(const List<ChallengeCard>& cards, std::string_view name) {
    const auto found = std::ranges::find(cards, name, &ChallengeCard::name);
    return found == cards.end() ? nullptr : &*found;
}

std::vector<std::string> Names(const List<ChallengeCard>& cards) {
    std::vector<std::string> names;
    for (const ChallengeCard& card : cards) names.push_back(card.name);
    return names;
}

class LocalChallenge : public ServerTest {
protected:
    // The player meets the challenge at once, which opens a run.
    LocalChallenge() : id(LogIn()) {
        // Without this subscription the notification that the coin purchase test waits for would
        // not be expected to arrive.
        Send(protocol::money::UserCashSubscribe{id});
        Info();
        Current().inbox.clear();
    }
    // Does not ask for the challenge, because the given content may keep it closed to a new
    // player, and Info expects an OK answer. A test on this path calls Info itself once the player
    // has access.
    explicit LocalChallenge(const Content& given) : ServerTest(given), id(LogIn()) {
        Send(protocol::money::UserCashSubscribe{id});
        Current().inbox.clear();
    }

    // Refers to the fixture's own content, which the base class has set up before this member is
    // initialised.
    const ChallengeTerms& terms = content.challenge;
    PlayerId id;

    // More than a read: the first call opens the run. It also uses challengeInfo straight away, so
    // it suits only states where the request succeeds; tests of refusals use Try instead.
    ChallengeInfo Info() {
        auto answer = Ask(ChallengeInfoRequest{});
        EXPECT_EQ(answer.result->resultCode, OperationResult::ResultCode::OK);
        return *answer.challengeInfo;
    }

    // Changes the saved record without going through the service, so none of the service's checks
    // apply. Fields that the callback leaves alone keep their values; marking a card as out, for
    // example, does not take it from the deck.
    void ArrangeRun(const std::function<void(ChallengeRecord&)>& change) {
        Arrange([&](Player& player) { change(player.challenge); });
    }

    // Starts the battle, lets it do what it will to the table, and ends it.
    ChallengeBattleResultNotify Fight(bool win, const std::function<void(Table&)>& during = {}) {
        EXPECT_EQ(Try(StartChallengeBattleRequest{}), "OK");
        Take<protocol::table::ComeUpSpectatorResponse>();
        // Drops what the start left behind, so that the result taken at the end comes from
        // deciding the battle.
        Current().inbox.clear();
        server->Arrange([&](Call& call) {
            if (during) {
                // This is a copy of the stored table. DecideBattle receives only the call, so
                // changes made here reach it only if the table is saved first.
                Table table = *call.store.FindTable(call.session.player);
                during(table);
                call.store.Save(table);
            }
            DecideBattle(call, win);
        });
        return Take<ChallengeBattleResultNotify>();
    }

    // Looks only at the player's own seat, since the opponent draws on the same catalogue and may
    // field a unit of the same name. It throws when nothing matches, which a test also uses to
    // prove that a unit stayed out of the battle.
    static rules::Unit& UnitNamed(Table& table, std::string_view name) {
        for (rules::Unit& unit : table.battle.units)
            if (unit.card && unit.card->name == name && rules::SeatOf(unit.place) == table.terms.seat) return unit;
        throw std::logic_error("no such unit at the table");
    }
};

TEST_F(LocalChallenge, ANewPlayerMeetsARunningLadderWithTheStarterDeckAndAnOpponentOfCollectionCards) {
    const ChallengeInfo info = Info();
    EXPECT_TRUE(info.isRunning);
    // The full run length is still left because the test clock has not been moved since the run
    // opened.
    EXPECT_EQ(info.stateChangeTimeout, std::chrono::milliseconds(terms.runLength).count());
    ASSERT_EQ(info.checkpoints.size(), terms.Difficulty(1).checkpoints.size());
    for (std::size_t at = 0; at < info.checkpoints.size(); ++at) EXPECT_EQ(info.checkpoints[at].number, int(at) + 1);
    EXPECT_EQ(info.currentCheckpoint, 1);
    EXPECT_EQ(info.difficulty, 1);
    EXPECT_EQ(info.coins, terms.firstCoins);
    EXPECT_EQ(info.prices.size(), terms.coinPacks.size());

    // Every unit that the player owns, whole; the deck is the active one, hero first and always at 1.
    const Player player = Saved();
    for (const ChallengeCard& unit : info.userUnits) {
        EXPECT_EQ(unit.type, Kind::UNIT);
        EXPECT_TRUE(player.cards.contains(unit.name)) << unit.name;
        EXPECT_GT(unit.currHealth, 0);
        EXPECT_EQ(unit.currHealth, unit.maxHealth);
        EXPECT_EQ(unit.maxHealth, content.catalogue.FindUnit(unit.name)->health.At(unit.level));
    }
    EXPECT_THAT(Names(info.userUnits), testing::IsSupersetOf(kStarterUnits));
    ASSERT_THAT(info.userDeck, Not(IsEmpty()));
    EXPECT_EQ(info.userDeck[0].name, "assassin");
    EXPECT_EQ(info.userDeck[0].placeOrIndex, 1);
    // Places count from 1 while the vector counts from 0. The list of owned units repeats the
    // place that the unit has in the deck, so both lists must agree.
    for (int place = 1; place <= 4; ++place) {
        EXPECT_EQ(Find(info.userDeck, kStarterUnits[place - 1])->placeOrIndex, place);
        EXPECT_EQ(Find(info.userUnits, kStarterUnits[place - 1])->placeOrIndex, place);
    }
    EXPECT_EQ(std::ranges::count(info.userDeck, Kind::SPELL, &ChallengeCard::type), 8);
    EXPECT_THAT(info.dropoutsSpells, IsEmpty());

    ASSERT_THAT(info.enemyDeck, Not(IsEmpty()));
    EXPECT_EQ(info.enemyDeck[0].type, Kind::HERO);
    EXPECT_NE(content.catalogue.FindHero(info.enemyDeck[0].name), nullptr);
    // The first entry is the hero, hence the minus one. The rest are units, as the loop below
    // checks, so the opponent's spells are not shown to the player.
    EXPECT_EQ(int(info.enemyDeck.size()) - 1, terms.Difficulty(1).checkpoints[0].enemyUnits);
    for (std::size_t at = 1; at < info.enemyDeck.size(); ++at) {
        const ChallengeCard& unit = info.enemyDeck[at];
        EXPECT_EQ(unit.type, Kind::UNIT);
        EXPECT_EQ(unit.placeOrIndex, int(at));
        ASSERT_NE(content.catalogue.FindUnit(unit.name), nullptr) << unit.name;
        // Being found is not enough: the name sent must also have the catalogue's own spelling.
        EXPECT_EQ(content.catalogue.FindUnit(unit.name)->name, unit.name);
        EXPECT_GT(unit.currHealth, 0);
    }
    // The same opponent waits until it is beaten.
    EXPECT_EQ(Info().enemyDeck, info.enemyDeck);

    std::set<ChallengeProductEffect> effects;
    for (const ChallengeProduct& product : info.shopProducts) {
        effects.insert(product.effect);
        EXPECT_GT(product.cost, 0);
        EXPECT_FALSE(product.title.empty());
    }
    // The set drops duplicates, so this counts different effects and not products.
    EXPECT_EQ(effects.size(), 6u);
}

// Along each ladder, and from the start of one difficulty to the start of the next.
TEST_F(LocalChallenge, OpponentsGrowStrongerAlongTheLaddersAndBoostersDearer) {
    // The tuple compares level first, then the number of cards, then the buffs. The checks below
    // require that no part falls and that the whole rises. From (3, 6, 1) to (3, 7, 1) passes,
    // while (4, 5, 1) after (3, 6, 1) fails on the card count although the tuple as a whole is
    // greater.
    const auto strength = [](const ChallengeCheckpoint& checkpoint) {
        return std::tuple(checkpoint.enemyLevel, checkpoint.enemyUnits + checkpoint.enemySpells,
                          checkpoint.attackBuff + checkpoint.healthBuff);
    };
    for (int difficulty = 1; difficulty <= terms.LastDifficulty(); ++difficulty) {
        const auto& ladder = terms.Difficulty(difficulty).checkpoints;
        for (std::size_t at = 1; at < ladder.size(); ++at) {
            EXPECT_GE(std::get<0>(strength(ladder[at])), std::get<0>(strength(ladder[at - 1])));
            EXPECT_GE(std::get<1>(strength(ladder[at])), std::get<1>(strength(ladder[at - 1])));
            EXPECT_GE(std::get<2>(strength(ladder[at])), std::get<2>(strength(ladder[at - 1])));
            EXPECT_GT(strength(ladder[at]), strength(ladder[at - 1])) << "difficulty " << difficulty << ", " << at + 1;
        }
        EXPECT_EQ(ladder.back().type, ChallengeCheckpointType::FINAL);
        // The first difficulty has no earlier one to be compared with.
        if (difficulty == 1) continue;
        // Only the two starting points are compared, so a new difficulty may open weaker than the
        // previous one ended.
        EXPECT_GT(strength(ladder.front()), strength(terms.Difficulty(difficulty - 1).checkpoints.front()));
        EXPECT_GT(CostOf(terms, terms.boosters[0], difficulty), CostOf(terms, terms.boosters[0], difficulty - 1));
    }
}

TEST_F(LocalChallenge, TheDeckIsStoredAndEchoedIncompleteButOnlyWithOwnedCardsInRealPlaces) {
    // Fills in only what identifies a card and its place. Health stays at its default, and the
    // answer further down shows that the server supplies it.
    const auto card = [](std::string name, Kind type, int place) {
        return ChallengeCard{.name = std::move(name), .type = type, .placeOrIndex = place};
    };
    // Makes an owned unit ineligible, so the last refused deck fails because the unit has fallen
    // and not because of its name or place.
    ArrangeRun([](ChallengeRecord& record) { record.cards["Rocketman"].out = true; });
    // Each deck is meant to break one rule. Units have places 1 to 4 and spells 1 to 8, so 0, 5
    // and 9 fall just outside. The second hero is accepted on its own further down, which shows
    // that the pair is refused for being two.
    const std::vector<std::pair<std::vector<ChallengeCard>, std::string_view>> refused{
        {{card("Dragon", Kind::UNIT, 1)}, "a unit that the player lacks"},
        {{card("knight", Kind::UNIT, 1)}, "a name in other letters"},
        {{card("Knight", Kind::SPELL, 1)}, "a unit as a spell"},
        {{card("Knight", Kind::UNIT, 0)}, "place 0"},
        {{card("Knight", Kind::UNIT, 5)}, "a place beyond the units"},
        {{card("Cinder", Kind::SPELL, 9)}, "a slot beyond the spells"},
        {{card("Knight", Kind::UNIT, 1), card("Golem", Kind::UNIT, 1)}, "two units in one place"},
        {{card("Knight", Kind::UNIT, 1), card("Knight", Kind::UNIT, 2)}, "a unit twice"},
        {{card("assassin", Kind::HERO, 1), card("cleric", Kind::HERO, 1)}, "two heroes"},
        {{card("Rocketman", Kind::UNIT, 3)}, "a fallen unit"},
    };
    const Deck before = Saved().challenge.deck;
    for (const auto& [deck, why] : refused) {
        EXPECT_EQ(Try(UpdateDeckRequest{.userDeck = deck}), "USER_DECK_INVALID") << why;
        // A refusal must leave the whole stored deck as it was, with no card of the refused deck
        // taken over.
        EXPECT_EQ(Saved().challenge.deck, before) << why;
    }

    // The hero goes to 1 whatever the place it came with.
    const auto answer = Ask(UpdateDeckRequest{
        .userDeck = {card("cleric", Kind::HERO, 7), card("Golem", Kind::UNIT, 4), card("Mend", Kind::SPELL, 2)}});
    EXPECT_EQ(answer.result->resultCode, OperationResult::ResultCode::OK);
    EXPECT_THAT(Names(answer.userDeck), ElementsAre("cleric", "Golem", "Mend"));
    EXPECT_EQ(answer.userDeck[0].placeOrIndex, 1);
    EXPECT_EQ(answer.userDeck[1].placeOrIndex, 4);
    EXPECT_GT(answer.userDeck[1].currHealth, 0);
    EXPECT_EQ(answer.userDeck[2].placeOrIndex, 2);
    EXPECT_EQ(Info().userDeck, answer.userDeck);

    // An empty deck may be stored, since the conditions for fighting are checked only when a
    // battle starts.
    EXPECT_EQ(Try(UpdateDeckRequest{}), "OK");
    EXPECT_THAT(Info().userDeck, IsEmpty());
}

TEST_F(LocalChallenge, ABattleStartsWithTheRunsWoundsAndBuffsAndASecondStartIsRefused) {
    // Golem and Cinder are marked as out while the stored deck is left untouched, so the start of
    // the battle must leave them out by itself.
    ArrangeRun([](ChallengeRecord& record) {
        record.cards["Knight"] = {.wounds = 2, .healthBuff = 3, .attackBuff = 1};
        record.cards["Golem"].out = true;
        record.cards["Cinder"].out = true;
    });
    EXPECT_EQ(Try(StartChallengeBattleRequest{}), "OK");
    const auto comeUp = Take<protocol::table::ComeUpSpectatorResponse>();
    // The first battle is still open, so a second one is refused.
    EXPECT_EQ(Try(StartChallengeBattleRequest{}), "ERROR_START_CHALLENGE_BATTLE");

    server->Arrange([&](Call& call) {
        Table table = *call.store.FindTable(call.session.player);
        EXPECT_EQ(table.terms.gameType, "CHALLENGE");
        const rules::Unit& knight = UnitNamed(table, "Knight");
        const int base = content.catalogue.FindUnit("Knight")->health.At(knight.level);
        // Wounds are taken from the buffed maximum: with a buff of 3 and 2 wounds, the unit starts
        // at base + 3 - 2 = base + 1.
        EXPECT_EQ(knight.MaxHealth(), base + 3);
        EXPECT_EQ(knight.health, base + 1);
        EXPECT_EQ(knight.Attack(), content.catalogue.FindUnit("Knight")->attack.At(knight.level) + 1);
        EXPECT_THROW(UnitNamed(table, "Golem"), std::logic_error);
        const rules::Side& side = table.battle.SideOf(table.terms.seat);
        // A spell may already have been drawn, so both the deck and the hand have to be searched.
        for (const auto* pile : {&side.deck, &side.hand})
            for (const rules::Spell& spell : *pile) EXPECT_NE(spell.card->name, "Cinder");
        // The opponent is the one that the run showed.
        const Team enemy = EnemyAt(call, call.Me().challenge);
        EXPECT_EQ(table.battle.SideOf(rules::OtherSeat(table.terms.seat)).hero->name, enemy.hero.name);
    });
}

TEST_F(LocalChallenge, WithoutAHeroOrALivingUnitInTheDeckNoBattleStarts) {
    // Saving succeeds in both halves of this test and only the start is refused: first for want of
    // a hero, then for want of a unit.
    EXPECT_EQ(Try(UpdateDeckRequest{.userDeck = {{.name = "Knight", .type = Kind::UNIT, .placeOrIndex = 1}}}), "OK");
    EXPECT_EQ(Try(StartChallengeBattleRequest{}), "USER_DECK_INVALID");
    EXPECT_EQ(Try(UpdateDeckRequest{.userDeck = {{.name = "assassin", .type = Kind::HERO, .placeOrIndex = 1}}}), "OK");
    EXPECT_EQ(Try(StartChallengeBattleRequest{}), "USER_DECK_INVALID");
    EXPECT_THAT(Waiting(), IsEmpty());
}

TEST_F(LocalChallenge, AWonBattleCarriesWoundsOverDropsTheFallenAndSpentAndMovesToTheNextCheckpoint) {
    const ChallengeCheckpoint& first = terms.Difficulty(1).checkpoints[0];
    // Read before the battle, because the award is checked as a difference from this balance.
    const Purse purse = Saved().purse;
    const Team firstEnemy = [&] {
        Team team;
        server->Arrange([&](Call& call) { team = EnemyAt(call, call.Me().challenge); });
        return team;
    }();
    std::string spent;
    const auto notify = Fight(true, [&](Table& table) {
        UnitNamed(table, "Knight").health -= 2;
        UnitNamed(table, "Golem").health = 0;
        rules::Side& side = table.battle.SideOf(table.terms.seat);
        // Takes the name from the table, as the test does not fix which spells are in the hand.
        // The spell goes to the discards before it is erased from the hand, because erasing makes
        // the reference to it invalid. Being in the discards is what counts as spent.
        spent = side.hand.at(0).card->name;
        side.discards.push_back(side.hand.at(0));
        side.hand.erase(side.hand.begin());
    });
    EXPECT_EQ(notify.result, ChallengeBattleResult::WIN);
    EXPECT_FALSE(notify.isFinished);
    EXPECT_EQ(notify.currentCheckpoint, 2);
    EXPECT_EQ(notify.coinsAward, first.coins);
    EXPECT_EQ(notify.coins, terms.firstCoins + first.coins);
    EXPECT_EQ(notify.silverAward, first.silver);
    // Silver goes into the player's purse, whereas coins are kept in the challenge record, so the
    // two awards are checked in different places.
    EXPECT_EQ(Saved().purse.silver, purse.silver + first.silver);
    // All four starter units gain experience, including Golem, which fell in this battle.
    EXPECT_EQ(notify.unitsExp.size(), 4u);

    const ChallengeCard& knight = *Find(notify.userUnits, "Knight");
    EXPECT_EQ(knight.currHealth, knight.maxHealth - 2);
    EXPECT_EQ(knight.placeOrIndex, 1);
    // A fallen unit stays in the list of owned units with health 0 and place 0, where 0 means that
    // it has no place in the deck. From the deck itself it is gone.
    const ChallengeCard& golem = *Find(notify.userUnits, "Golem");
    EXPECT_EQ(golem.currHealth, 0);
    EXPECT_EQ(golem.placeOrIndex, 0);
    EXPECT_EQ(Find(notify.userDeck, "Golem"), nullptr);
    EXPECT_NE(Find(notify.userDeck, "Knight"), nullptr);
    EXPECT_THAT(Names(notify.dropoutsSpells), ElementsAre(spent));
    EXPECT_EQ(Find(notify.userDeck, spent), nullptr);
    // For a spell, health serves as a flag: 0 when it is spent, and 1 when it can be used, as the
    // booster test shows.
    EXPECT_EQ(notify.dropoutsSpells[0].currHealth, 0);
    EXPECT_EQ(int(notify.enemyDeck.size()) - 1, terms.Difficulty(1).checkpoints[1].enemyUnits);

    // What the client is told after a restart is the same.
    const ChallengeInfo info = Info();
    EXPECT_EQ(info.userUnits, notify.userUnits);
    EXPECT_EQ(info.userDeck, notify.userDeck);
    EXPECT_EQ(info.enemyDeck, notify.enemyDeck);
    EXPECT_EQ(info.currentCheckpoint, 2);
}

TEST_F(LocalChallenge, ALostBattleKeepsTheCheckpointAndAwardsNothing) {
    // Losses count in a defeat too: the unit that fell is out of the deck although the checkpoint
    // does not move.
    const auto notify = Fight(false, [&](Table& table) { UnitNamed(table, "Knight").health = 0; });
    EXPECT_EQ(notify.result, ChallengeBattleResult::LOOSE);
    EXPECT_EQ(notify.currentCheckpoint, 1);
    EXPECT_EQ(notify.coins, terms.firstCoins);
    EXPECT_EQ(notify.silverAward, 0);
    EXPECT_THAT(notify.unitsExp, IsEmpty());
    EXPECT_EQ(Find(notify.userUnits, "Knight")->currHealth, 0);
    EXPECT_EQ(Find(notify.userDeck, "Knight"), nullptr);
}

TEST_F(LocalChallenge, PassingTheLastCheckpointReachesTheNextDifficultyAndAfterTheLastOneTheRunEnds) {
    const int last = int(terms.Difficulty(1).checkpoints.size());
    ArrangeRun([&](ChallengeRecord& record) {
        // Checkpoint numbers start at 1, so the size of the ladder is also the number of its last
        // checkpoint.
        record.checkpoint = last;
        // Gives the new difficulty something to heal; the check below expects full health again.
        record.cards["Knight"].wounds = 3;
    });
    const auto next = Fight(true);
    // Finished here means that the ladder is done. The run itself goes on at the next difficulty,
    // as the last check of this part shows.
    EXPECT_TRUE(next.isFinished);
    EXPECT_EQ(next.finishType, ChallengeFinishType::ALL_CHECKPOINT_FINISHED);
    EXPECT_TRUE(next.isNewDifficultyReached);
    EXPECT_EQ(next.difficulty, 2);
    EXPECT_EQ(next.currentCheckpoint, 1);
    EXPECT_EQ(next.checkpoints.size(), terms.Difficulty(2).checkpoints.size());
    ASSERT_EQ(next.shopProducts.size(), terms.boosters.size());
    EXPECT_EQ(next.shopProducts[0].cost, CostOf(terms, terms.boosters[0], 2));
    EXPECT_EQ(Find(next.userUnits, "Knight")->currHealth, Find(next.userUnits, "Knight")->maxHealth);
    EXPECT_TRUE(Info().isRunning);

    ArrangeRun([&](ChallengeRecord& record) {
        // Jumps to the final checkpoint of the final difficulty, where a win has no further ladder
        // to lead to. The run then closes, and the timeout gives the length of the pause.
        record.difficulty = terms.LastDifficulty();
        record.checkpoint = int(terms.Difficulty(terms.LastDifficulty()).checkpoints.size());
    });
    const auto end = Fight(true);
    EXPECT_TRUE(end.isFinished);
    EXPECT_FALSE(end.isNewDifficultyReached);
    EXPECT_EQ(end.startTimeout, std::chrono::milliseconds(terms.pause).count());
    const ChallengeInfo closed = Info();
    EXPECT_FALSE(closed.isRunning);
    EXPECT_THAT(closed.userUnits, IsEmpty());
    EXPECT_EQ(Try(StartChallengeBattleRequest{}), "CHALLENGE_IS_FINISHED");
}

TEST_F(LocalChallenge, RunsEndAndStartAgainOnTheClock) {
    ArrangeRun([](ChallengeRecord& record) {
        record.checkpoint = 3;
        record.cards["Knight"].out = true;
    });
    // Stops one second before the end to check the remainder of 1000 milliseconds. One second
    // later the time is exactly used up, and the run must already count as closed.
    Pass(terms.runLength - 1s);
    EXPECT_EQ(Info().stateChangeTimeout, 1000);
    Pass(1s);
    const ChallengeInfo closed = Info();
    EXPECT_FALSE(closed.isRunning);
    // While the challenge is closed, the same field counts down to the next opening.
    EXPECT_EQ(closed.stateChangeTimeout, std::chrono::milliseconds(terms.pause).count());
    EXPECT_EQ(Try(BuyCoinsRequest{.coinAmount = terms.coinPacks[0].coins}), "COIN_BUYING_DISABLED");

    // The new run starts at the exact end of the pause, from checkpoint 1 and with the fallen unit
    // alive again.
    Pass(terms.pause);
    const ChallengeInfo opened = Info();
    EXPECT_TRUE(opened.isRunning);
    EXPECT_EQ(opened.currentCheckpoint, 1);
    EXPECT_GT(Find(opened.userUnits, "Knight")->currHealth, 0);
    EXPECT_EQ(opened.coins, terms.firstCoins);  // coins outlast runs, and are given only once
}

// As after a change of the ladders under a saved run.
TEST_F(LocalChallenge, ARunBeyondTheLaddersIsBroughtBackOntoThem) {
    ArrangeRun([](ChallengeRecord& record) {
        record.difficulty = 99;
        record.checkpoint = 99;
    });
    // Each value is limited to the highest that exists: difficulty 99 becomes the last difficulty,
    // and checkpoint 99 the last one of that difficulty's ladder.
    const ChallengeInfo info = Info();
    EXPECT_EQ(info.difficulty, terms.LastDifficulty());
    EXPECT_EQ(info.currentCheckpoint, int(info.checkpoints.size()));
    EXPECT_EQ(Try(StartChallengeBattleRequest{}), "OK");
}

TEST_F(LocalChallenge, ARunThatEndsDuringABattleTakesNothingFromIt) {
    // Fight cannot be used here, since the clock has to move between the start and the end of the
    // battle.
    EXPECT_EQ(Try(StartChallengeBattleRequest{}), "OK");
    Pass(terms.runLength);
    Current().inbox.clear();
    server->Arrange([](Call& call) { DecideBattle(call, true); });
    const auto notify = Take<ChallengeBattleResultNotify>();
    EXPECT_TRUE(notify.isFinished);
    // The battle was won, yet neither coins nor progress follow, because the run was over before
    // the result came in.
    EXPECT_EQ(notify.coinsAward, 0);
    EXPECT_EQ(notify.currentCheckpoint, 1);
    EXPECT_EQ(notify.startTimeout, std::chrono::milliseconds(terms.pause).count());
}

// The one card that a booster answer names.
ChallengeCard Only(const BuyAndUseProductResponse& answer) {
    // Throwing ends the test at this point, whereas a failed expectation would carry on and read
    // an element that may not exist.
    if (answer.userCard.size() != 1) throw std::logic_error("the answer names other than one card");
    return answer.userCard[0];
}

const ChallengeBooster& Booster(const ChallengeTerms& terms, ChallengeProductEffect effect) {
    // The terms must offer a booster with this effect, because the search result is used directly.
    // If several do, the first one is returned, as a reference into the terms.
    return *std::ranges::find(terms.boosters, effect, &ChallengeBooster::effect);
}

TEST_F(LocalChallenge, ABoosterCostsItsPricePerCardAndChangesOnlyCardsInNeed) {
    ArrangeRun([](ChallengeRecord& record) {
        record.coins = 500;
        record.cards["Knight"].wounds = 5;
        record.cards["Golem"].wounds = 1;
        record.cards["Rocketman"].out = true;
        // Index 2 is place 3, where Rocketman stands. Together with the spell slot below, this
        // imitates what a battle does: a card that is out also leaves the deck.
        record.deck.units[2].clear();
        record.cards["Cinder"].out = true;
        record.deck.spells[0].clear();
    });
    const ChallengeBooster& heal = Booster(terms, ChallengeProductEffect::HEAL);
    const int cost = CostOf(terms, heal, 1);
    const auto healed = Ask(BuyAndUseProductRequest{.productName = heal.name, .cardName = {"Knight", "Golem"}});
    EXPECT_EQ(healed.result->resultCode, OperationResult::ResultCode::OK);
    // The price is charged once for each named card, here twice.
    EXPECT_EQ(healed.coins, 500 - 2 * cost);
    ASSERT_THAT(Names(healed.userCard), ElementsAre("Knight", "Golem"));
    // Healing stops at full health. With a booster value of 3, Knight would go from 5 wounds to 2,
    // and Golem from 1 to 0 and not below.
    EXPECT_EQ(healed.userCard[0].currHealth, healed.userCard[0].maxHealth - std::max(0, 5 - heal.value));
    EXPECT_EQ(healed.userCard[1].currHealth, healed.userCard[1].maxHealth);
    EXPECT_EQ(healed.userCard[0].placeOrIndex, 1);

    const auto use = [&](ChallengeProductEffect effect, std::string card) {
        return Ask(BuyAndUseProductRequest{.productName = Booster(terms, effect).name, .cardName = {std::move(card)}});
    };
    const auto raised = use(ChallengeProductEffect::RESURRECT, "Rocketman");
    EXPECT_GT(Only(raised).currHealth, 0);
    EXPECT_EQ(Only(raised).placeOrIndex, 0);  // it left the deck when it fell
    const auto restored = use(ChallengeProductEffect::RESTORE_SPELL, "Cinder");
    EXPECT_EQ(Only(restored).type, Kind::SPELL);
    EXPECT_EQ(Only(restored).currHealth, 1);
    const auto raged = use(ChallengeProductEffect::RAGE, "Lamplighter");
    EXPECT_EQ(Only(raged).attackBuff, Booster(terms, ChallengeProductEffect::RAGE).value);
    const auto fortified = use(ChallengeProductEffect::FORTIFY, "Lamplighter");
    EXPECT_EQ(Only(fortified).maxHealthBuff, Booster(terms, ChallengeProductEffect::FORTIFY).value);
    // Fortifying raises current health along with the maximum, so a unit that was whole stays
    // whole.
    EXPECT_EQ(Only(fortified).currHealth, Only(fortified).maxHealth);

    // Read after the successful purchases, so that each refusal below can be compared with the
    // same balance.
    const int coins = Saved().challenge.coins;
    // These cases build on the state left above: Golem is unhurt because it was healed. In the
    // last one two targets would do, but one bad name refuses the whole request and nothing is
    // charged.
    const std::vector<std::tuple<BuyAndUseProductRequest, std::string_view, std::string_view>> refused{
        {{.productName = "elixir", .cardName = {"Knight"}}, "PRODUCT_NOT_FOUND", "an unknown booster"},
        {{.productName = heal.name}, "FAILED_TO_USE_PRODUCT", "no card"},
        {{.productName = heal.name, .cardName = {"Golem"}}, "FAILED_TO_USE_PRODUCT", "an unhurt unit"},
        {{.productName = heal.name, .cardName = {"Dragon"}}, "FAILED_TO_USE_PRODUCT", "a unit that the player lacks"},
        {{.productName = heal.name, .cardName = {"knight"}}, "FAILED_TO_USE_PRODUCT", "a name in other letters"},
        {{.productName = heal.name, .cardName = {"Mend"}}, "FAILED_TO_USE_PRODUCT", "a unit's booster on a spell"},
        {{.productName = Booster(terms, ChallengeProductEffect::RESURRECT).name, .cardName = {"Golem"}},
         "FAILED_TO_USE_PRODUCT", "raising a living unit"},
        {{.productName = Booster(terms, ChallengeProductEffect::RESTORE_SPELL).name, .cardName = {"Mend"}},
         "FAILED_TO_USE_PRODUCT", "a spell that is not spent"},
        {{.productName = Booster(terms, ChallengeProductEffect::RAGE).name, .cardName = {"Knight", "Golem", "Dragon"}},
         "FAILED_TO_USE_PRODUCT", "one target of three that is not owned"},
    };
    for (const auto& [request, code, why] : refused) {
        EXPECT_EQ(Try(request), code) << why;
        EXPECT_EQ(Saved().challenge.coins, coins) << why;
    }
    ArrangeRun([&](ChallengeRecord& record) {
        // One coin short of the price for a single card, so the refusal must leave the wounds as
        // they are.
        record.coins = cost - 1;
        record.cards["Knight"].wounds = 5;
    });
    EXPECT_EQ(Try(BuyAndUseProductRequest{.productName = heal.name, .cardName = {"Knight"}}), "FAILED_TO_USE_PRODUCT");
    EXPECT_EQ(Saved().challenge.cards.at("Knight").wounds, 5);
}

TEST_F(LocalChallenge, CoinsCostGoldWhichTheMoneyServicePushes) {
    const CoinPack& pack = terms.coinPacks.at(1);
    // The extra 3 gold shows that exactly the price was taken, and it is too little for a second
    // purchase.
    Arrange([&](Player& player) { player.purse.gold = pack.gold + 3; });
    // Sent without waiting for one answer, because a purchase brings two messages, which are then
    // taken by type: the cash notification and the response.
    Send(BuyCoinsRequest{.coinAmount = pack.coins});
    EXPECT_EQ(Take<protocol::money::UserCashNotification>().accountRecord->cashAvailable, 3);
    const auto bought = Take<BuyCoinsResponse>();
    EXPECT_EQ(bought.result->resultCode, OperationResult::ResultCode::OK);
    EXPECT_EQ(bought.goldSpent, pack.gold);
    EXPECT_EQ(bought.coinsPurchased, pack.coins);
    EXPECT_EQ(bought.totalCoins, terms.firstCoins + pack.coins);
    EXPECT_EQ(bought.prices.size(), terms.coinPacks.size());

    EXPECT_EQ(Try(BuyCoinsRequest{.coinAmount = pack.coins}), "COIN_PURCHASE_FAILED");
    EXPECT_EQ(Try(BuyCoinsRequest{.coinAmount = pack.coins + 1}), "COIN_PURCHASE_FAILED");
    EXPECT_EQ(Saved().challenge.coins, terms.firstCoins + pack.coins);
    EXPECT_EQ(Saved().purse.gold, 3);
}

TEST_F(LocalChallenge, TheTopHasAHundredMadeUpPlayersAndThePlayersOwnRowOnceTheyHaveFought) {
    auto top = Ask(UserChallengeProgressTopRequest{.startPlace = 0, .topSize = 100});
    ASSERT_EQ(top.topResc.size(), 100u);
    EXPECT_EQ(top.userTopRec, nullptr);
    for (int place = 1; place <= 100; ++place) {
        const UserChallengeProgressTopRec& row = top.topResc[place - 1];
        EXPECT_EQ(row.place, place);
        EXPECT_FALSE(row.userNick.empty());
        EXPECT_NE(row.userId, id);
        EXPECT_GE(row.difficult, 1);
        // Rows run from best to worst by difficulty, then checkpoint. Ties are allowed, so
        // neighbours may be equal.
        if (place > 1)
            EXPECT_LE(std::tie(row.difficult, row.checkpoint),
                      std::tie(top.topResc[place - 2].difficult, top.topResc[place - 2].checkpoint));
    }

    Fight(true);
    top = Ask(UserChallengeProgressTopRequest{.startPlace = 0, .topSize = 100});
    ASSERT_TRUE(top.userTopRec.get() != nullptr);
    EXPECT_EQ(top.userTopRec->userId, id);
    EXPECT_EQ(top.userTopRec->difficult, 1);
    EXPECT_EQ(top.userTopRec->checkpoint, 2);
    // One win leaves the player behind the hundred made-up rows, so the own row comes separately
    // and not as part of the list.
    EXPECT_GT(top.userTopRec->place, 100);

    // Raises only the best difficulty and leaves the current one alone, which shows that the
    // ranking follows the best result. The player's row now appears in the list itself, at index
    // place - 1.
    ArrangeRun([&](ChallengeRecord& record) { record.bestDifficulty = terms.LastDifficulty(); });
    top = Ask(UserChallengeProgressTopRequest{.startPlace = 0, .topSize = 100});
    EXPECT_LE(top.userTopRec->place, 100);
    EXPECT_EQ(top.topResc[top.userTopRec->place - 1].userId, id);
}

// The challenge behind a level, and a booster whose price for many cards does not fit in 32 bits.
const Content& GatedContent() {
    // Static because the function returns a reference that fixtures keep using, and so that the
    // data is loaded only once for all the gated tests.
    static Content content(ShippedDirectory());
    // Initialising a static runs the changes a single time, before the content is first handed
    // out.
    static const bool changed = [] {
        content.account.featureLevels[protocol::profile::GameFeatureType::CHALLENGE] = 2;
        content.challenge.boosters[0].cost = 1'000'000'000;
        // Equal to the price of one card at the first difficulty, so the player can afford exactly
        // one use.
        content.challenge.firstCoins = 1'000'000'000;
        return true;
    }();
    (void)changed;
    return content;
}

class GatedChallenge : public LocalChallenge {
protected:
    // The chosen base constructor opens no run, as the player starts below the required level.
    GatedChallenge() : LocalChallenge(GatedContent()) {}
};

TEST_F(GatedChallenge, BelowItsLevelEveryRequestIsRefusedAndALevelUpOpensIt) {
    Current().inbox.clear();
    EXPECT_EQ(Try(ChallengeInfoRequest{}), "ACCESS_NOT_ALLOWED");
    EXPECT_EQ(Try(StartChallengeBattleRequest{}), "ACCESS_NOT_ALLOWED");
    // An empty deck is otherwise accepted, so this refusal can only come from the level.
    EXPECT_EQ(Try(UpdateDeckRequest{}), "ACCESS_NOT_ALLOWED");
    EXPECT_EQ(Try(UserChallengeProgressTopRequest{}), "ACCESS_NOT_ALLOWED");
    // The list of levels starts at index 0, so index 1 holds the experience for level 2, which the
    // changed content requires.
    Arrange([&](Player& player) { player.experience = content.account.levels.at(1); });
    EXPECT_EQ(Try(ChallengeInfoRequest{}), "OK");
}

TEST_F(GatedChallenge, APriceForManyCardsIsReckonedIn64Bits) {
    Arrange([&](Player& player) { player.experience = content.account.levels.at(1); });
    // Opens the run, which the constructor left out, before its record is edited.
    Info();
    ArrangeRun([](ChallengeRecord& record) {
        for (const char* unit : {"Knight", "Golem", "Rocketman", "Lamplighter", "Knight"})
            record.cards[unit].wounds = 1;
    });
    const ChallengeBooster& dear = content.challenge.boosters[0];
    // Five names at 1,000,000,000 each make 5,000,000,000. Cut to 32 bits this would be
    // 705,032,704, which the player could pay, so the refusal shows that the full sum is compared.
    EXPECT_EQ(Try(BuyAndUseProductRequest{.productName = dear.name,
                                          .cardName = {"Knight", "Golem", "Rocketman", "Lamplighter", "Knight"}}),
              "FAILED_TO_USE_PRODUCT");
    EXPECT_EQ(Saved().challenge.coins, 1'000'000'000);
    // A single card costs exactly what the player has, so a balance equal to the price is enough
    // and ends at 0.
    EXPECT_EQ(Try(BuyAndUseProductRequest{.productName = dear.name, .cardName = {"Knight"}}), "OK");
    EXPECT_EQ(Saved().challenge.coins, 0);
}

}  // namespace
}  // namespace mg::server
