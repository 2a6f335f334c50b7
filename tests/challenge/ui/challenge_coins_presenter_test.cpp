/*
 * Follows the coin label as the balance in the user profile changes, once with the label updating
 * by itself and once with the presenter's own operations driving it.
 */
#include "challenge/ui/coins/challenge_coins_presenter.hpp"
#include "account/profile/user_profile.hpp"
#include "engine/text/text.hpp"
#include "support/game_test.hpp"

namespace mg::challenge {
namespace {

class ChallengeCoinsPresenterTest : public GameTest {
protected:
    // The balance is set to 100 before the presenter is spawned, so that is the figure each test
    // starts from.
    ChallengeCoinsPresenter& Place(std::string_view switches) {
        coins.SetValue(100);
        return Spawn(fmt::format(R"(<Use template="challenge/coins/presenter" {}/>)", switches))
            .Get<ChallengeCoinsPresenter>();
    }

    // Each figure that the label shows over a little more than a roll's length.
    std::vector<std::string> Roll() {
        // Samples 40 times, 0.015 s apart, which is 0.6 s in all. A figure is kept only if it
        // differs from the last one, so a step seen in several samples is listed once.
        std::vector<std::string> shown;
        for (int frame = 0; frame < 40; ++frame) {
            const std::string now = The<Text>("Amount").PlainText();
            if (shown.empty() || shown.back() != now) shown.push_back(now);
            Wait(0.015);
        }
        return shown;
    }

    core::UserProperty<std::int64_t>& coins = account::UserProfile::Instance().ChallengeCoins;
};

TEST_F(ChallengeCoinsPresenterTest, ABalanceRollsInTenStepsUpOrDownAndJumpsWithoutAnimation) {
    Place("");
    // The difference is split into ten: 50 / 10 gives steps of 5, from 105 to 150. Going down by
    // 30 gives steps of 3, so the first figure is 147.
    coins.SetValue(150);
    const std::vector<std::string> up{"105", "110", "115", "120", "125", "130", "135", "140", "145", "150"};
    EXPECT_EQ(Roll(), up);
    coins.SetValue(120);
    const auto down = Roll();
    EXPECT_EQ(down.front(), "147");
    EXPECT_EQ(down.back(), "120");

    auto& still = Place(R"(animate="false")");
    coins.SetValue(150);
    EXPECT_EQ(still.ShownCoins(), 150);
}

TEST_F(ChallengeCoinsPresenterTest, WithoutUpdatingByItselfOnlyItsOwnOperationsChangeTheLabel) {
    auto& presenter = Place(R"(automatic="false")");
    coins.SetValue(150);
    Wait(1);
    Do("expect Amount 100");
    // ChangeCoins leaves the label at 100; it takes SaveNewCoins followed by UpdateVisuals to show
    // a new figure.
    presenter.ChangeCoins(130);
    Do("expect Amount 100");
    presenter.SaveNewCoins(140);
    presenter.UpdateVisuals(true);
    Do("expect Amount 140");
    bool done = false;
    presenter.ChangeCoinsWithAnimation(90, [&] { done = true; });
    Wait(1);
    // A roll ends at the balance, whatever it was asked for.
    Do("expect Amount 150");
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace mg::challenge
