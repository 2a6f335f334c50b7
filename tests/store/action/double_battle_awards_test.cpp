/*
 * Follows the frame that doubles a battle's silver after a rewarded video, from its activation to
 * the themes it shows. Setting its flag asks the server whether a doubling is allowed, a finished
 * video then sends the take, and an answer with an amount raises OnBattleAwardsDoubled. The
 * fixture spawns the frame on one object with its player and theme switcher, and the test gives
 * the server's answers.
 */
#include "store/action/double_battle_awards_by_rewarded_video.hpp"

#include "app/ads/rewarded_video_service.hpp"
#include "app/themes/theme_switcher.hpp"
#include "store/action/action_test.hpp"

namespace mg::store {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Themes = std::vector<std::string>;

class Doubling : public ActionTest {
protected:
    // The base has loaded the action service before the frame is spawned, so the frame finds it in
    // place.
    Doubling()
        : frame(Spawn(R"(<Object><SdkRewardedVideoPlayer placementName="DoubleBattleAwards"/><ThemeSwitcher/>
                         <DoubleBattleAwardsByRewardedVideo player="." themeSwitcher="."/></Object>)")
                    .Get<DoubleBattleAwardsByRewardedVideo>()) {
        frame.OnBattleAwardsDoubled.Subscribe(&frame, [this](int award) { doubled.push_back(award); });
        TakeSent();
    }

    // Sets the flag, and answers the question that it sends.
    void Activate(bool isActive, bool allowed) {
        frame.SetIsActive(isActive);
        // Asked on switching off as well as on, so both need an answer.
        EXPECT_THAT(TakeSent(), ElementsAre("DoubleBattleAwardsPresentRequest"));
        Receive(action::DoubleBattleAwardsPresentResponse{
            .result = Result(allowed ? action::ResultCode::OK : action::ResultCode::OPERATION_ERROR)});
    }
    static void FinishVideo() {
        // The placement differs from the player's own, which shows that the frame reacts to a
        // finished video whatever its placement.
        app::AllServices::Get<app::IRewardedVideoService>().RewardedVideoFinished.Raise(1, "any placement");
    }
    app::ThemeSwitcher& Switcher() { return frame.Object().Get<app::ThemeSwitcher>(); }

    DoubleBattleAwardsByRewardedVideo& frame;
    std::vector<int> doubled;
};

TEST_F(Doubling, AFrameThatTheServerRefusesHearsNoVideo) {
    EXPECT_EQ(frame.CurrentThemes(), Themes{"not_active"});
    Activate(true, false);
    EXPECT_EQ(frame.CurrentThemes(), Themes{"not_active"});
    FinishVideo();
    Step();
    EXPECT_THAT(TakeSent(), IsEmpty());
    // An answer without its result is a refusal too.
    frame.SetIsActive(true);
    TakeSent();
    Receive(action::DoubleBattleAwardsPresentResponse{});
    EXPECT_FALSE(frame.IsAvailable());
}

TEST_F(Doubling, OneWatchedVideoIsOneTakeAndOnlyAnAmountDoubles) {
    Activate(true, true);
    // A second activation must not subscribe again, or one video would send two takes.
    Activate(true, true);
    EXPECT_EQ(frame.CurrentThemes(), Themes{"active"});  // no video is loaded in the sandbox yet
    FinishVideo();
    EXPECT_THAT(TakeSent(), ElementsAre("DoubleBattleAwardsTakeRequest"));
    EXPECT_EQ(frame.CurrentThemes(), (Themes{"active", "trying_to_double"}));
    // OK without an amount doubles nothing: the frame stays at trying, and subscribers are not
    // told.
    Receive(action::DoubleBattleAwardsTakeResponse{.result = Result()});
    EXPECT_EQ(frame.CurrentThemes(), (Themes{"active", "trying_to_double"}));

    // Once listening it keeps listening, also when the view no longer wants a doubling.
    Activate(false, true);
    // The two themes change independently: the first follows the flag, the second the progress of
    // the take.
    EXPECT_EQ(frame.CurrentThemes(), (Themes{"not_active", "trying_to_double"}));
    FinishVideo();
    EXPECT_THAT(TakeSent(), ElementsAre("DoubleBattleAwardsTakeRequest"));
    Receive(action::DoubleBattleAwardsTakeResponse{.result = Result(), .awardValue = 40});
    EXPECT_EQ(frame.CurrentThemes(), (Themes{"not_active", "doubled"}));
    // One entry for two takes, as only the second brought an amount.
    EXPECT_THAT(doubled, ElementsAre(40));
}

TEST_F(Doubling, ThemesThatDoNotChangeAreNotAppliedAgain) {
    Activate(true, true);
    // Changes the switcher behind the frame's back. The frame compares with the list it applied
    // last, not with the switcher, so "elsewhere" stays until that list really changes.
    Switcher().ApplyTheme("elsewhere");
    Activate(true, true);
    EXPECT_TRUE(Logged("[DOUBLEAWARDS] Ignoring same themes list: cur=\"active\" new=\"active\""));
    EXPECT_EQ(Switcher().CurrentThemes(), Themes{"elsewhere"});
    Activate(false, false);
    EXPECT_TRUE(Logged("[DOUBLEAWARDS] Themes list changed: \"active\" -> \"not_active\""));
    EXPECT_EQ(Switcher().CurrentThemes(), Themes{"not_active"});
}

}  // namespace
}  // namespace mg::store
