/*
 * Plays the coins store through its window. The fixture describes a running challenge with 40
 * coins and three priced packs and leaves the store open. The tests then tap a pack with a chosen
 * amount of gold, answer the request by hand or let it time out, and compare the overlay, the
 * texts and the profile.
 */
#include "challenge/net/service/challenge_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {
namespace {

class CoinsStoreTest : public ChallengeTest {
protected:
    CoinsStoreTest() {
        auto run = Running();
        run.coins = 40;
        run.prices = {{.coinAmount = 50, .goldPrice = 10},
                      {.coinAmount = 120, .goldPrice = 20},
                      {.coinAmount = 300, .goldPrice = 45}};
        Describe(run);
        Do("open ChallengeCoinsStore\nawait-window ChallengeCoinsStore");
    }

    void Buy(int gold, std::string_view pack) {
        Profile().Gold.SetValue(gold);
        Do(fmt::format("tap {}", pack));
    }
    bool OverlayShown() { return ui::WindowsManager::Current().IsProgressShown(); }
};

TEST_F(CoinsStoreTest, APackThatTheGoldCoversIsBoughtAndTheBalanceRollsUp) {
    Do("expect Pack3/Title 300 coins\nexpect Pack3/Price/Cost/Amount 45\nexpect Balance/Amount 40");
    Buy(45, "Pack3");
    EXPECT_TRUE(OverlayShown());
    // The total is the old balance plus the pack, 40 + 300. The single price in the answer
    // replaces all three on show: Pack1 turns from 50 to 60 coins and Pack2 disappears.
    Answer(wire::BuyCoinsResponse{.result = Result(),
                                  .goldSpent = 45,
                                  .coinsPurchased = 300,
                                  .totalCoins = 340,
                                  .prices = {{.coinAmount = 60, .goldPrice = 10}}});
    EXPECT_FALSE(OverlayShown());
    Do("wait 1\nexpect Balance/Amount 340\nexpect Pack1/Title 60 coins\nexpect-gone Pack2");
}

TEST_F(CoinsStoreTest, TooLittleGoldOpensTheMiniStoreAndAsksNothing) {
    // One gold short of Pack3's price of 45.
    Buy(44, "Pack3");
    Do("await-window MiniStore");
    EXPECT_FALSE(OverlayShown());
}

TEST_F(CoinsStoreTest, ARefusedOrUnansweredPurchaseTakesTheOverlayDownAndChangesNothing) {
    Buy(100, "Pack1");
    Answer(wire::BuyCoinsResponse{.result = Result(Code::COIN_PURCHASE_FAILED)});
    EXPECT_FALSE(OverlayShown());
    Buy(100, "Pack2");
    EXPECT_TRUE(OverlayShown());
    // Announced before the wait, since the request fails while the 31 seconds pass.
    ExpectError("Request error (TIMEOUT)");
    Wait(31);
    EXPECT_FALSE(OverlayShown());
    Do("expect Balance/Amount 40\nexpect Pack2/Title 120 coins\nkey back\nawait-window Lobby");
    EXPECT_EQ(Profile().ChallengeCoins.Value(), 40);
}

}  // namespace
}  // namespace mg::challenge
