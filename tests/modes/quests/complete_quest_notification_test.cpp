#include "modes/quests/reroll/complete_quest_notification.hpp"

#include <fmt/format.h>

#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "game/rewards/rewards_builder.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "modes/quests/quests_test.hpp"
#include "support/listening_tutorial.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using testing::ElementsAre;

class QuestBanner : public QuestsTest {
protected:
    QuestBanner() { Do("await-window Lobby"); }
    // Each message as it begins to show.
    std::vector<std::string> Watch(double seconds) {
        std::vector<std::string> shown;
        for (double waited = 0; waited < seconds; waited += 0.1) {
            Wait(0.1);
            const bool showing = IsVisible("QuestBanner/Plate");
            const std::string text = showing ? The<Text>("QuestBanner/Plate/Message").PlainText() : "";
            if (showing && (shown.empty() || shown.back() != text || !_wasShowing)) shown.push_back(text);
            _wasShowing = showing;
        }
        return shown;
    }
    bool _wasShowing = false;
};

TEST_F(QuestBanner, WaitsBehindTheSafeAndThenShowsEachCompletedQuestInTurn) {
    auto& windows = ui::WindowsManager::Current();
    const auto lantern = Lantern();
    windows.OpenWindow(ui::WindowType::Safe,
                       game::SafeWindowParameters{.Rewards = game::RewardsBuilder().AddArtifact(&lantern).Build()});
    Do("await-window Safe");
    Answer(Update(11, QuestType::DAILY, QuestStatus::COMPLETED));
    Answer(Update(22, QuestType::MISSION, QuestStatus::IN_PROGRESS));
    Answer(Update(99, QuestType::MISSION, QuestStatus::COMPLETED));  // not held: nothing to say
    Answer(Update(1, QuestType::STORY, QuestStatus::COMPLETED));
    Answer(quest::DailyQuestsCompletedNotification{.dailyQuestsInfo = *SampleQuests().dailyQuestsInfo});
    EXPECT_TRUE(Watch(5).empty());

    windows.CloseWindow(ui::WindowType::Safe);
    EXPECT_THAT(Watch(15), ElementsAre("Win 3 battles #11", "Win 3 battles #1", "All of today's quests are done!"));
}

TEST_F(QuestBanner, ASafeThatOpensCutsTheMessageShortAndItShowsAgainAfterwards) {
    Answer(Update(11, QuestType::DAILY, QuestStatus::COMPLETED));
    EXPECT_THAT(Watch(1), ElementsAre("Win 3 battles #11"));
    const auto lantern = Lantern();
    auto& windows = ui::WindowsManager::Current();
    windows.OpenWindow(ui::WindowType::Safe,
                       game::SafeWindowParameters{.Rewards = game::RewardsBuilder().AddArtifact(&lantern).Build()});
    EXPECT_TRUE(Watch(5).empty());
    windows.CloseWindow(ui::WindowType::Safe);
    EXPECT_THAT(Watch(5), ElementsAre("Win 3 battles #11"));
}

// A popup's title, or that of a dialog inside a window such as the challenge's new difficulty, stands where the
// banner drops in, as a full window's title, money and tabs do: the banner waits until they have gone.
TEST_F(QuestBanner, WaitsWhileAPopupsOrAFullWindowsTitleIsShown) {
    auto& windows = ui::WindowsManager::Current();
    for (const auto [window, name] :
         {std::pair{ui::WindowType::ChallengeTop, "ChallengeTop"}, std::pair{ui::WindowType::Quest, "Quest"}}) {
        SCOPED_TRACE(name);
        windows.OpenWindow(window);
        Do(std::string("await-window ") + name);
        Answer(Update(11, QuestType::DAILY, QuestStatus::COMPLETED));
        EXPECT_TRUE(Watch(4).empty());
        windows.CloseWindow(window);
        EXPECT_THAT(Watch(5), ElementsAre("Win 3 battles #11"));
    }
}

// Below the lobby's top row there is only the billboard with the season's champion, which the banner leaves in sight
// as it leaves every word and button of the lobby, at every shape of the screen.
TEST_F(QuestBanner, LiesOverNothingOfTheLobbyAtThreeSizes) {
    Answer(Update(11, QuestType::DAILY, QuestStatus::COMPLETED));
    Do("await QuestBanner/Plate\nwait 0.4");
    const SceneObject& plate = Visible("QuestBanner/Plate");
    const SceneObject& lobby = Visible("LobbyWindow");
    for (const char* size : {"1024x768", "1280x720", "2560x1080"}) {
        SCOPED_TRACE(size);
        Do(fmt::format("resize {}\nwait 0.1", size));
        ASSERT_TRUE(plate.ActiveInHierarchy());
        std::vector<const SceneObject*> parts;
        for (const Text* text : lobby.FindAllInChildren<Text>()) {
            if (text->CharacterCount() > 0) parts.push_back(&text->Object());
        }
        for (const Button* button : lobby.FindAllInChildren<Button>()) parts.push_back(&button->Object());
        EXPECT_GT(parts.size(), 20u);
        for (const SceneObject* part : parts) {
            EXPECT_TRUE(plate.WorldBounds().Intersection(part->WorldBounds()).Empty()) << part->Path();
        }
    }
}

// A tutorial's step may point at whatever the banner would lie over, so the banner waits until the step has gone.
TEST_F(QuestBanner, WaitsWhileATutorialStepIsShown) {
    auto& tutorial = ui::ListeningTutorial::Register(
        ui::TutorialStep{ui::TutorialType::Deck, ui::TutorialCommandType::DeckHeroesAndCardsInterview, true});
    Answer(Update(11, QuestType::DAILY, QuestStatus::COMPLETED));
    EXPECT_TRUE(Watch(5).empty());
    tutorial.step->activated = false;
    EXPECT_THAT(Watch(5), ElementsAre("Win 3 battles #11"));
}

}  // namespace
}  // namespace mg::modes
