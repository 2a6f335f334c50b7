/*
 * Sends the notice of a completed story chapter and checks the safe that shows its artifact. The
 * safe opens at once over the lobby, but waits its turn behind a safe that is already open.
 */
#include "flow/services/quests_completed_ui_micro_service.hpp"

#include "game/rewards/rewards_builder.hpp"
#include "modes/quests/quests_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using CompletedChapter = QuestsTest;

TEST_F(CompletedChapter, OpensTheSafeWithItsArtifactAtOnceAndAnUnknownOneCloses) {
    Do("await-window Lobby");
    Answer(quest::StoryQuestsCompletedNotification{.storyChapterNumber = 1, .artifactName = "marsh_lantern"});
    // Nothing is awaited after the notice, so the safe must already be open here.
    auto* safe = ui::WindowsManager::Current().GetOpenedWindow(ui::WindowType::Safe);
    ASSERT_TRUE(safe);
    // No chapter is left, which the service keeps as it came.
    EXPECT_FALSE(Service().StoryQuestInfo());
    ui::WindowsManager::Current().CloseWindow(*safe);
    Do("await-window Lobby");

    // An artifact that the game does not know must not leave the player stuck: the lobby has to
    // come back without any tap.
    Answer(quest::StoryQuestsCompletedNotification{.storyChapterNumber = 2, .artifactName = "bone_crown"});
    Do("wait 1\nawait-window Lobby");
}

TEST_F(CompletedChapter, WaitsForASafeThatIsOpenAlready) {
    Do("await-window Lobby");
    auto& windows = ui::WindowsManager::Current();
    // The builder is given this local's address, so it has to live as long as the safe that shows
    // it.
    const auto lantern = Lantern();
    windows.OpenWindow(ui::WindowType::Safe,
                       game::SafeWindowParameters{.Rewards = game::RewardsBuilder().AddArtifact(&lantern).Build()});
    auto* first = windows.GetOpenedWindow(ui::WindowType::Safe);
    Answer(quest::StoryQuestsCompletedNotification{.storyChapterNumber = 1, .artifactName = "marsh_lantern"});
    EXPECT_EQ(windows.GetTopWindow(), first);
    windows.CloseWindow(*first);
    Step(2);
    auto* second = windows.GetOpenedWindow(ui::WindowType::Safe);
    // Being open is not enough: the pointer must also differ from the first safe's, or the old
    // window would count as the new one.
    EXPECT_TRUE(second && second != first);
}

}  // namespace
}  // namespace mg::modes
