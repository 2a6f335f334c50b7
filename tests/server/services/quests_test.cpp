/*
 * Checks the three quest lists, story, daily and missions, from the first listing to the awards
 * for a whole set. Quests are moved in two ways: WinAdventureBattle and Advance feed in events to
 * be counted, while Complete finishes a quest of the given type outright. Awards are then picked
 * up by quest id, and the pushes show what changed. Updates empties the inbox, so any other
 * message a test needs has to be taken before it is called.
 */
#include <gmock/gmock.h>

#include <set>

#include "protocol/account/profile.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/adventure.hpp"
#include "protocol/modes/arena.hpp"
#include "protocol/modes/quest.hpp"
#include "protocol/table/battle.hpp"
#include "server/server_test.hpp"
#include "server/services/adventure_service.hpp"
#include "server/services/quest_service.hpp"
#include "server/services/table_service.hpp"

namespace mg::server {
namespace {

using namespace protocol::quest;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

class Quests : public ServerTest {
protected:
    Quests() { LogIn(); }

    QuestsResponse List() { return Ask(QuestsRequest{}); }

    // The road's first battle that earns stars, with those before it passed.
    void WinAdventureBattle() {
        const AdventureZone& zone = content.adventure.zones[0];
        const auto starred = std::ranges::find_if(
            zone.battles, [](const AdventureBattle& battle) { return battle.type != protocol::adventure::BattleType::COMMON; });
        ASSERT_NE(starred, zone.battles.end());
        Arrange([&](Player& player) {
            // The bare subscript does the work: looking up a missing number creates its entry with
            // a default value, which is how a battle is marked as passed without giving it stars.
            for (auto passed = zone.battles.begin(); passed != starred; ++passed)
                player.adventure.stars[zone.name][passed->number];
        });
        // Starting and deciding the battle in one step settles it at once, with no turns played.
        server->Arrange([&](Call& call) {
            StartBattle(call, AdventureMatch(zone, *starred, content.catalogue.Starter().deck));
            DecideBattle(call, true);
        });
    }

    void Complete(QuestType type) {
        // The caller gives a type and not a quest; the tests rely on quests being completed in
        // list order. A failed assertion leaves only the lambda, so the test itself goes on.
        server->Arrange([&](Call& call) { ASSERT_TRUE(CompleteQuest(call, int(type))); });
    }

    void Advance(QuestEvents events) {
        server->Arrange([&](Call& call) { AdvanceQuests(call, events); });
    }

    // The updates that have arrived, as "id status progress/list progress", and the inbox emptied.
    std::vector<std::string> Updates() {
        std::vector<std::string> lines;
        // The inbox is swapped for an empty one before the loop, and messages of other types are
        // dropped with it. A line such as "7 COMPLETED 1/1" holds the quest's own progress first
        // and its list's second.
        for (const protocol::AnyMessage& message : std::exchange(Current().inbox, {})) {
            if (const auto* update = message.As<QuestUpdatedNotification>())
                lines.push_back(fmt::format("{} {} {}/{}", update->questId, NameOf(update->status),
                                            update->currQuestProgress, update->questsProgress));
        }
        return lines;
    }

    PickUpQuestAwardResponse PickUp(std::int64_t id) { return Ask(PickUpQuestAwardRequest{.questId = id}); }
};

TEST_F(Quests, TheListsHoldAChapterADaySetAndFilledSlotsWhoseArtifactIsInTheCatalogue) {
    const QuestsResponse answer = List();
    // The three parts are optional, so they are checked before being dereferenced.
    ASSERT_TRUE(answer.storyQuestsInfo && answer.dailyQuestsInfo && answer.missionsInfo);
    const StoryQuestsInfo& story = *answer.storyQuestsInfo;
    EXPECT_EQ(story.storyChapterNumber, 1);
    EXPECT_THAT(story.quests, SizeIs(3));
    std::set<std::string> artifacts;
    for (const ArtifactInfo& artifact : Ask(ArtifactsRequest{}).artifacts) artifacts.insert(artifact.name);
    EXPECT_TRUE(artifacts.contains(story.artifactName)) << story.artifactName;

    const DailyQuestsInfo& daily = *answer.dailyQuestsInfo;
    EXPECT_THAT(daily.quests, SizeIs(3));
    EXPECT_EQ(daily.maxProgress, 3);
    // This timeout is in milliseconds, 86400000 for a whole day, while freeRerollTimeout is in
    // seconds.
    EXPECT_EQ(daily.nextQuestsTimeout, std::chrono::milliseconds(std::chrono::days(1)).count())
        << "the test's clock stands at midnight";

    const MissionsInfo& missions = *answer.missionsInfo;
    std::vector<int> slots;
    for (const QuestInfo& mission : missions.missions) slots.push_back(mission.missionNumber);
    EXPECT_THAT(slots, ElementsAre(1, 2, 3));
    EXPECT_EQ(missions.freeRerollTimeout, 0) << "the first exchange is free";

    std::set<std::int64_t> ids;
    for (const auto* list : {&story.quests, &daily.quests, &missions.missions}) {
        for (const QuestInfo& quest : *list) {
            // Ids must differ across all three lists, because a pickup names a quest by its id
            // alone. The second member is false when the id was already there.
            EXPECT_TRUE(ids.insert(quest.questId).second) << quest.questId;
            EXPECT_EQ(quest.questStatus, QuestStatus::IN_PROGRESS);
            EXPECT_FALSE(quest.mainDescription.empty());
            EXPECT_FALSE(quest.awardInfos.empty());
            EXPECT_FALSE(quest.awardDescription.empty());
        }
    }
    EXPECT_EQ(List(), answer) << "a second look changes nothing";
}

TEST_F(Quests, AWonBattleAdvancesWhatCountsItAndEachUpdateCarriesItsListsProgress) {
    const QuestsResponse before = List();
    WinAdventureBattle();
    // Has to come before Updates, which would throw the result away.
    const auto result = Take<protocol::adventure::BattleResultNotify>();
    ASSERT_GT(result.stars, 0);
    const auto updates = Updates();

    const QuestsResponse after = List();
    // Finds a quest by its text in any of the three lists. A missing one gives "none", so the
    // comparison fails with a readable value.
    const auto progressOf = [](const QuestsResponse& answer, std::string_view text) {
        for (const auto* list : {&answer.storyQuestsInfo->quests, &answer.dailyQuestsInfo->quests,
                                 &answer.missionsInfo->missions}) {
            for (const QuestInfo& quest : *list) {
                if (quest.mainDescription == text) return fmt::format("{} {}", quest.currProgress, NameOf(quest.questStatus));
            }
        }
        return std::string("none");
    };
    EXPECT_EQ(progressOf(after, "Win a battle on the adventure's road"), "1 COMPLETED");
    // The battle's stars count one by one, so this holds while a single battle earns fewer than 5.
    EXPECT_EQ(progressOf(after, "Earn 5 stars on the adventure's road"), fmt::format("{} IN_PROGRESS", result.stars));
    EXPECT_EQ(progressOf(after, "Win 2 battles"), "1 IN_PROGRESS");
    EXPECT_EQ(progressOf(after, "Fight a battle"), "1 COMPLETED");
    EXPECT_EQ(after.storyQuestsInfo->currProgress, 1);

    const QuestInfo& firstWin = after.storyQuestsInfo->quests[0];
    // The first 1 is the quest's own progress, the second the number of completed quests in the
    // story.
    EXPECT_THAT(updates, testing::Contains(fmt::format("{} COMPLETED 1/1", firstWin.questId)));
    EXPECT_EQ(updates.size(), 4u) << "the battle's three quests and the stars, each once";

    // Another mode's battle leaves the adventure's quests alone.
    Advance({.mode = "ARENA", .wins = 1, .plays = 1});
    EXPECT_EQ(progressOf(List(), "Earn 5 stars on the adventure's road"), progressOf(after, "Earn 5 stars on the adventure's road"));
    // This quest counts wins in any mode, so the arena win brings it from 1 to 2.
    EXPECT_EQ(progressOf(List(), "Win 2 battles"), "2 COMPLETED");
    EXPECT_NE(before, after);
}

TEST_F(Quests, APickupGivesTheAwardOnceAndPushesTheQuestFinished) {
    const QuestInfo quest = List().storyQuestsInfo->quests[0];
    EXPECT_EQ(Try(PickUpQuestAwardRequest{.questId = quest.questId}), "QUEST_AWARD_FAILED") << "not completed yet";
    EXPECT_EQ(Try(PickUpQuestAwardRequest{.questId = 999}), "QUEST_NOT_FOUND");

    Complete(QuestType::STORY);
    // Discards the update about the completion, so that the check below sees only the one from the
    // pickup.
    Updates();
    const std::int64_t silver = Saved().purse.silver;
    const PickUpQuestAwardResponse award = PickUp(quest.questId);
    EXPECT_EQ(NameOf(award.result->resultCode), "OK");
    EXPECT_EQ(award.silverAward, 150);
    EXPECT_EQ(Saved().purse.silver, silver + 150);
    EXPECT_THAT(Updates(), ElementsAre(fmt::format("{} FINISHED 1/1", quest.questId)));
    // A second pickup gets the same code as one made too early, and the silver stays as it was.
    EXPECT_EQ(Try(PickUpQuestAwardRequest{.questId = quest.questId}), "QUEST_AWARD_FAILED");
    EXPECT_EQ(Saved().purse.silver, silver + 150);
}

TEST_F(Quests, AFinishedChapterEarnsItsArtifactAndTheLastLeavesNoStory) {
    std::set<std::string> promised, given;
    for (const StoryChapter& chapter : content.quests.chapters) {
        for (const QuestTemplate& quest : chapter.quests) {
            for (const CardAward& card : quest.award.cards) promised.insert(card.name);
        }
    }
    ASSERT_FALSE(promised.empty()) << "the story gives a card";

    for (int chapter = 1; chapter <= int(content.quests.chapters.size()); ++chapter) {
        // Copied before anything is completed, because the list moves on to the next chapter once
        // the last award is picked up.
        const StoryQuestsInfo story = *List().storyQuestsInfo;
        EXPECT_EQ(story.storyChapterNumber, chapter);
        for (const QuestInfo& quest : story.quests) {
            // Completing and picking up go in turn, so the quest just completed is the one whose
            // award is asked for.
            Complete(QuestType::STORY);
            for (const QuestAwardCard& card : PickUp(quest.questId).unitCards) given.insert(card.name);
        }
        const auto done = Take<StoryQuestsCompletedNotification>();
        EXPECT_EQ(done.artifactName, story.artifactName);
        // The notification carries the next chapter. With three chapters it would do so after the
        // first and second and be empty after the third.
        EXPECT_EQ(bool(done.storyQuestsInfo), chapter < int(content.quests.chapters.size()));
        EXPECT_THAT(Ask(UserArtifactsRequest{}).artifactNames, SizeIs(chapter));
    }
    EXPECT_FALSE(List().storyQuestsInfo);
    // This algorithm needs both ranges sorted, which a std::set guarantees.
    EXPECT_TRUE(std::ranges::includes(given, promised)) << "besides the units that gained experience";
    for (const std::string& card : promised) EXPECT_TRUE(Saved().cards.contains(card)) << card;
}

TEST_F(Quests, HeldArtifactsRaiseTheEnergyItsGrowthAndWhatSafesGiveUnits) {
    // Both helpers ask again on each call, so the same expression gives the value before and after
    // the artifacts are held.
    const auto energy = [&] { return *Ask(protocol::profile::UserEnergyRequest{}).energy; };
    const auto safeExperience = [&] { return Ask(protocol::shop::SafeRequest{}).safes[0].cardExperience; };
    const auto before = energy();
    const int safeBefore = safeExperience();

    Arrange([&](Player& player) {
        // All artifacts are held together, so the test also shows that their bonuses add up.
        for (const Artifact& artifact : content.quests.artifacts) player.quests.artifacts.insert(artifact.name);
    });
    int points = 0, speed = 0, safe = 0;
    for (const Artifact& artifact : content.quests.artifacts) {
        points += artifact.additionalEnergy, speed += artifact.energySpeedBonus, safe += artifact.safeUnitExpBonus;
    }
    // One product covers all three sums: if any were zero, its comparison below would pass without
    // proving anything.
    ASSERT_GT(points * speed * safe, 0) << "the shipped artifacts give each bonus";
    EXPECT_EQ(energy().maxEnergy, before.maxEnergy + points);
    // The bonus is a percentage on speed, so it divides the time: 600 with a bonus of 20 becomes
    // 600 * 100 / 120 = 500. Multiplying first keeps the integer division from losing more than
    // the last fraction.
    EXPECT_EQ(energy().increaseTimeout, before.increaseTimeout * 100 / (100 + speed));
    // Here the percentage raises the amount: 40 with a bonus of 25 becomes 40 * 125 / 100 = 50.
    EXPECT_EQ(safeExperience(), safeBefore * (100 + safe) / 100);
}

TEST_F(Quests, APickedUpMissionIsReplacedInItsSlotAndAFullSetEarnsItsAward) {
    const std::int64_t gems = Saved().purse.gems;
    for (int round = 1; round <= content.quests.missionSetSize; ++round) {
        // Read anew each round, since the mission in the first slot was replaced by the round
        // before.
        const QuestInfo mission = List().missionsInfo->missions[0];
        Complete(QuestType::MISSION);
        ASSERT_GT(mission.battlePassPoints, 0);
        EXPECT_EQ(PickUp(mission.questId).battlePassPoints, mission.battlePassPoints);
        const auto pass = Take<protocol::arena::UserBattlePassChangedNotify>().battlePassInfo;
        // Full levels are turned back into points: at level 1 with 20 of 100 points the total is
        // 120. Multiplying by the round relies on the missions drawn giving equal points.
        EXPECT_EQ(pass->currentPoints + pass->level * pass->maxPoints, round * mission.battlePassPoints)
            << "the points reach the pass";
        const auto added = Take<NewMissionsAddedNotification>();
        ASSERT_THAT(added.missions, SizeIs(1));
        EXPECT_EQ(added.missions[0].missionNumber, mission.missionNumber);
        // The replacement takes the same slot but must not be the task that was just done.
        EXPECT_NE(added.missions[0].mainDescription, mission.mainDescription);
    }
    // The set's award is paid once over all the rounds.
    EXPECT_EQ(Saved().purse.gems, gems + 5);
    EXPECT_EQ(List().missionsInfo->currProgress, 0) << "a new set begins";
}

TEST_F(Quests, AnExchangeIsFreeWhenDueElseCostsGoldAndACompletedMissionStays) {
    const QuestInfo first = List().missionsInfo->missions[0];
    // Enough gold for one paid exchange at 10 but not for two: 15 stays 15 after the free one,
    // falls to 5, and then does not suffice.
    Arrange([](Player& player) { player.purse.gold = 15; });
    const RerollMissionResponse free = Ask(RerollMissionRequest{.missionNumber = 1});
    ASSERT_TRUE(free.rolledMission);
    EXPECT_EQ(free.rolledMission->missionNumber, 1);
    EXPECT_NE(free.rolledMission->questId, first.questId);
    EXPECT_EQ(free.freeRerollTimeout, content.quests.freeRerollInterval.count()) << "in seconds";
    EXPECT_EQ(Saved().purse.gold, 15);

    Ask(RerollMissionRequest{.missionNumber = 1});
    EXPECT_EQ(Saved().purse.gold, 5);
    const QuestInfo held = List().missionsInfo->missions[0];
    EXPECT_EQ(Try(RerollMissionRequest{.missionNumber = 1}), "ADD_NEW_MISSION_FAILED") << "5 gold is too little";
    EXPECT_EQ(List().missionsInfo->missions[0], held);
    EXPECT_EQ(Try(RerollMissionRequest{.missionNumber = 9}), "QUEST_NOT_FOUND");

    // With the interval over, the exchange would be free again, so the refusal below comes from
    // the mission being completed and not from the lack of gold.
    Pass(content.quests.freeRerollInterval);
    Complete(QuestType::MISSION);
    EXPECT_EQ(Try(RerollMissionRequest{.missionNumber = held.missionNumber}), "ADD_NEW_MISSION_FAILED");
    EXPECT_EQ(List().missionsInfo->freeRerollTimeout, 0) << "the refusal spent nothing";
}

TEST_F(Quests, ANewDayKeepsOnlyTheCompletedQuestsOfTheDayBeforeAndAFullSetIsAnnounced) {
    const DailyQuestsInfo today = *List().dailyQuestsInfo;
    Complete(QuestType::DAILY);
    Pass(std::chrono::days(1));
    const DailyQuestsInfo tomorrow = *List().dailyQuestsInfo;
    // Three new quests and the completed one from the day before; the two left unfinished are
    // gone.
    ASSERT_THAT(tomorrow.quests, SizeIs(4));
    EXPECT_EQ(tomorrow.quests[0].questId, today.quests[0].questId);
    EXPECT_TRUE(tomorrow.quests[0].isPrevDailyQuest);
    // The carried quest does not count towards the new day's set.
    EXPECT_EQ(tomorrow.maxProgress, 3);
    for (const QuestInfo& quest : tomorrow.quests | std::views::drop(1)) {
        EXPECT_FALSE(quest.isPrevDailyQuest);
        // The new quests do not repeat the one completed the day before.
        EXPECT_NE(quest.mainDescription, today.quests[0].mainDescription);
    }

    PickUp(tomorrow.quests[0].questId);
    EXPECT_THAT(Updates(), ElementsAre(fmt::format("{} FINISHED {}/0", tomorrow.quests[0].questId,
                                                   tomorrow.quests[0].currProgress)))
        << "a quest of the day before leaves the list, and the list's progress is today's";
    EXPECT_THAT(List().dailyQuestsInfo->quests, SizeIs(3));

    // Read after the pickup, so that only the award for the full set lies between this and the
    // later check.
    const std::int64_t gold = Saved().purse.gold;
    for (int i = 0; i < 3; ++i) Complete(QuestType::DAILY);
    const auto done = Take<DailyQuestsCompletedNotification>();
    EXPECT_EQ(done.dailyQuestsInfo->currProgress, 3);
    // The gold for the set comes with the third completion, without any pickup.
    EXPECT_EQ(Saved().purse.gold, gold + content.quests.dailyAward.gold);
    // More wins after the set is full must not announce it a second time.
    Advance({.mode = "ADVENTURE", .wins = 5, .plays = 5});
    EXPECT_THAT(Waiting(), testing::Not(testing::Contains("DailyQuestsCompletedNotification"))) << "once a day";
}

}  // namespace
}  // namespace mg::server
