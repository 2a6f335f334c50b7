/*
 * Plays the quest window by scripted taps and compares the texts and visible parts of its scene
 * with what the test has put into the quest service. The fixture logs in with a small set of
 * quests and opens the window from the lobby; a test then pushes server messages with Answer and
 * reads the scene by path. A tab is tapped before its page is read, and an expected error is
 * declared before the step that logs it. The sorting test needs no running game and checks the
 * comparer alone.
 */
#include "modes/quests/window/quest_window.hpp"

#include "engine/text/text.hpp"
#include "modes/quests/quests_test.hpp"
#include "modes/quests/reroll/reroll_mission_dialog.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using testing::ElementsAre;
using ui::WindowType;

// Status outranks priority, and within one status the lower priority number comes first. So the
// finished quest stays last although its 0 is the lowest number, and the completed 5 still stands
// before the 1 in progress.
TEST(QuestSort, CompletedComeFirstThenInProgressThenFinishedEachByPriority) {
    const auto make = [](QuestStatus status, int priority) {
        // Quest() does not set a priority, so it is set by hand; the same number serves as the id.
        auto each = Quest(priority, QuestType::DAILY, status);
        each.priority = priority;
        return each;
    };
    std::vector<quest::QuestInfo> quests = {make(QuestStatus::IN_PROGRESS, 1), make(QuestStatus::COMPLETED, 5),
                                            make(QuestStatus::FINISHED, 0), make(QuestStatus::COMPLETED, 2)};
    std::ranges::stable_sort(quests, QuestSection::QuestComparer);
    std::vector<std::pair<QuestStatus, int>> order;
    for (const auto& each : quests) order.emplace_back(each.questStatus, each.priority);
    EXPECT_THAT(order, ElementsAre(std::pair(QuestStatus::COMPLETED, 2), std::pair(QuestStatus::COMPLETED, 5),
                                   std::pair(QuestStatus::IN_PROGRESS, 1), std::pair(QuestStatus::FINISHED, 0)));
}

class QuestWindowTest : public QuestsTest {
protected:
    // Takes the quests as a parameter so that a derived fixture can log in with others; the window
    // is already open when a test body starts.
    explicit QuestWindowTest(quest::QuestsResponse quests = SampleQuests()) : QuestsTest(std::move(quests)) {
        Do("await-window Lobby\ntap LobbyWindow/Quests\nawait-window Quest\nwait 0.5");
    }
    static std::string Label(std::string_view path) { return The<Text>(path).PlainText(); }
    // Returns the descriptions in the order of the row objects, so a comparison checks the sorting
    // as well as the contents. Children without a QuestItem are passed over.
    static std::vector<std::string> Listed(std::string_view page) {
        std::vector<std::string> texts;
        for (SceneObject* row : Visible(fmt::format("{}/List/Rows", page)).Children()) {
            if (auto* item = row->Find<QuestItem>()) texts.push_back(item->Info()->mainDescription);
        }
        return texts;
    }
};

TEST_F(QuestWindowTest, ShowsEachGroupInItsTabWithItsQuestsTextsAndStates) {
    // The sample text holds a backslash and an n as two characters; the window has to turn them
    // into a real line break.
    EXPECT_EQ(Label("StoryPage/Chapter/Description"), "The marsh lights\nlead astray");
    // The chapter names its artifact as marsh_lantern; the title comes from the separate artifacts
    // answer.
    EXPECT_EQ(Label("StoryPage/Chapter/ArtifactTitle"), "The Marsh Lantern");
    EXPECT_THAT(Listed("StoryPage"), ElementsAre("Win 3 battles #1", "Win 3 battles #2"));
    EXPECT_EQ(Label("StoryPage/List/Rows/quest_item/Active/Progress"), "1/3");

    Do("tap Tabs/MissionTab\nwait 0.3");
    EXPECT_EQ(Label("Slot1/Active/Description"), "Win 3 battles #21");
    EXPECT_EQ(Label("Slot2/Active/Description"), "Win 3 battles #22");
    // The sample has three places but missions for the first two.
    EXPECT_TRUE(IsVisible("Slot3/SlotEmpty"));

    // A completed quest rises to the top with its take button; a finished mission leaves its place empty.
    Do("tap Tabs/DailyTab\nwait 0.3");
    // Quest 12 was listed after 11 and moves above it by its new status, without the tab being
    // opened again.
    Answer(Update(12, QuestType::DAILY, QuestStatus::COMPLETED));
    EXPECT_THAT(Listed("DailyPage"), ElementsAre("Win 3 battles #12", "Win 3 battles #11"));
    EXPECT_TRUE(IsVisible("DailyPage/List/Rows/quest_item/Completed/Take"));
    EXPECT_EQ(Label("DailyPage/Header/Bonus"), "Today's quests · rewards ×1");
    // Shown because the sample's nextQuestsTimeout is above zero; the fixture without a story
    // covers zero.
    EXPECT_TRUE(IsVisible("DailyPage/Header/Timer"));

    Do("tap Tabs/MissionTab\nwait 0.3");
    // The last argument is the progress of the whole group, which becomes the 1 in the header's "1
    // / 3".
    Answer(Update(21, QuestType::MISSION, QuestStatus::FINISHED, 1));
    EXPECT_TRUE(IsVisible("Slot1/SlotEmpty"));
    EXPECT_EQ(Label("Slot2/Active/Description"), "Win 3 battles #22");
    EXPECT_EQ(Label("MissionPage/Header/Bar/Value"), "1 / 3");
    // The emptied place is no longer touched by its old quest.
    Answer(Update(21, QuestType::MISSION, QuestStatus::COMPLETED, 1));
    EXPECT_TRUE(IsVisible("Slot1/SlotEmpty"));
}

// Without awardInfos the hint falls back to awardDescription, here "100 silver". With them it
// builds the text itself, wrapping an award's icon, amount and name in one nobr so that a line
// cannot break inside it.
TEST_F(QuestWindowTest, TheAwardHintNamesEachAwardOnItsOwnLineOrTheReadyText) {
    const auto& hint = The<QuestDescription>();
    auto shown = Quest(5, QuestType::DAILY);
    EXPECT_EQ(hint.BuildDescription(shown), "100 silver");
    shown.awardInfos = {{.type = quest::QuestAwardType::GOLD, .awardValue = 10},
                        {.type = quest::QuestAwardType::SILVER, .awardValue = 150}};
    EXPECT_EQ(hint.BuildDescription(shown),
              "Reward: <nobr><sprite name=gold> 10 gold</nobr> <nobr><sprite name=silver> 150 silver</nobr>");

    // The sample's story quests carry no awardInfos, so the bubble shows the ready text.
    Do("tap StoryPage/List/Rows/quest_item/Award\nwait 0.3");
    EXPECT_TRUE(IsVisible("AwardHint"));
    EXPECT_EQ(Label("AwardHint/Bubble/Message"), "100 silver");
}

// The progress indicator covers the time between the tap and the answer, and has to go on a
// time-out too, or the window would stay blocked.
TEST_F(QuestWindowTest, ATakenAwardOpensTheSafeAndAnUnansweredOneEndsTheWait) {
    Answer(Update(1, QuestType::STORY, QuestStatus::COMPLETED));
    Do("tap StoryPage/List/Rows/quest_item/Completed/Take");
    EXPECT_TRUE(ui::WindowsManager::Current().IsProgressShown());
    Answer(quest::PickUpQuestAwardResponse{.result = Result(), .silverAward = 100});
    Do("await-window Safe");
    ui::WindowsManager::Current().CloseWindow(WindowType::Safe);
    Do("await-window Quest");

    // The pick-up answer does not itself finish the quest; without a FINISHED update its Take
    // button is still there to be tapped again.
    Do("tap StoryPage/List/Rows/quest_item/Completed/Take");
    ExpectError("Request error (TIMEOUT)");
    Wait(net::DEFAULT_TIMEOUT + 1);
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    Do("tap Tabs/DailyTab");
}

TEST_F(QuestWindowTest, ARepeatedQuestIsListedOnceAndAnUnknownPlaceIsLogged) {
    // A reference into the service's own data, so the added quest is what the window finds when it
    // is opened again.
    auto& daily = *Service().DailyQuestsInfo();
    daily.quests.push_back(Quest(11, QuestType::DAILY));
    Service().MissionQuestsInfo()->missions.push_back(Quest(23, QuestType::MISSION, QuestStatus::IN_PROGRESS, 7));
    // The window is closed and reopened so that it is filled anew from the changed data.
    ui::WindowsManager::Current().CloseWindow(WindowType::Quest);
    ExpectError("Quest 11 is listed twice");
    // The sample has 3 places, so a mission for place 7 has nowhere to go: it is logged and the
    // window opens all the same.
    ExpectError("Slot with the given mission number not found: 7");
    Do("await-window Lobby\ntap LobbyWindow/Quests\nawait-window Quest\nwait 0.5\ntap Tabs/DailyTab\nwait 0.3");
    EXPECT_THAT(Listed("DailyPage"), ElementsAre("Win 3 battles #11", "Win 3 battles #12"));
}

class QuestWindowWithoutStory : public QuestWindowTest {
protected:
    // Static because it runs before the base class is constructed, when a non-static member must
    // not be called yet.
    static quest::QuestsResponse WithoutStory() {
        auto quests = SampleQuests();
        quests.storyQuestsInfo.reset();
        quests.dailyQuestsInfo->nextQuestsTimeout = 0;
        return quests;
    }
    QuestWindowWithoutStory() : QuestWindowTest(WithoutStory()) {}
};

TEST_F(QuestWindowWithoutStory, SaysThatNoChapterIsLeftAndRunsNoDailyTimer) {
    EXPECT_TRUE(IsVisible("StoryPage/NoMoreChapters"));
    EXPECT_FALSE(IsVisible("StoryPage/Chapter"));
    Do("tap Tabs/DailyTab\nwait 0.3");
    EXPECT_FALSE(IsVisible("DailyPage/Header/Timer"));
}

// Walks one mission through a free reroll, a purchase without the gold, a refused purchase and one
// without an answer. Just the first changes the mission, so the place still shows #31 at the end.
TEST_F(QuestWindowTest, ARerollIsFreeWhenDueAndOtherwiseCostsGoldOrLeadsToTheGold) {
    auto& gold = account::UserProfile::Instance().Gold;
    gold.SetValue(0);
    // Outlasts the sample's freeRerollTimeout of 30, which makes the first reroll free even with
    // no gold.
    Wait(31);
    Do("tap Tabs/MissionTab\nwait 0.3\ntap Slot1/Active/Buttons/Change\nawait-window RerollMission\nwait 0.3");
    EXPECT_TRUE(IsVisible("Buttons/Free"));
    EXPECT_FALSE(IsVisible("Buttons/Buy"));
    Do("tap Buttons/Free");
    // The answer brings the new mission for place 1 and also the next terms: 600 until the next
    // free reroll, and 25 gold before that.
    Answer(quest::RerollMissionResponse{.result = Result(),
                                        .rolledMission = Quest(31, QuestType::MISSION, QuestStatus::IN_PROGRESS, 1),
                                        .rerollGoldCost = 25,
                                        .freeRerollTimeout = 600});
    Do("await-gone RerollMission\nwait 0.3");
    EXPECT_EQ(Label("Slot1/Active/Description"), "Win 3 battles #31");

    // No longer free: 25 gold, which the player lacks.
    Do("tap Slot1/Active/Buttons/Change\nawait-window RerollMission\nwait 0.3");
    EXPECT_EQ(Label("Buttons/Buy/Price/Amount"), "25");
    // The question of the gold takes the dialog's place.
    Do("tap Buttons/Buy\nawait-window NotEnoughMoney\nkey back\nwait 0.3");
    // The one request is the free reroll; the missing gold is noticed before anything is sent.
    EXPECT_EQ(Asked("RerollMissionRequest"), 1);

    // A refusal is told and closes the dialog; a silent server closes it too.
    gold.SetValue(25);
    // Exactly the price is enough to buy.
    Do("await-window Quest\ntap Slot1/Active/Buttons/Change\nawait-window RerollMission\nwait 0.3\ntap Buttons/Buy");
    Answer(quest::RerollMissionResponse{.result = Result(Code::ADD_NEW_MISSION_FAILED)});
    Do("await-gone RerollMission");
    // The gold is not set again: the refusal has left the 25 in place, or this tap would lead to
    // NotEnoughMoney instead of a request.
    Do("tap Slot1/Active/Buttons/Change\nawait-window RerollMission\nwait 0.3\ntap Buttons/Buy");
    ExpectError("Request error (TIMEOUT)");
    Wait(net::DEFAULT_TIMEOUT + 1);
    Do("await-gone RerollMission");
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    EXPECT_EQ(Label("Slot1/Active/Description"), "Win 3 battles #31");
}

}  // namespace
}  // namespace mg::modes
