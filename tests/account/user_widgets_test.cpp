/*
 * Checks the money, experience and energy widgets against the single UserProfile instance, which
 * the tests write to and the widgets read. An experience roll starts from the state that the
 * widget showed before the profile changed, so the widget is spawned between the two settings. A
 * money roll starts from the difference passed in, with the profile already at the new amount.
 * Game time then passes before the end state and the callback are examined.
 */
#include "account/widgets/user_info.hpp"
#include "account/widgets/user_money.hpp"
#include "engine/render/image.hpp"
#include "protocol/account/profile.hpp"
#include "support/game_test.hpp"

namespace mg::account::widgets {
namespace {

class UserWidgets : public GameTest {
protected:
    void SetExperience(int level, int from, int now, int to) {
        protocol::profile::UserExperience experience;
        experience.level = level;
        experience.currLevelExperience = from;
        experience.currExperience = now;
        experience.nextLevelExperience = to;
        profile.UserInfo.Update(experience);
    }

    UserProfile& profile = UserProfile::Instance();
};

TEST_F(UserWidgets, AMoneyRollNeverPassesItsTargetAndEndsEvenIfTheTargetMoves) {
    // With 100 in the profile, a difference of 7 rolls up from 93 and -35 rolls down from 135. For
    // 50 the target drops to 20, below the start of 50, so the first step has to end the roll at
    // no more than 20.
    const struct {
        std::int64_t diff, laterAmount;
        int mostSteps;
    } cases[] = {{7, 100, 11}, {-35, 100, 11}, {0, 140, 1}, {50, 20, 1}};
    for (const auto& [diff, laterAmount, mostSteps] : cases) {
        profile.Gold.SetValue(100);
        MoneyValueInterpolator roll(profile.Gold, diff);
        profile.Gold.SetValue(laterAmount);
        for (int step = 0; step < mostSteps; ++step) {
            roll.Interpolate();
            EXPECT_TRUE(diff >= 0 ? roll.CurrentValue() <= laterAmount : roll.CurrentValue() >= laterAmount) << diff;
        }
        EXPECT_TRUE(roll.Finished()) << diff;
    }
}

TEST_F(UserWidgets, MoneyRollsFromTheOldAmountsAndThenCallsBack) {
    profile.Silver.SetValue(500);
    auto& money = Spawn(R"(<Use template="user/money" updateAutomatically="false"/>)").Get<UserMoney>();
    bool done = false;
    // The profile holds 500 already, so a difference of 100 puts the start at 400; the 410 seen
    // before any waiting is 10 past it.
    money.UpdateMoney([&] { done = true; }, 100, 0, 0);
    Do("expect Silver/Amount 410");
    Wait(1);
    Do("expect Silver/Amount 500");
    EXPECT_TRUE(done);
}

TEST_F(UserWidgets, AnExperienceRollEndsWhateverLevelsItCrosses) {
    // Labels count from the start of the level: 130 - 100 = 30 out of 250 - 100 = 150. In the last
    // row both thresholds are 1000, which leaves no span and reads as the top level.
    const struct {
        std::string edit;
        int level, from, now, to;
        std::string label;
    } cases[] = {{"", 2, 100, 130, 250, "30 / 150"},
                 {R"(updateLevelTimeline="")", 4, 500, 500, 900, "0 / 400"},
                 {"", 30, 1000, 1200, 1000, "Top level"}};
    for (const auto& [edit, level, from, now, to, label] : cases) {
        SetExperience(1, 0, 40, 100);
        auto& info = Spawn("<Use template='user/info' " + edit + "/>").Get<UserInfo>();
        SetExperience(level, from, now, to);
        bool done = false;
        info.UpdateExperience([&] { done = true; });
        Do("expect Level 1");
        Wait(2.5);
        EXPECT_TRUE(done) << label;
        Do(fmt::format("expect Level {}\nexpect Bar/Value {}", level, label));
        // The next round looks up Level and Bar/Value by the same names, so this widget has to be
        // gone by then.
        info.Object().DestroyNow();
    }
}

TEST_F(UserWidgets, TheEnergyBarIsEmptyWithoutAMaximum) {
    profile.Energy.SetValue(5);
    Spawn(R"(<Use template="user/energy"/>)");
    // Without a maximum the bar stays empty rather than dividing by it; at 20 the same widget
    // moves to 5 / 20 = 0.25 without a new spawn.
    EXPECT_EQ(The<Image>("Fill").fillAmount, 0);
    profile.MaxEnergy.SetValue(20);
    EXPECT_EQ(The<Image>("Fill").fillAmount, 0.25f);
    Do("expect Amount 5 / 20");
}

}  // namespace
}  // namespace mg::account::widgets
