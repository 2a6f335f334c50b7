/*
 * Feeds server messages to the quest service and checks the story, daily and mission groups it
 * keeps, the notifications it raises and the requests it sends. Answer delivers a message, Wait
 * and Step let game time pass, and Asked gives a running count of requests, so the tests take it
 * beforehand and compare the difference. The expected ids start from the login's sample: missions
 * 21 and 22, daily quests 11 and 12, story quest 1.
 */
#include "modes/quests/service/game_quest_service.hpp"

#include "account/profile/user_profile.hpp"
#include "modes/quests/quests_test.hpp"
#include "protocol/account/profile.hpp"

namespace mg::modes {
namespace {

using testing::ElementsAre;

using QuestService = QuestsTest;

TEST_F(QuestService, KeepsWhatTheLoginBroughtAndCountsCompletedQuestsByGroup) {
    EXPECT_EQ(Service().StoryQuestInfo()->storyChapterNumber, 1);
    EXPECT_THAT(Missions(), ElementsAre(21, 22));
    ASSERT_TRUE(Service().GetArtifact("marsh_lantern"));
    // Artifact names are matched with their case.
    EXPECT_FALSE(Service().GetArtifact("Marsh_Lantern"));
    // GetMission goes by place, counted from 1, and not by quest id: place 2 holds quest 22, and
    // place 3 holds nothing, which gives null.
    EXPECT_EQ(Service().GetMission(2)->questId, 22);
    EXPECT_FALSE(Service().GetMission(3));

    Answer(Update(11, QuestType::DAILY, QuestStatus::COMPLETED));
    Answer(Update(21, QuestType::MISSION, QuestStatus::COMPLETED));
    const QuestType daily[] = {QuestType::DAILY};
    const QuestType storyAndMissions[] = {QuestType::STORY, QuestType::MISSION};
    // Without an argument every group counts, here 11 and 21. The daily group alone gives 11, and
    // story with missions gives 21.
    EXPECT_EQ(Service().GetCompletedQuestCount(), 2);
    EXPECT_EQ(Service().GetCompletedQuestCount(daily), 1);
    EXPECT_EQ(Service().GetCompletedQuestCount(storyAndMissions), 1);
}

TEST_F(QuestService, AppliesEachQuestUpdateToItsGroupAndRaisesItWhateverItFound) {
    std::vector<std::int64_t> raised;
    Service().QuestUpdatedNotification.Subscribe(
        &Service(), [&](const quest::QuestUpdatedNotification& update) { raised.push_back(update.questId); });
    // Taken before the update to show that the service changes the quest in place: whoever already
    // holds it sees the new status without asking again.
    const auto held = Service().GetQuest(QuestType::MISSION, 22);

    Answer(Update(22, QuestType::MISSION, QuestStatus::COMPLETED, 1));
    EXPECT_EQ(held->questStatus, QuestStatus::COMPLETED);
    // This is the quest's own progress. The last argument of Update is the progress of the whole
    // group, as the checks of 2 below show.
    EXPECT_EQ(held->currProgress, 3);

    // A finished mission leaves its list; the others keep their order.
    Answer(Update(21, QuestType::MISSION, QuestStatus::FINISHED, 2));
    EXPECT_THAT(Missions(), ElementsAre(22));
    EXPECT_EQ(Service().MissionQuestsInfo()->currProgress, 2);

    // Today's finished daily quest stays, marked; yesterday's goes.
    Service().DailyQuestsInfo()->quests[1].isPrevDailyQuest = true;
    Answer(Update(11, QuestType::DAILY, QuestStatus::FINISHED));
    Answer(Update(12, QuestType::DAILY, QuestStatus::FINISHED));
    ASSERT_EQ(Service().DailyQuestsInfo()->quests.size(), 1u);
    EXPECT_EQ(Service().DailyQuestsInfo()->quests[0].questStatus, QuestStatus::FINISHED);

    // An unknown quest still moves its group's progress.
    Answer(Update(99, QuestType::STORY, QuestStatus::COMPLETED, 2));
    EXPECT_EQ(Service().StoryQuestInfo()->currProgress, 2);
    EXPECT_THAT(raised, ElementsAre(22, 21, 11, 12, 99));
}

TEST_F(QuestService, ARefusedQuestsAnswerKeepsTheGroupsAndTheDailyRefresh) {
    // Kept as a bare address, so that the comparison after the refusal shows the group is still
    // the same object and not an equal copy.
    const auto* missions = Service().MissionQuestsInfo().get();
    std::vector<bool> applied;
    // Puts the refusal well after the login. Had it restarted the 90 s, the refresh would come at
    // about 120 s and the last check would fail.
    Wait(30);
    Service().UpdateQuests([&](bool done) { applied.push_back(done); });
    ExpectError("Quests refused");
    Answer(quest::QuestsResponse{.result = Result(Code::INTERNAL_ERROR)});
    EXPECT_THAT(applied, ElementsAre(false));
    EXPECT_EQ(Service().MissionQuestsInfo().get(), missions);
    EXPECT_EQ(Service().StoryQuestInfo()->storyChapterNumber, 1);
    EXPECT_EQ(Service().DailyQuestsInfo()->quests.size(), 2u);

    // The refresh of the set that came at login is still due, 90 s after it came.
    const int asked = Asked("QuestsRequest");
    // 30 + 55 = 85 s since the login's set, still short of 90; the next 10 s lead past it, to 95.
    Wait(55);
    EXPECT_EQ(Asked("QuestsRequest"), asked);
    Wait(10);
    EXPECT_EQ(Asked("QuestsRequest"), asked + 1);
}

TEST_F(QuestService, CountsTheDailyTimeOutFromWhenTheSetCameAndKeepsOneRefresh) {
    // A later set replaces the pending refresh; one without a time-out leaves it.
    auto quests = SampleQuests();
    // In milliseconds, so 200 s: after the 10 s wait below, about 190'000 are left.
    quests.dailyQuestsInfo->nextQuestsTimeout = 200'000;
    Service().UpdateQuests();
    Answer(quests);
    Wait(10);
    EXPECT_NEAR(double(Service().NextDailyQuestsTimeLeftInMillis()), 190'000, 100);

    quest::DailyQuestsCompletedNotification done{.dailyQuestsInfo = *quests.dailyQuestsInfo};
    done.dailyQuestsInfo->nextQuestsTimeout = 0;
    Answer(done);
    // The time left follows the newest set and reads 0, though the refresh of the earlier set is
    // still pending.
    EXPECT_EQ(Service().NextDailyQuestsTimeLeftInMillis(), 0);
    const int asked = Asked("QuestsRequest");
    // Now 110 s after the later set came. The login's refresh, due at 90 s, would have been sent
    // by now if it had not been replaced.
    Wait(100);
    EXPECT_EQ(Asked("QuestsRequest"), asked);
    // At 210 s the 200 s are over, and exactly one request has gone out.
    Wait(100);
    EXPECT_EQ(Asked("QuestsRequest"), asked + 1);
}

TEST_F(QuestService, ARerollTakesTheOldMissionsPlaceOrTheEndAndARefusalChangesNothing) {
    std::vector<std::int64_t> rerolled;
    Service().MissionRerolledNotification.Subscribe(
        &Service(), [&](const quest::RerollMissionResponse& answer) { rerolled.push_back(answer.rolledMission->questId); });
    // Records whether the callback was given an answer at all. A refusal is still an answer and
    // counts as true; only the time-out hands over null.
    std::vector<bool> answered;
    const auto callback = [&](const quest::RerollMissionResponse* answer) { answered.push_back(answer != nullptr); };
    const auto rolled = [](std::int64_t id, int place) {
        return quest::RerollMissionResponse{.result = Result(),
                                            .rolledMission = Quest(id, QuestType::MISSION, QuestStatus::IN_PROGRESS, place),
                                            .rerollGoldCost = 40,
                                            .freeRerollTimeout = 600};
    };

    Service().RerollMissionRequest(1, callback);
    Answer(rolled(31, 1));
    // The new mission 31 stands first, where 21 was, and 22 has not moved.
    EXPECT_THAT(Missions(), ElementsAre(31, 22));
    EXPECT_EQ(Service().MissionQuestsInfo()->rerollGoldCost, 40);

    // The mission went meanwhile: the new one comes last.
    Service().RerollMissionRequest(1, callback);
    Answer(Update(31, QuestType::MISSION, QuestStatus::FINISHED));
    Answer(rolled(32, 1));
    EXPECT_THAT(Missions(), ElementsAre(22, 32));

    Service().RerollMissionRequest(2, callback);
    Answer(quest::RerollMissionResponse{.result = Result(Code::ADD_NEW_MISSION_FAILED)});
    EXPECT_THAT(Missions(), ElementsAre(22, 32));
    // The notification is raised for accepted rerolls only, whereas the callback heard of the
    // refusal too.
    EXPECT_THAT(rerolled, ElementsAre(31, 32));

    // One that goes unanswered calls back too, so that its dialog can end.
    Service().RerollMissionRequest(2, callback);
    ExpectError("Request error (TIMEOUT)");
    Wait(net::DEFAULT_TIMEOUT + 1);
    EXPECT_THAT(answered, ElementsAre(true, true, true, false));
}

// The two waits lie on either side of the limit, at 29.9 s and 30.1 s. Unlike the daily time-out,
// freeRerollTimeout is in seconds. The request is made with an empty callback, which the service
// has to accept.
TEST_F(QuestService, TheFreeRerollIsDueOnlyOnceItsSecondsHavePassed) {
    Service().RerollMissionRequest(1, {});
    Answer(quest::RerollMissionResponse{.result = Result(),
                                        .rolledMission = Quest(31, QuestType::MISSION, QuestStatus::IN_PROGRESS, 1),
                                        .freeRerollTimeout = 30});
    Wait(29.9);
    EXPECT_FALSE(Service().IsFreeRerollAvailable());
    Wait(0.2);
    EXPECT_TRUE(Service().IsFreeRerollAvailable());
}

TEST_F(QuestService, AsksForTheQuestsAgainWhenThePlayerReachesTheMissionsLevel) {
    auto& info = account::UserProfile::Instance().UserInfo;
    // Read from the game's features and not written out, so that the test holds whatever level the
    // missions need.
    const int required = account::UserProfile::Instance().GameFeatures.LevelRequired(protocol::profile::GameFeatureType::MISSION);
    const int asked = Asked("QuestsRequest");
    // One level short comes first, to show that a change of level alone asks for nothing; only
    // reaching the required level does, and just once.
    info.Update({.level = required - 1});
    Step(2);
    EXPECT_EQ(Asked("QuestsRequest"), asked);
    info.Update({.level = required});
    Step(2);
    EXPECT_EQ(Asked("QuestsRequest"), asked + 1);
}

}  // namespace
}  // namespace mg::modes
