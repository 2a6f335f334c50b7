// The game logged in, with the test answering in place of the quest service, from a small set of quests.
#pragma once

#include <algorithm>

#include "account/account_test.hpp"
#include "modes/quests/service/game_quest_service.hpp"
#include "net/hub/service_manager.hpp"
#include "protocol/codec/container.hpp"

namespace mg::modes {

using quest::QuestStatus;
using quest::QuestType;
using Code = quest::OperationResult::ResultCode;

// Any code but OK also carries an error text, as a refusal from the server would.
inline quest::OperationResult Result(Code code = Code::OK) {
    return {.resultCode = code, .errorText = code == Code::OK ? "" : "The quest has gone"};
}

// Builds a quest at progress 1 of 3 whose description ends in its id, so a test can tell from a
// label which quest is shown: id 12 reads "Win 3 battles #12". The missionNumber is the place of a
// mission, counted from 1, and stays 0 for the other types.
inline quest::QuestInfo Quest(std::int64_t id, QuestType type, QuestStatus status = QuestStatus::IN_PROGRESS,
                              int missionNumber = 0) {
    return {.questId = id,
            .questType = type,
            .questStatus = status,
            .currProgress = 1,
            .maxProgress = 3,
            .mainDescription = "Win 3 battles #" + std::to_string(id),
            .awardDescription = "100 silver",
            .missionNumber = missionNumber};
}

// A chapter of two quests, two daily quests that renew in 90 s, and missions in places 1 and 2 of 3.
inline quest::QuestsResponse SampleQuests() {
    // The tens of an id tell its group: 1 and 2 are story quests, 11 and 12 daily ones, 21 and 22
    // missions. The double backslash puts a literal backslash and n into the description, not a
    // line break.
    return {.result = Result(),
            .storyQuestsInfo = quest::StoryQuestsInfo{.storyChapterNumber = 1,
                                                      .description = "The marsh lights\\nlead astray",
                                                      .maxProgress = 2,
                                                      .quests = {Quest(1, QuestType::STORY), Quest(2, QuestType::STORY)},
                                                      .artifactName = "marsh_lantern"},
            .dailyQuestsInfo = quest::DailyQuestsInfo{.maxProgress = 2,
                                                      .quests = {Quest(11, QuestType::DAILY), Quest(12, QuestType::DAILY)},
                                                      .nextQuestsTimeout = 90'000},
            .missionsInfo = quest::MissionsInfo{.numberOfMissions = 3,
                                                .rerollGoldCost = 25,
                                                .maxProgress = 3,
                                                .missions = {Quest(21, QuestType::MISSION, QuestStatus::IN_PROGRESS, 1),
                                                             Quest(22, QuestType::MISSION, QuestStatus::IN_PROGRESS, 2)},
                                                .freeRerollTimeout = 30}};
}

// The name has to equal the artifactName of the sample's chapter, since the chapter finds its
// title through it.
inline quest::ArtifactInfo Lantern() {
    return {.name = "marsh_lantern", .userGameEnergySpeedBonus = 5, .additionalUserGameEnergy = 2,
            .safeUnitExpBonus = 10, .title = "The Marsh Lantern"};
}

class QuestsTest : public account::AccountTest {
protected:
    // The quest service is silenced before the login is accepted, so that the local server cannot
    // answer first. The test then waits until the game is held up by the quests alone and gives
    // both answers itself.
    explicit QuestsTest(quest::QuestsResponse quests = SampleQuests()) {
        Do("server silence 34\ntap Accept");
        driver.Await(
            [] {
                auto* hub = net::AppService::FindCurrent();
                if (!hub || !hub->Find<GameQuestService>()) return false;
                auto waiting = hub->Manager().UnInitializedServices();
                // Unavailable services are left out of the count, as they may stay uninitialized
                // and the size would then not come down to one.
                std::erase_if(waiting, [](const net::IBaseService* service) { return !service->IsAvailable(); });
                return waiting.size() == 1 && waiting.front() == hub->Find<GameQuestService>();
            },
            "the quests alone to load");
        // The service needs the quests and the artifacts before its data counts as loaded.
        Answer(std::move(quests));
        Answer(quest::ArtifactsResponse{.result = Result(), .artifacts = {Lantern()}});
        AwaitData();
    }

    static GameQuestService& Service() { return net::Service<GameQuestService>(); }
    // Delivers a message as if the server had sent it and runs a step, so that its effects can be
    // checked on the next line.
    template <class Message>
    void Answer(Message message) {
        Receive<GameQuestService>(protocol::Wrap(std::move(message)));
        Step();
    }
    // Counts the exact matches of the type in what was heard, so a request that was never sent
    // gives 0.
    int Asked(std::string_view type) { return int(std::ranges::count(Heard(type), type)); }
    // The quest's own progress is 3 whatever the status, which matches the maxProgress that
    // Quest() sets; questsProgress is that of its whole group.
    static quest::QuestUpdatedNotification Update(std::int64_t id, QuestType type, QuestStatus status,
                                                  int questsProgress = 1) {
        return {.questId = id, .status = status, .currQuestProgress = 3, .questType = type,
                .questsProgress = questsProgress};
    }
    // Lists the ids in the order the service holds them; the mission info has to be present.
    static std::vector<std::int64_t> Missions() {
        std::vector<std::int64_t> ids;
        for (const auto& mission : Service().MissionQuestsInfo()->missions) ids.push_back(mission.questId);
        return ids;
    }
};

}  // namespace mg::modes
