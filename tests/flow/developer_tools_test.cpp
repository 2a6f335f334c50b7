/*
 * Exercises the developers' tools: the hidden panel in the settings, the reward preview, and the
 * effect tests. The first fixture enters the game and waits in the lobby, where the panel is
 * reached by tapping through the settings; tests of the panel are skipped in builds without it.
 * The key tests run on the plain game fixture and compare what the tools leave in the scene or in
 * the log.
 */
#include <gmock/gmock.h>

#include "account/account_test.hpp"
#include "account/windows/dev_menu.hpp"
#include "app/build_constants.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/settings/persistent_storage_service.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "engine/assets/template.hpp"
#include "engine/input/input.hpp"
#include "engine/widgets/text_field.hpp"
#include "flow/dev/battle_test_tools.hpp"
#include "flow/dev/debug_rewards.hpp"
#include "flow/dev/dev_tools.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

class DeveloperTools : public account::AccountTest {
protected:
    DeveloperTools() {
        Enter();
        Do("await-window Lobby");
    }
    // Starts from the lobby with the settings closed, as its first tap is on the lobby's Options.
    // The panel opens after five taps on the version, 0.1 seconds apart.
    void OpenDevMenu() {
        Do("tap Options\nawait-window Settings\nwait 0.5\ntap AboutTab\nwait 0.3");
        for (int tap = 0; tap < 5; ++tap) Do("tap VersionTaps\nwait 0.1");
        Do("await DevMenu/Panel\nwait 0.5");
    }
};

TEST_F(DeveloperTools, QuickTapsOnTheVersionOpenThePanelWhoseSwitchesAreStored) {
    if (!app::BuildConstants::IsDevelopmentBuild) GTEST_SKIP() << "A release build has no developer panel";
    OpenDevMenu();
    Do("tap DevMenu/Panel/Rows/Tools/Switch");
    // The fallback is false, so true can only come from a stored value.
    EXPECT_TRUE(app::PreferenceStorageService().GetBool(app::BuildConstants::PREFS_KEY_DEVELOPER_OPTIONS, false));
    // The settings have to be gone as well, because OpenDevMenu is about to start from the lobby
    // again.
    Do("tap DevMenu/Panel/Close\nawait-gone DevMenu/Panel\nkey back\nawait-gone SettingsWindow");

    OpenDevMenu();
    Do("tap DevMenu/Panel/Rows/NewUI/Switch");
    EXPECT_TRUE(app::GameConfig::Instance().LoadCustomMainScene());
    Reload([] { app::SceneLoadingManager::LoadMainScene(); });
    EXPECT_EQ(World::Current().SceneName(), "New UI");
    AwaitData();
    // The developer buttons come with the switch.
    Do("await-window Lobby\nawait LobbyWindow/Developer/Previews/Rewards");
}

TEST_F(DeveloperTools, TheLogoutOnTheDevelopmentServerGoesToTheMainServer) {
    if (!app::BuildConstants::IsDevelopmentBuild) GTEST_SKIP() << "A release build has no developer panel";
    // The address is moved off the default first; otherwise the check at the end would hold even
    // if the logout changed nothing.
    app::Settings().ServerUri.SetValue(app::BuildConstants::DevelopmentServerUri());
    OpenDevMenu();
    Reload([&] { Do("tap DevMenu/Panel/Rows/Servers/LogOut"); });
    EXPECT_EQ(app::Settings().ServerUri.GetValue(), app::BuildConstants::DefaultMainServerUri());
}

TEST_F(DeveloperTools, ThePanelOpensTheRatingDialogAsItsWindowOpenerIsSet) {
    if (!app::BuildConstants::IsDevelopmentBuild) GTEST_SKIP() << "A release build has no developer panel";
    OpenDevMenu();
    Do("expect-fit\ntap DevMenu/Panel/Rows/Screens/RateApp\nawait-window RateAppDialog");
}

TEST_F(DeveloperTools, TheRewardPreviewAddsMoneyHereAloneAndShowsOnlyWhatIsSet) {
    // Both cases must open exactly one safe. The gems rise by 0 in the first and by 5 in the
    // second.
    const struct {
        std::string attributes;
        std::int64_t gemsAdded;
    } cases[] = {{"accountRewardEnabled='false' gold='0' silver='0' gem='0' exp='0'", 0},
                 {"accountRewardEnabled='true' gold='0' silver='0' gem='5' exp='0'", 5}};
    for (const auto& [attributes, gemsAdded] : cases) {
        // Taken afresh for each case, since gems added by one case would otherwise count in the
        // next.
        const std::int64_t gems = account::UserProfile::Instance().Gem;
        int safes = 0;
        // The handler writes to safes by reference. The handle is declared after the counter, so
        // it is destroyed before it at the end of each round.
        const auto counting = ui::WindowsManager::Current().OnWindowShown.Subscribe(
            [&](ui::Window& window) { safes += window.Type() == ui::WindowType::Safe; });
        auto& preview = Spawn("<Object><DebugRewards " + attributes + "/></Object>").Get<DebugRewards>();
        preview.ShowRewards();
        // No reward to show: the safe closes by itself.
        Do("wait 1\nawait-gone SafeWindow");
        EXPECT_EQ(safes, 1) << attributes;
        EXPECT_EQ(account::UserProfile::Instance().Gem - gems, gemsAdded) << attributes;
        preview.Object().DestroyNow();
    }
}

TEST_F(DeveloperTools, TheEffectTestFromAnEmptyUnitPlaceIsIgnored) {
    // The markup asks for a unit as the source but supplies none, which is what the log line
    // reports.
    auto& test = Spawn("<Object><TestLaunchVFX effectSource='Unit' vFXName='Fire'/></Object>").Get<TestLaunchVFX>();
    test.Play();
    EXPECT_TRUE(Logged("no unit on its attacker's place"));
}

using DeveloperKeys = GameTest;

TEST_F(DeveloperKeys, SpaceCopiesTheEffectOnlyWhileNoTextFieldHasTheKeyboard) {
    // Flash sits under an inactive parent, so the original is not on show; the copies are counted
    // by their own component, inactive ones included.
    auto& tool = Spawn(R"(<Object><test_start_animations objectCardEffect="Flash" timeDestroy="1"/>
                            <Object name="Hidden" active="false"><Object name="Flash"/></Object></Object>)");
    auto& field = Template("gallery/field").Instantiate<TextField>();
    const auto copies = [&] { return tool.FindAllInChildren<temp_destroy_object_test_card>(Inactive::Include).size(); };
    field.Focus();
    driver.Strike(KeyCode::Space);
    Step(2);
    EXPECT_EQ(copies(), 0u);
    // The same key is struck before and after this line, so losing the focus is the one thing that
    // can account for the copy.
    Input::Current().SetFocus(nullptr);
    driver.Strike(KeyCode::Space);
    Step(2);
    EXPECT_EQ(copies(), 1u);
    // Each copy goes after its time.
    Wait(1.5);
    EXPECT_EQ(copies(), 0u);
}

// The developers' room flashes a card's effect on space, and the flash's timeline tells the log what it does.
TEST_F(DeveloperKeys, TheCardEffectInTheEffectRoomLogsItsTimelinePlayingStoppingAndEnding) {
    Do("load EffectTestRoom\nawait CardEffect\nwait 0.5");
    const std::vector<std::string> words{"Playing", "Played", "Stopped", "Completed"};
    // Keeps, in log order, the lines that are one of the words or end in a space and the word:
    // "Card Played" gives "Played", while "Replayed" gives nothing.
    const auto told = [&] {
        std::vector<std::string> lines;
        for (const std::string& line : LoggedLines("")) {
            for (const std::string& word : words) {
                if (line.ends_with(" " + word) || line == word) lines.push_back(word);
            }
        }
        return lines;
    };
    // Loading the room must not play the timeline by itself.
    EXPECT_THAT(told(), testing::IsEmpty());
    Do("key space\nwait 0.5");
    EXPECT_THAT(told(), testing::ElementsAre("Playing", "Played"));
    Do("wait 1");
    // The log is not emptied between the checks, so this list repeats the first two entries and
    // adds what the last second brought.
    EXPECT_THAT(told(), testing::ElementsAre("Playing", "Played", "Stopped", "Stopped", "Completed"));
}

}  // namespace
}  // namespace mg::flow
