// The player's quests as the server last sent them: the story chapter, the daily set and the missions, with the
// artifacts that chapters award. It keeps them fresh, applies what the server pushes, and sends the pickups and rerolls.
// The server owns every rule; this never decides that a quest moved on.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "game/events/daily_quests_events.hpp"
#include "modes/profile/profile_sources.hpp"
#include "net/service/base_service.hpp"
#include "protocol/modes/quest.hpp"

namespace mg::account {
class UserInfo;
class UserProfile;
}  // namespace mg::account

namespace mg::protocol::adventure {
struct UserProgress;
}

namespace mg::modes {

namespace quest = protocol::quest;

using QuestPtr = std::shared_ptr<quest::QuestInfo>;

class GameQuestService : public net::BaseService<quest::GameQuestServiceMessage>,
                         public game::IDailyQuestsEvents,
                         public IProfileArtifactsSource {
public:
    static constexpr int Id = quest::GameQuestServiceMessage::kServiceId;
    static constexpr const char* Name = "Game quest service";

    explicit GameQuestService(net::AppService& hub);

    // Each after the service applied the push. A quest update is raised also before the service is initialized, when
    // nothing was applied. The daily set's event is the store's, inherited.
    Event<const quest::QuestUpdatedNotification&> QuestUpdatedNotification;
    Event<const quest::StoryQuestsCompletedNotification&> StoryQuestsCompletedNotification;
    Event<const quest::MissionsCompletedNotification&> MissionsCompletedNotification;
    Event<const quest::NewMissionsAddedNotification&> NewMissionAddedNotification;
    // After an OK reroll was applied, before the caller hears of it.
    Event<const quest::RerollMissionResponse&> MissionRerolledNotification;

    void OnAllServicesRegistered() override;
    void InitServiceData() override;
    void OnDestroy() override;

    // Calls back with null when the request failed. Never times out, as the login waits for it.
    void QuestRequest(net::Callback<const quest::QuestsResponse*> callback);
    // Replaces all three groups with an OK answer, and raises nothing. onComplete hears whether they were replaced.
    // Refused as busy while an earlier request waits.
    void UpdateQuests(std::function<void(bool)> onComplete = {});
    // Each calls back once: with the answer, whatever its result, or with null when the request failed or went
    // unanswered, so that a window can end its wait. A pickup changes nothing here: the server pushes the change.
    void PickUpQuestAwardRequest(std::int64_t questId, net::Callback<const quest::PickUpQuestAwardResponse*> callback);
    void RerollMissionRequest(int missionNumber, net::Callback<const quest::RerollMissionResponse*> callback);
    void ArtifactRequest(net::Callback<const quest::ArtifactsResponse*> callback);
    void UserArtifactRequest(std::int64_t userId,
                             net::Callback<const quest::UserArtifactsResponse*> callback) override;

    // Null when it is not held.
    QuestPtr GetQuest(quest::QuestType type, std::int64_t id) const;
    QuestPtr GetMission(int missionNumber) const;
    const quest::ArtifactInfo* GetArtifact(std::string_view artifactName) const;
    // COMPLETED quests of the given groups; of all three when none are given.
    int GetCompletedQuestCount(std::span<const quest::QuestType> questTypes = {}) const;
    bool IsFreeRerollAvailable() const;

    // Null when the server sent none. Absent story means that no chapter is left.
    const std::shared_ptr<quest::StoryQuestsInfo>& StoryQuestInfo() const { return _storyQuestInfo; }
    const std::shared_ptr<quest::DailyQuestsInfo>& DailyQuestsInfo() const { return _dailyQuestsInfo; }
    const std::shared_ptr<quest::MissionsInfo>& MissionQuestsInfo() const { return _missionQuestsInfo; }
    const std::vector<quest::ArtifactInfo>& Artifacts() const override { return _artifacts; }
    // What is left of the daily set's time-out, counted from when it arrived; 0 when none runs.
    std::int64_t NextDailyQuestsTimeLeftInMillis() const;

private:
    void SetDailyQuestsInfo(const protocol::Ref<quest::DailyQuestsInfo>& info);
    void ScheduleNextDailyQuestsUpdate(float timeout);
    void UpdateFreeRerollTimestamp();
    void UpdateQuest(const quest::QuestUpdatedNotification& notification);
    void HandleStoryQuestsCompleted(const quest::StoryQuestsCompletedNotification& notification);
    void HandleDailyQuestsCompleted(const quest::DailyQuestsCompletedNotification& notification);
    void HandleNewMissionsAdded(const quest::NewMissionsAddedNotification& notification);
    void HandleUserInfoChanged(const account::UserInfo& userInfo);
    void OnAdventureZoneChanged(const protocol::adventure::UserProgress& progress);

    std::shared_ptr<account::UserProfile> _userProfile;
    std::shared_ptr<quest::StoryQuestsInfo> _storyQuestInfo;
    std::shared_ptr<quest::DailyQuestsInfo> _dailyQuestsInfo;
    std::shared_ptr<quest::MissionsInfo> _missionQuestsInfo;
    std::vector<quest::ArtifactInfo> _artifacts;
    double _dailyQuestsReceivedAt = 0;  // real time
    double _freeRerollTimestamp = 0;    // real time, in seconds
    RoutineHandle _dailyRefresh;
    bool _userInfoChanged = false;  // subscribed
};

}  // namespace mg::modes
