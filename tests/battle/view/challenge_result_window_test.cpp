/*
 * Runs the challenge battle's result window inside a booted game and checks what it shows and when
 * it can be closed. The fixture walks through the intro to the lobby, fills a ChallengeState with
 * a small pool of cards and provides it to the World as the IChallengeState before a window is
 * opened. Each window test then builds its parameters, opens the window through the WindowsManager
 * and reads back its cards, plates or closing. The tests reach the provided state through the
 * pointer `run` and count closings in `closes`; the titles for the chest come from a static method
 * and need no window.
 */
#include "battle/view/window/results/challenge_battle_result_window.hpp"

#include "challenge/net/data/challenge_state.hpp"

#include "support/game_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::battle {
namespace {

using protocol::challenge::CardType;
using protocol::challenge::ChallengeBattleResult;
using protocol::challenge::ChallengeCard;

using challenge::ChallengeCardData;
using challenge::ChallengeCardDataPtr;

// A record left with zero place and health stays in the pool without joining the deck. Of the
// three units below, the one given place 3 and health 9 is the deck's sole unit.
ChallengeCardDataPtr Record(std::string name, CardType type, int skin, int place = 0, int health = 0) {
    auto card = std::make_shared<ChallengeCardData>(std::move(name), type);
    card->SkinNumber = skin;
    card->PlaceOrIndexInDeck = place;
    card->Health = health;
    return card;
}

class ChallengeResult : public GameTest {
protected:
    ChallengeResult() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby");
        auto state = std::make_shared<challenge::ChallengeState>(coins);
        state->ChangeUserUnits({Record("Knight", CardType::UNIT, 1), Record("Golem", CardType::UNIT, 2),
                                Record("Ronin", CardType::UNIT, 0, 3, 9)});
        state->ChangeUserSpells({Record("Cinder", CardType::SPELL, 1)});
        // The deck is filled from the state's own lists, so this has to follow both Change calls.
        state->UserDeck().UpdateCardsData({}, state->UserUnits(), state->UserSpells());
        // Taken before the move below empties `state`. The pointer does not own the
        // ChallengeState, which lives on through the World's share.
        run = state.get();
        World::Current().Provide<challenge::IChallengeState>(std::move(state));
    }

    ChallengeBattleResultWindow& Open(ChallengeBattleResultWindowParameters parameters) {
        // Replaces whatever OnClose the caller set, which is why the parameters come by value.
        parameters.OnClose = [this] { ++closes; };
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::ChallengeBattleResult, std::move(parameters));
        Step(2);
        return The<ChallengeBattleResultWindow>();
    }

    core::UserProperty<std::int64_t> coins{"CHALLENGE_COINS"};
    challenge::ChallengeState* run = nullptr;
    int closes = 0;
};

TEST_F(ChallengeResult, FallenUnitsAndSpentSpellsJoinWhatIsLeftInDeckOrderAndACardOutsideThePoolHasItsFirstSkin) {
    ChallengeBattleResultWindowParameters parameters;
    parameters.BattleResult.result = ChallengeBattleResult::LOOSE;
    parameters.UnitsLeftInDeck = run->UserDeck().Units();
    // Listed out of order, so that the order shown has to come from placeOrIndex: Knight 1,
    // Bonebow 2, Ronin 3 from the deck, Golem 4. Wisp at 5 still has 12 health and is dropped.
    parameters.BattleResult.userUnits = {
        ChallengeCard{.name = "Golem", .type = CardType::UNIT, .placeOrIndex = 4, .currHealth = 0, .maxHealth = 48},
        ChallengeCard{.name = "Knight", .type = CardType::UNIT, .placeOrIndex = 1, .currHealth = 0, .maxHealth = 38},
        ChallengeCard{.name = "Bonebow", .type = CardType::UNIT, .placeOrIndex = 2, .currHealth = 0},
        ChallengeCard{.name = "Wisp", .type = CardType::UNIT, .placeOrIndex = 5, .currHealth = 12}};
    parameters.BattleResult.dropoutsSpells = {ChallengeCard{.name = "Cinder", .type = CardType::SPELL}};
    const ChallengeBattleResultWindow& window = Open(parameters);

    std::vector<std::pair<std::string, int>> units;
    for (const auto& card : window.Units()) units.emplace_back(card->Name, card->SkinNumber);
    const std::vector<std::pair<std::string, int>> expected{{"Knight", 1}, {"Bonebow", 0}, {"Ronin", 0}, {"Golem", 2}};
    EXPECT_EQ(units, expected) << "the survivor out of the left-overs stays away";
    ASSERT_EQ(window.Spells().size(), 1u);
    EXPECT_EQ(window.Spells()[0]->SkinNumber, 1);
    EXPECT_TRUE(Logged("Bonebow is not among the player's challenge cards"));
    EXPECT_TRUE(IsVisible("LoosePlate"));
}

TEST_F(ChallengeResult, KeepsTheDecksCardsWhenTheDeckIsRebuiltAfterTheResult) {
    ChallengeBattleResultWindowParameters parameters;
    parameters.BattleResult.result = ChallengeBattleResult::WIN;
    parameters.UnitsLeftInDeck = run->UserDeck().Units();
    const ChallengeBattleResultWindow& window = Open(parameters);
    // Empties the deck while the window is open; a window that read the deck anew would now have
    // no unit.
    run->UserDeck().UpdateCardsData({}, {}, {});
    ASSERT_EQ(window.Units().size(), 1u);
    // Compares pointers, so an equal copy would fail. Index 2 is Ronin, by the order in the
    // fixture's list.
    EXPECT_EQ(window.Units()[0], run->UserUnits()[2]) << "the run's own record, shared";
}

TEST_F(ChallengeResult, ANewDifficultyTitlesTheChestBeforeTheEndOfTheRun) {
    using Notify = protocol::challenge::ChallengeBattleResultNotify;
    // Both flags are set, and the difficulty's title wins over the one for a finished run.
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
    // Comes two frames after the opening, too early to count, and is ignored without closing the
    // window.
    window.OnOkButtonClicked();
    EXPECT_EQ(closes, 0);
    Wait(0.6);
    EXPECT_TRUE(IsVisible("WinPlate"));
    window.OnOkButtonClicked();
    // The count is read after the chest's window has come up, since closing need not be over when
    // the click returns.
    Do("await-window Safe");
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace mg::battle
