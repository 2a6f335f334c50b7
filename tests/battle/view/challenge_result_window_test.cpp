#include "battle/view/window/results/challenge_battle_result_window.hpp"

#include "support/game_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::battle {
namespace {

using protocol::challenge::CardType;
using protocol::challenge::ChallengeBattleResult;
using protocol::challenge::ChallengeCard;

// The run's cards as the challenge would keep them.
class ChallengeRun final : public IChallengeState {
public:
    const ChallengeDeck& UserDeck() const override { return _deck; }
    const ChallengeDeck& EnemyDeck() const override { return _deck; }
    const std::vector<ChallengeCardData>& UserUnits() const override { return units; }
    const std::vector<ChallengeCardData>& UserSpells() const override { return spells; }

    std::vector<ChallengeCardData> units{{.name = "Knight", .SkinNumber = 1}, {.name = "Golem", .SkinNumber = 2}};
    std::vector<ChallengeCardData> spells{{.name = "Cinder", .type = CardType::SPELL, .SkinNumber = 1}};

private:
    ChallengeDeck _deck;
};

class ChallengeResult : public GameTest {
protected:
    ChallengeResult() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby");
        World::Current().Provide<IChallengeState>(std::make_shared<ChallengeRun>());
    }

    ChallengeBattleResultWindow& Open(ChallengeBattleResultWindowParameters parameters) {
        parameters.OnClose = [this] { ++closes; };
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::ChallengeBattleResult, std::move(parameters));
        Step(2);
        return The<ChallengeBattleResultWindow>();
    }

    int closes = 0;
};

TEST_F(ChallengeResult, FallenUnitsAndSpentSpellsJoinWhatIsLeftInDeckOrderAndACardOutsideThePoolHasItsFirstSkin) {
    ChallengeBattleResultWindowParameters parameters;
    parameters.BattleResult.result = ChallengeBattleResult::LOOSE;
    parameters.UnitsLeftInDeck = {{.name = "Ronin", .PlaceOrIndexInDeck = 3, .Health = 9}};
    parameters.BattleResult.userUnits = {
        ChallengeCard{.name = "Golem", .type = CardType::UNIT, .placeOrIndex = 4, .currHealth = 0, .maxHealth = 48},
        ChallengeCard{.name = "Knight", .type = CardType::UNIT, .placeOrIndex = 1, .currHealth = 0, .maxHealth = 38},
        ChallengeCard{.name = "Bonebow", .type = CardType::UNIT, .placeOrIndex = 2, .currHealth = 0},
        ChallengeCard{.name = "Wisp", .type = CardType::UNIT, .placeOrIndex = 5, .currHealth = 12}};
    parameters.BattleResult.dropoutsSpells = {ChallengeCard{.name = "Cinder", .type = CardType::SPELL}};
    const ChallengeBattleResultWindow& window = Open(parameters);

    std::vector<std::pair<std::string, int>> units;
    for (const ChallengeCardData& card : window.Units()) units.emplace_back(card.name, card.SkinNumber);
    const std::vector<std::pair<std::string, int>> expected{{"Knight", 1}, {"Bonebow", 0}, {"Ronin", 0}, {"Golem", 2}};
    EXPECT_EQ(units, expected) << "the survivor out of the left-overs stays away";
    ASSERT_EQ(window.Spells().size(), 1u);
    EXPECT_EQ(window.Spells()[0].SkinNumber, 1);
    EXPECT_TRUE(Logged("Bonebow is not among the player's challenge cards"));
    EXPECT_TRUE(IsVisible("LoosePlate"));
}

TEST_F(ChallengeResult, ANewDifficultyTitlesTheChestBeforeTheEndOfTheRun) {
    using Notify = protocol::challenge::ChallengeBattleResultNotify;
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
    window.OnOkButtonClicked();
    EXPECT_EQ(closes, 0);
    Wait(0.6);
    EXPECT_TRUE(IsVisible("WinPlate"));
    window.OnOkButtonClicked();
    Do("await-window Safe");
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace mg::battle
