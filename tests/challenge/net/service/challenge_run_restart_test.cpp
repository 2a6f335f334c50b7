// A run survives a kill of the game: after a checkpoint's battle and a restart, the state that the game rebuilds
// from the server is the one that it held before.
#include <string>
#include <vector>

#include "account/account_test.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_micro_services.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "protocol/modes/challenge.hpp"

namespace mg::challenge {
namespace {

namespace wire = protocol::challenge;

// Runs whole battles against the game's own server, unlike the tests that answer for it, so the
// run's figures come from real play. AwaitRun has to come before State or Snapshot, since both
// follow the service and its state without asking whether they are there.
class ChallengeRun : public account::AccountTest {
protected:
    static IChallengeState& State() { return *ChallengeService()->ChallengeState(); }
    // Right after a login or a restart the service, its state or the run's description may still
    // be absent, so the three are asked for in that order and the pointers are followed only once
    // they are set.
    void AwaitRun() {
        driver.Await([] {
            auto* service = ChallengeService();
            return service && service->ChallengeState() && service->ChallengeState()->IsInitialized();
        }, "the run's description");
    }
    // What the player can see of the run, as one line a fact.
    static std::vector<std::string> Snapshot() {
        // The lines keep the order of the game's own lists and are not sorted, so comparing two
        // snapshots also compares the order of the cards.
        const IChallengeState& state = State();
        std::vector<std::string> lines{fmt::format("running={} difficulty={} checkpoint={} coins={}", state.IsRunning(),
                                                   state.Difficulty(), state.CurrentCheckpoint(), state.Coins())};
        for (const auto* list : {&state.UserHeroes(), &state.UserUnits(), &state.UserSpells()}) {
            for (const auto& card : *list) lines.push_back("card " + card->ToString());
        }
        for (const auto* deck : {&state.UserDeck(), &state.EnemyDeck()}) {
            // The deck is told by its address, which works because the loop holds pointers to the
            // state's own two decks and not copies.
            const char* whose = deck == &state.UserDeck() ? "user" : "enemy";
            if (deck->Hero()) lines.push_back(fmt::format("{} hero {}", whose, deck->Hero()->ToString()));
            for (const auto& card : deck->Units()) lines.push_back(fmt::format("{} unit {}", whose, card->ToString()));
            for (const auto& card : deck->Spells()) lines.push_back(fmt::format("{} spell {}", whose, card->ToString()));
        }
        return lines;
    }
};

TEST_F(ChallengeRun, AfterAFoughtCheckpointAndARestartTheRunIsTheOneTheServerKeeps) {
    Enter();
    AwaitRun();
    ASSERT_TRUE(State().IsRunning());
    ASSERT_TRUE(State().UserDeck().Hero()) << "the server gives a new run a deck";
    const auto fresh = Snapshot();
    bool started = false, ended = false;
    // Subscribed before the battle is asked for, so that its result cannot come unheard.
    const auto result = ChallengeService()->GetMicroService<ChallengeBattleResultMicroService>()
                            ->OnBattleResultReceived.Subscribe([&] { ended = true; });
    // A refusal leaves started false, so the wait below does not end on it.
    ChallengeService()->GetMicroService<ChallengeBattleRunnerMicroService>()->StartChallengeBattle(
        [&](const wire::StartChallengeBattleResponse& response) { started = protocol::IsOk(response); });
    driver.Await([&] { return started; }, "the battle's start");
    Do("await-window Battle\nplay-battle 7");
    driver.Await([&] { return ended; }, "the battle's result");
    Wait(1);
    const auto before = Snapshot();
    // If the battle changed nothing, a restart that lost it and began a new run would pass the
    // last comparison too.
    ASSERT_NE(before, fresh) << "the battle has left its marks on the run";

    Do("restart");
    AwaitData();
    AwaitRun();
    EXPECT_EQ(Snapshot(), before);
}

}  // namespace
}  // namespace mg::challenge
