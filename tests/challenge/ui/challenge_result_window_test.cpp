/*
 * Checks the window that follows a challenge battle, inside a game booted against the local
 * server. The fixture replaces the run's cards with known ones, and the tests pass in a battle
 * result together with the units left in the deck. The window merges the two into the lists it
 * shows, taking skins from the player's cards. The last test goes without prepared results and
 * fights a battle to reach the window.
 */
#include "challenge/ui/result/challenge_battle_result_window.hpp"

#include <algorithm>
#include <cstdlib>

#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_micro_services.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "challenge/ui/cards/challenge_card_lists.hpp"
#include "protocol/codec/container.hpp"
#include "support/game_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {
namespace {

using protocol::challenge::CardType;
using protocol::challenge::ChallengeBattleResult;
using protocol::challenge::ChallengeCard;

using challenge::ChallengeCardData;
using challenge::ChallengeCardDataPtr;

// The defaults describe a card outside the deck, with place 0, that has no health left.
ChallengeCardDataPtr Record(std::string name, CardType type, int skin, int place = 0, int health = 0) {
    auto card = std::make_shared<ChallengeCardData>(std::move(name), type);
    card->SkinNumber = skin;
    card->PlaceOrIndexInDeck = place;
    card->Health = health;
    return card;
}

class ChallengeResult : public GameTest {
protected:
    // Boots the game up to its lobby, because the window is tested with the running game's own
    // state and services.
    ChallengeResult() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby");
        // The run's own state, with the cards of this test in place of the server's.
        run = dynamic_cast<challenge::ChallengeState*>(ChallengeRunState());
        if (!run) throw std::logic_error("The game has no challenge state");
        // The description has to arrive before the cards are replaced, or it could come later and
        // overwrite them.
        driver.Await([this] { return run->IsInitialized(); }, "the run's description");
        run->ChangeUserUnits({Record("Knight", CardType::UNIT, 1), Record("Golem", CardType::UNIT, 2),
                              Record("Ronin", CardType::UNIT, 0, 3, 9)});
        run->ChangeUserSpells({Record("Cinder", CardType::SPELL, 1)});
        // The deck takes the units that have a place. Knight and Golem have 0, so it holds Ronin
        // alone, at place 3 with health 9.
        run->UserDeck().UpdateCardsData({}, run->UserUnits(), run->UserSpells());
    }

    // Takes the parameters by value because it adds its own OnClose, which counts how often the
    // window reports being closed.
    ChallengeBattleResultWindow& Open(ChallengeBattleResultWindowParameters parameters) {
        parameters.OnClose = [this] { ++closes; };
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::ChallengeBattleResult, std::move(parameters));
        Step(2);
        return The<ChallengeBattleResultWindow>();
    }

    challenge::ChallengeState* run = nullptr;
    int closes = 0;
};

TEST_F(ChallengeResult, FallenUnitsAndSpentSpellsJoinWhatIsLeftInDeckOrderAndACardOutsideThePoolHasItsFirstSkin) {
    ChallengeBattleResultWindowParameters parameters;
    parameters.BattleResult.result = ChallengeBattleResult::LOOSE;
    parameters.UnitsLeftInDeck = run->UserDeck().Units();
    // The fallen units, at places 4, 1 and 2, join Ronin, who was left at 3. Sorted by place that
    // gives Knight, Bonebow, Ronin, Golem. Wisp has 12 health left and is not among the
    // left-overs, so it does not appear.
    parameters.BattleResult.userUnits = {
        ChallengeCard{.name = "Golem", .type = CardType::UNIT, .placeOrIndex = 4, .currHealth = 0, .maxHealth = 48},
        ChallengeCard{.name = "Knight", .type = CardType::UNIT, .placeOrIndex = 1, .currHealth = 0, .maxHealth = 38},
        ChallengeCard{.name = "Bonebow", .type = CardType::UNIT, .placeOrIndex = 2, .currHealth = 0},
        ChallengeCard{.name = "Wisp", .type = CardType::UNIT, .placeOrIndex = 5, .currHealth = 12}};
    // The spent spell comes without a skin. The 1 expected below is found by looking Cinder up
    // among the player's spells; Bonebow, who is not among the units, gets 0.
    parameters.BattleResult.dropoutsSpells = {ChallengeCard{.name = "Cinder", .type = CardType::SPELL}};
    const ChallengeBattleResultWindow& window = Open(parameters);

    std::vector<std::pair<std::string, int>> units;
    for (const auto& card : window.Units()) units.emplace_back(card->Name, card->SkinNumber);
    const std::vector<std::pair<std::string, int>> expected{{"Knight", 1}, {"Bonebow", 0}, {"Ronin", 0}, {"Golem", 2}};
    EXPECT_EQ(units, expected) << "the survivor out of the left-overs stays away";
    // An assertion rather than an expectation, since the next line reads the first element.
    ASSERT_EQ(window.Spells().size(), 1u);
    EXPECT_EQ(window.Spells()[0]->SkinNumber, 1);
    EXPECT_TRUE(Logged("Bonebow is not among the player's challenge cards"));
    EXPECT_TRUE(IsVisible("LoosePlate"));
    EXPECT_EQ(The<challenge::ChallengeCardDataList>("Cards/Units").ItemsList().size(), 4u);
}

TEST_F(ChallengeResult, KeepsTheDecksCardsWhenTheDeckIsRebuiltAfterTheResult) {
    ChallengeBattleResultWindowParameters parameters;
    parameters.BattleResult.result = ChallengeBattleResult::WIN;
    parameters.UnitsLeftInDeck = run->UserDeck().Units();
    const ChallengeBattleResultWindow& window = Open(parameters);
    // Empties the deck while the window is open. The window must hold its own list of the units,
    // though the records in it are still the run's: the check below compares pointers, not
    // contents.
    run->UserDeck().UpdateCardsData({}, {}, {});
    ASSERT_EQ(window.Units().size(), 1u);
    EXPECT_EQ(window.Units()[0], run->UserUnits()[2]) << "the run's own record, shared";
}

TEST_F(ChallengeResult, ANewDifficultyTitlesTheChestBeforeTheEndOfTheRun) {
    using Notify = protocol::challenge::ChallengeBattleResultNotify;
    // Both flags are set, and the new difficulty wins over the end of the run. With neither there
    // is no title at all.
    EXPECT_EQ(ChallengeBattleResultWindow::GetTitleForRewardsWindow(
                  Notify{.isFinished = true, .isNewDifficultyReached = true, .difficulty = 3}),
              "Difficulty 3 reached!");
    EXPECT_EQ(ChallengeBattleResultWindow::GetTitleForRewardsWindow(Notify{.isFinished = true}), "The run is over");
    EXPECT_EQ(ChallengeBattleResultWindow::GetTitleForRewardsWindow(Notify{}), "");
}

TEST_F(ChallengeResult, AWinIsConfirmedOnlyAfterAMomentAndThenOpensTheChest) {
    ChallengeBattleResultWindowParameters parameters;
    parameters.BattleResult.result = ChallengeBattleResult::WIN;
    parameters.BattleResult.silverAward = 50;
    ChallengeBattleResultWindow& window = Open(parameters);
    // A press right after opening is ignored, so a tap left over from the battle cannot dismiss
    // the result. After 0.6 s the same call closes the window once and leads on to the chest.
    window.OnOkButtonClicked();
    EXPECT_EQ(closes, 0);
    Wait(0.6);
    EXPECT_TRUE(IsVisible("WinPlate"));
    window.OnOkButtonClicked();
    Do("await-window Safe");
    EXPECT_EQ(closes, 1);
}

// A real run on the local server: two units go in wounded, one has fallen before, and the battle may cost more.
TEST_F(ChallengeResult, AFoughtBattleShowsTheRunsWoundedAndFallenUnits) {
    // The server prepares the wounded run first, and the restart makes the game load it.
    Do("server challenge wounded\nrestart\nawait-window Lobby");
    // The pointer is fetched again because the one from the fixture belongs to the game before the
    // restart.
    run = dynamic_cast<challenge::ChallengeState*>(ChallengeRunState());
    ASSERT_TRUE(run);
    driver.Await([this] { return run->IsInitialized() && run->HasUserCards(); }, "the run's description");
    auto* runner = challenge::ChallengeService()->GetMicroService<challenge::ChallengeBattleRunnerMicroService>();
    ASSERT_TRUE(runner);
    // Set by the server's answer, which arrives later, so it is checked only once the battle
    // window has come.
    bool started = false;
    runner->StartChallengeBattle(
        [&](const protocol::challenge::StartChallengeBattleResponse& answer) { started = protocol::IsOk(answer); });
    Do("await-window Battle");
    ASSERT_TRUE(started);
    Do("play-battle 7\nawait-window ChallengeBattleResult");
    // MG_SHOTS=/tmp/shots keeps a picture of the result; otherwise the test leaves nothing behind.
    if (const char* folder = std::getenv("MG_SHOTS")) Do(fmt::format("shot {}/challenge_result.png", folder));

    const auto& window = The<ChallengeBattleResultWindow>();
    // Wounded means strictly between zero and full health, and fallen means below 1, so no unit is
    // counted in both.
    const auto wounded = std::ranges::count_if(
        window.Units(), [](const auto& card) { return card->Health > 0 && card->Health < card->MaxHealth; });
    const auto fallen = std::ranges::count_if(window.Units(), [](const auto& card) { return card->Health < 1; });
    // The battle's outcome is not fixed, so the checks give lower limits. Two units went in
    // wounded and one had already fallen, which makes at least three together, however many more
    // are lost.
    EXPECT_GE(wounded + fallen, 3) << "both wounded units either stay wounded or fall";
    EXPECT_GE(fallen, 1) << "the unit that fell before the battle";
    EXPECT_GE(window.Spells().size(), 1u) << "the spell spent before the battle";
    // Compares the list on screen with the window's own, so a unit that is known but not drawn
    // would be noticed.
    EXPECT_EQ(The<challenge::ChallengeCardDataList>("Cards/Units").ItemsList().size(), window.Units().size());
}

}  // namespace
}  // namespace mg::challenge
