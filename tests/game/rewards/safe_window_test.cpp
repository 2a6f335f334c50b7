#include "game/rewards/safe_window.hpp"

#include <gmock/gmock.h>

#include "account/profile/user_profile.hpp"
#include "engine/animation/animator.hpp"
#include "engine/async/clock.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "game/rewards/account_reward_view.hpp"
#include "protocol/account/profile.hpp"
#include "support/game_test.hpp"
#include "ui/timeline/director_notifications.hpp"
#include "ui/timeline/time_machine/time_machine_memory.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::game {
namespace {

class Safe : public GameTest {
protected:
    Safe() {
        Template("WindowsManager").Instantiate();
        Step();
    }

    void Open(RewardList rewards, SafeWindowParameters::RewardType type = SafeWindowParameters::RewardType::Simple,
              std::string title = "") {
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::Safe,
                                                 SafeWindowParameters{.Title = std::move(title),
                                                                      .Rewards = std::move(rewards),
                                                                      .Type = type,
                                                                      .OnComplete = [completed = completed] {
                                                                          ++*completed;
                                                                      }});
        Wait(0.5);
    }
    static bool IsOpen() { return World::Current().Find<SafeWindow>() != nullptr; }
    static int RewardsLeft() { return The<SafeWindow>().Object().Get<Animator>().GetInteger("RewardsLeft"); }
    // Waits for the view's take button, and presses it.
    void Take(std::string_view view) {
        Do(fmt::format("await SafeWindow/{0}/Take\nwait 0.8\ntap SafeWindow/{0}/Take", view));
    }

    // The window may outlive the test's body, and call this at the very end.
    std::shared_ptr<int> completed = std::make_shared<int>(0);
};

TEST_F(Safe, NothingToShowClosesTheWindowAtOnceAndCompletesItOnce) {
    Open({});
    Wait(0.5);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(*completed, 1);
}

// The collection has none of these cards: each view says what the server sent, and can still be taken.
TEST_F(Safe, RewardsComeOneByOneInTheirOwnViewsAndTheLastClosesTheWindow) {
    ExpectError("key=stranger not allocated");
    Open({std::make_shared<NewUnitReward>("Stranger", 1, 0), std::make_shared<NewSpellCardReward>("Riddle", 1),
          std::make_shared<UnitExperienceRewardBundle>(std::vector{UnitExperienceReward("Wanderer", 12)})},
         SafeWindowParameters::RewardType::SafeCommon);
    Do("await SafeWindow/NewUnit/Take");
    EXPECT_EQ(RewardsLeft(), 2);
    EXPECT_EQ(The<Text>("SafeWindow/NewUnit/Name").PlainText(), "Stranger");
    Do("expect SafeWindow/NewUnit/Level/Badge/Level 1");  // a unit the collection lacks comes at level 1
    Take("NewUnit");
    Do("await SafeWindow/NewSpell/Take");
    EXPECT_EQ(RewardsLeft(), 1);
    EXPECT_EQ(The<Text>("SafeWindow/NewSpell/Missing").PlainText(), "Riddle");
    Take("NewSpell");
    Do("await SafeWindow/UnitExperience/Take\nexpect SafeWindow/UnitExperience/Items/unit_experience/Name Wanderer");
    EXPECT_EQ(RewardsLeft(), 0);
    Take("UnitExperience");
    Wait(1);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(*completed, 1);
}

TEST_F(Safe, TheBackKeyDoesNothingAndASkipTakesTheRestUnseen) {
    ExpectError("key=stranger not allocated");
    auto& info = account::UserProfile::Instance().UserInfo;
    for (const int level : {2, 3}) {
        protocol::profile::UserExperience experience;
        experience.level = level;
        experience.currExperience = level * 50;
        experience.currLevelExperience = level * 40;
        experience.nextLevelExperience = level * 70;
        info.Update(experience);
    }
    ASSERT_LT(info.LastLevel, info.Level());

    Open(
        {std::make_shared<NewHeroReward>("Stranger", 1), std::make_shared<AccountReward>(AccountAmounts{.silver = 5})});
    Do("await SafeWindow/NewHero/Take\nkey back\nexpect SafeWindow/NewHero/Take\ntap SafeWindow/Header/Skip");
    Wait(1);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(*completed, 1);
    EXPECT_EQ(info.LastLevel, info.Level());  // the account reward was taken as shown
}

// The account's page has the player and the money along the top: the safe's title stands under its ribbon there, and
// at the top of the other pages.
TEST_F(Safe, TheTitleLiesOverNeitherThePlayerNorTheMoney) {
    Open({std::make_shared<AccountReward>(AccountAmounts{.gold = 5, .silver = 200, .challengeCoins = 40}),
          std::make_shared<NewSpellCardReward>("Riddle", 1)},
         SafeWindowParameters::RewardType::Simple, "Difficulty 2 reached!");
    Do("await SafeWindow/Account/Take\nwait 0.8\nexpect SafeWindow/Account/Subtitle \"Difficulty 2 reached!\"");
    EXPECT_FALSE(IsVisible("SafeWindow/Header/Title"));
    for (const char* size : {"1280x720", "1024x768", "2560x1080", "1920x1080"}) {
        SCOPED_TRACE(size);
        Do(fmt::format("resize {}\nwait 0.2\nexpect-fit", size));
    }
    Take("Account");
    Do("await SafeWindow/NewSpell/Take\nexpect SafeWindow/Header/Title \"Difficulty 2 reached!\"\nexpect-fit");

    // A reward's own title keeps its place.
    Take("NewSpell");
    Wait(1);
    Open({std::make_shared<AccountReward>(AccountAmounts{.silver = 40, .title = "Victory in the arena"})},
         SafeWindowParameters::RewardType::Simple, "Season's awards");
    Do("await SafeWindow/Account/Take\nwait 0.8\nexpect SafeWindow/Account/Subtitle \"Victory in the arena\"");
    EXPECT_FALSE(IsVisible("SafeWindow/Header/Title"));
}

// An arena result brings two in a row: the first one's take must not take the second as well.
TEST_F(Safe, TwoAccountRewardsInARowEachWaitForTheirOwnTake) {
    account::UserProfile::Instance().Silver.SetValue(140);
    Open({std::make_shared<AccountReward>(AccountAmounts{.silver = 40}),
          std::make_shared<AccountReward>(AccountAmounts{.silver = 100})});
    Do("await SafeWindow/Account/Take\nwait 0.8\nexpect SafeWindow/Account/Money/Silver/Amount 100");
    // A video doubles the first one's silver, and that is no news for the second.
    const auto& memory = The<ui::TimeMachineMemory>("SafeWindow").Memory();
    auto& view = The<AccountRewardView>();
    view.OnDoubled(40);
    view.OnDoubled(40);
    ASSERT_NE(memory.Find("DoubledSilver"), nullptr);
    EXPECT_EQ(*memory.Find("DoubledSilver"), "80");
    Do("tap SafeWindow/Account/Take\nawait-text SafeWindow/Account/Rows/Silver/Amount \"+ 100\"");
    EXPECT_FALSE(memory.ContainsKey("DoubledSilver"));
    Wait(3);
    EXPECT_TRUE(IsOpen());
    Do("expect SafeWindow/Account/Take\nexpect SafeWindow/Account/Money/Silver/Amount 40");
    Take("Account");
    Wait(6);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(*completed, 1);
}

// The safe's opening is a timeline that the sequence plays, and the first reward comes in once it has run to its end.
// A game minimised meanwhile stands still, and that is no end.
TEST_F(Safe, TheFirstRewardComesOnceTheSafesOpeningHasPlayedThroughAndNotWhileTheGameIsMinimised) {
    Open({std::make_shared<AccountReward>(AccountAmounts{.silver = 5})}, SafeWindowParameters::RewardType::SafeCommon);
    SceneObject& window = The<SafeWindow>().Object();
    const auto state = [&] { return std::string(window.Get<Animator>().CurrentState().name); };
    const auto opening = [&] { return window.FindChild("Opening")->Find<ui::DirectorNotifications>() != nullptr; };
    ASSERT_EQ(state(), "SafeOpening");
    EXPECT_TRUE(opening());
    Clock::Current().SetTimeScale(0);  // as the minimised game does
    Wait(3);
    Clock::Current().SetTimeScale(1);
    EXPECT_EQ(state(), "SafeOpening");
    Wait(1);
    EXPECT_EQ(state(), "SafeOpening");
    Wait(1.5);
    EXPECT_EQ(state(), "Showing");
    EXPECT_FALSE(opening());
    Take("Account");
    Wait(6);
    EXPECT_EQ(*completed, 1);
}

// Another window over the safe switches it off: the safe's opening and the reward's coming in go on once it is back,
// and the take button takes the reward.
TEST_F(Safe, AWindowOverTheSafeHoldsItsSequenceUntilItIsBack) {
    Open({std::make_shared<AccountReward>(AccountAmounts{.silver = 5})}, SafeWindowParameters::RewardType::SafeCommon);
    const auto cover = [this] {
        auto& window = The<SafeWindow>().Object();
        window.SetActive(false);
        Wait(3);
        window.SetActive(true);
    };
    cover();  // while the safe opens
    Do("await SafeWindow/Account/Take");
    cover();  // while the reward comes in
    Take("Account");
    Wait(6);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(*completed, 1);
}

}  // namespace
}  // namespace mg::game
