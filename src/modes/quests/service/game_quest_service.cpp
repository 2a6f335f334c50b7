/*
 * Holds the quest groups and artifacts in memory and changes them from three directions: full
 * answers to requests, pushes from the server, and the answer to a reroll. UpdateQuests is the
 * central path: the first load, the timed daily refresh, the level change and the zone change all
 * go through it. An OK answer replaces the three groups and restarts the clocks for the daily set
 * and the free reroll. Pushes edit the held groups in place, and listeners are told after that, so
 * that they can read the new state from the service.
 */
#include "modes/quests/service/game_quest_service.hpp"

#include <algorithm>
#include <cmath>

#include "account/profile/user_profile.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/tasks/behaviour_extensions.hpp"
#include "engine/async/clock.hpp"
#include "game/events/adventure_zone_events.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/codec/container.hpp"
#include "protocol/modes/adventure.hpp"

namespace mg::modes {
namespace {

const core::LogService kLog("GAME_QUEST_SERVICE");

using quest::QuestStatus;
using quest::QuestType;

// Both time-outs are measured from this clock, in seconds, at the moment their data arrives.
double Now() {
    return Clock::Current().RealTime();
}

// Makes a copy that the service owns, so that later edits to a group do not touch the message it
// came in. A missing record gives null, which the rest of the service reads as a group that is not
// held.
template <class Info>
std::shared_ptr<Info> Take(const protocol::Ref<Info>& record) {
    return record ? std::make_shared<Info>(*record) : nullptr;
}

// Hands out the held record itself rather than a copy: UpdateQuest relies on this when it writes
// the new status and progress through the pointer.
QuestPtr Find(const protocol::List<quest::QuestInfo>& quests, auto predicate) {
    const auto found = std::ranges::find_if(quests, predicate);
    return found == quests.end() ? nullptr : found.Share();
}

// A quest that is already FINISHED is not counted, only one that stands at COMPLETED.
int CountCompleted(const protocol::List<quest::QuestInfo>& quests) {
    return int(std::ranges::count(quests, QuestStatus::COMPLETED, &quest::QuestInfo::questStatus));
}

}  // namespace

GameQuestService::GameQuestService(net::AppService& hub)
    : BaseService(hub, Name), _userProfile(account::UserProfile::Shared()) {
    // In the order in which a container that holds several is looked at.
    Listen<quest::QuestUpdatedNotification>([this](const quest::QuestUpdatedNotification& notification) {
        // Must come before the raise: QuestButton, for one, counts the completed quests again when
        // it hears the event, and would otherwise show the old number.
        UpdateQuest(notification);
        QuestUpdatedNotification.Raise(notification);
    });
    Listen<quest::StoryQuestsCompletedNotification>(
        std::bind_front(&GameQuestService::HandleStoryQuestsCompleted, this));
    Listen<quest::DailyQuestsCompletedNotification>(
        std::bind_front(&GameQuestService::HandleDailyQuestsCompleted, this));
    Relay(MissionsCompletedNotification);
    Listen<quest::NewMissionsAddedNotification>(std::bind_front(&GameQuestService::HandleNewMissionsAdded, this));
}

// Other services are looked up here and not in the constructor, where the one that reports zones
// may not be registered yet. Without it, quests are simply not refreshed on a zone change.
void GameQuestService::OnAllServicesRegistered() {
    if (auto* zones = Hub().Find<game::IAdventureZoneEvents>())
        zones->OnAdventureZoneChanged.Subscribe(this, &GameQuestService::OnAdventureZoneChanged);
}

// Counts as loaded only once the artifacts are in; a failed quests request still goes on to them.
void GameQuestService::InitServiceData() {
    UpdateQuests([this](bool) {
        ArtifactRequest([this](const quest::ArtifactsResponse* response) {
            // Without an answer the base call below is not made, so the service does not count as
            // loaded. A refused answer is only logged: its artifact list is taken as it is and
            // loading goes on.
            if (!response) return kLog.LogError("Can't receive artifacts list");
            if (!protocol::IsOk(*response)) kLog.LogWarning("Artifacts refused: {}", core::ProtoToString(*response));
            _artifacts = response->artifacts.ToVector();
            // std::exchange returns the old flag, so the subscription is made on the first pass
            // only. A second run of InitServiceData would otherwise have HandleUserInfoChanged
            // called twice for one change.
            if (!std::exchange(_userInfoChanged, true))
                _userProfile->UserInfo.OnUserInfoChanged.Subscribe(this, &GameQuestService::HandleUserInfoChanged);
            BaseService::InitServiceData();
        });
    });
}

void GameQuestService::OnDestroy() {
    // The waiting refresh holds a plain pointer to this service, so it must not fire once the
    // service is gone.
    core::StopCoroutine(_dailyRefresh);
    BaseService::OnDestroy();
}

void GameQuestService::QuestRequest(net::Callback<const quest::QuestsResponse*> callback) {
    RequestWithDefaultErrorHandling(quest::QuestsRequest{}, std::move(callback), net::NO_TIMEOUT);
}

void GameQuestService::UpdateQuests(std::function<void(bool)> onComplete) {
    QuestRequest([this, onComplete](const quest::QuestsResponse* response) {
        bool applied = false;
        if (!response) {
            kLog.LogError("Can't receive quests list");
        } else if (!protocol::IsOk(*response)) {
            // A refusal carries no lists: the held ones stay, and so does the daily refresh.
            kLog.LogError("Quests refused: {}", core::ProtoToString(*response));
        } else {
            if (!response->dailyQuestsInfo || !response->missionsInfo)
                kLog.LogWarning("Quests answer without its daily or mission info: {}", core::ProtoToString(*response));
            _storyQuestInfo = Take(response->storyQuestsInfo);
            // Goes through the setter, unlike the two other groups, because the arrival time and
            // the next refresh have to change together with the set.
            SetDailyQuestsInfo(response->dailyQuestsInfo);
            _missionQuestsInfo = Take(response->missionsInfo);
            UpdateFreeRerollTimestamp();
            applied = true;
        }
        // Reached on failure and refusal too. InitServiceData depends on that, since it asks for
        // the artifacts from this callback.
        if (onComplete) onComplete(applied);
    });
}

void GameQuestService::PickUpQuestAwardRequest(std::int64_t questId,
                                               net::Callback<const quest::PickUpQuestAwardResponse*> callback) {
    RequestWithDefaultErrorHandling(quest::PickUpQuestAwardRequest{.questId = questId}, std::move(callback));
}

void GameQuestService::RerollMissionRequest(int missionNumber,
                                            net::Callback<const quest::RerollMissionResponse*> callback) {
    // The mission is looked up before sending, while its number still points at the quest to be
    // replaced. Keeping the pointer also keeps its questId readable should the list change before
    // the answer comes.
    const QuestPtr old = GetMission(missionNumber);
    const auto onAnswer = [this, old, callback](const quest::RerollMissionResponse* response) {
        if (response && protocol::IsOk(*response)) {
            if (!_missionQuestsInfo || !response->rolledMission) {
                kLog.LogError("Reroll answer with nothing to apply: {}", core::ProtoToString(*response));
            } else {
                auto& missions = _missionQuestsInfo->missions;
                // Searched again by questId, as the list may have been replaced or edited since
                // the request went out, and an iterator from then could not be used.
                const auto at = old ? std::ranges::find(missions, old->questId, &quest::QuestInfo::questId)
                                    : missions.end();
                if (at != missions.end()) {
                    // The new mission takes the place of the old one, so the order stays: with A,
                    // B and C held, rerolling B into D gives A, D, C. If B has gone meanwhile, D
                    // is added at the end.
                    missions.insert(missions.erase(at), *response->rolledMission);
                } else {
                    missions.push_back(*response->rolledMission);
                }
                _missionQuestsInfo->rerollGoldCost = response->rerollGoldCost;
                _missionQuestsInfo->freeRerollTimeout = response->freeRerollTimeout;
                // Reads the time-out stored just above, so it has to follow that assignment.
                UpdateFreeRerollTimestamp();
                MissionRerolledNotification.Raise(*response);
            }
        }
        // Runs for null, refused and OK answers alike, and last, so that the caller finds the new
        // mission already in the list.
        callback(response);
    };
    RequestWithDefaultErrorHandling(quest::RerollMissionRequest{.missionNumber = missionNumber}, onAnswer);
}

void GameQuestService::ArtifactRequest(net::Callback<const quest::ArtifactsResponse*> callback) {
    RequestWithDefaultErrorHandling(quest::ArtifactsRequest{}, std::move(callback));
}

void GameQuestService::UserArtifactRequest(std::int64_t userId,
                                           net::Callback<const quest::UserArtifactsResponse*> callback) {
    RequestWithDefaultErrorHandling(quest::UserArtifactsRequest{.userId = userId}, std::move(callback));
}

QuestPtr GameQuestService::GetQuest(QuestType type, std::int64_t id) const {
    const auto byId = [id](const quest::QuestInfo& each) { return each.questId == id; };
    switch (type) {
        case QuestType::MISSION: return _missionQuestsInfo ? Find(_missionQuestsInfo->missions, byId) : nullptr;
        case QuestType::DAILY: return _dailyQuestsInfo ? Find(_dailyQuestsInfo->quests, byId) : nullptr;
        case QuestType::STORY: return _storyQuestInfo ? Find(_storyQuestInfo->quests, byId) : nullptr;
    }
    return nullptr;
}

QuestPtr GameQuestService::GetMission(int missionNumber) const {
    if (!_missionQuestsInfo) return nullptr;
    return Find(_missionQuestsInfo->missions,
                [missionNumber](const quest::QuestInfo& each) { return each.missionNumber == missionNumber; });
}

// Points into the held list, which a new load replaces; use the result at once and do not store
// it.
const quest::ArtifactInfo* GameQuestService::GetArtifact(std::string_view artifactName) const {
    const auto found = std::ranges::find(_artifacts, artifactName, &quest::ArtifactInfo::name);
    return found == _artifacts.end() ? nullptr : &*found;
}

int GameQuestService::GetCompletedQuestCount(std::span<const QuestType> questTypes) const {
    const auto counts = [&](QuestType type) { return questTypes.empty() || std::ranges::find(questTypes, type) != questTypes.end(); };
    int count = 0;
    if (_storyQuestInfo && counts(QuestType::STORY)) count += CountCompleted(_storyQuestInfo->quests);
    if (_dailyQuestsInfo && counts(QuestType::DAILY)) count += CountCompleted(_dailyQuestsInfo->quests);
    if (_missionQuestsInfo && counts(QuestType::MISSION)) count += CountCompleted(_missionQuestsInfo->missions);
    return count;
}

bool GameQuestService::IsFreeRerollAvailable() const {
    // The comparison is strict: with a time-out of 0 the reroll becomes free as soon as the clock
    // moves past the moment the data came in.
    return Now() > _freeRerollTimestamp;
}

std::int64_t GameQuestService::NextDailyQuestsTimeLeftInMillis() const {
    if (!_dailyQuestsInfo || _dailyQuestsInfo->nextQuestsTimeout <= 0) return 0;
    // The clock counts seconds and the time-out milliseconds. With a time-out of 60000 and 12.5
    // seconds gone, 12500 is taken off and 47500 is left; after 70 seconds the result would be
    // negative and is raised to 0.
    const auto elapsed = std::int64_t(std::llround((Now() - _dailyQuestsReceivedAt) * 1000));
    return std::max<std::int64_t>(_dailyQuestsInfo->nextQuestsTimeout - elapsed, 0);
}

void GameQuestService::SetDailyQuestsInfo(const protocol::Ref<quest::DailyQuestsInfo>& info) {
    _dailyQuestsInfo = Take(info);
    _dailyQuestsReceivedAt = Now();
    kLog.LogDebug("SetDailyQuestsInfo: {}", core::ProtoToString(_dailyQuestsInfo));
    // Milliseconds become seconds here: 90000 books a refresh in 90 seconds.
    if (_dailyQuestsInfo) ScheduleNextDailyQuestsUpdate(float(_dailyQuestsInfo->nextQuestsTimeout) / 1000.f);
}

// At most one refresh waits: a later time-out replaces it, and none leaves it be.
void GameQuestService::ScheduleNextDailyQuestsUpdate(float timeout) {
    kLog.LogDebug("ScheduleNextDailyQuestsUpdate(timeout={} seconds)", timeout);
    if (timeout <= 0) return;
    // When the refresh brings a new daily set, SetDailyQuestsInfo books the following one, so no
    // repeating timer is needed. Passing _dailyRefresh lets a later call replace this wait and
    // OnDestroy stop it.
    core::ExecuteDelayedRealtime(Hub(), timeout, [this] {
        UpdateQuests([](bool updated) {
            if (updated) {
                kLog.LogDebug("Quest list has been updated");
            } else {
                kLog.LogWarning("Can't update quest list");
            }
        });
    }, _dailyRefresh);
}

// The free reroll's time-out comes in seconds, unlike the daily set's.
void GameQuestService::UpdateFreeRerollTimestamp() {
    // With the clock at 100 and a time-out of 30, the reroll is free once the clock is past 130.
    if (_missionQuestsInfo) _freeRerollTimestamp = Now() + double(_missionQuestsInfo->freeRerollTimeout);
}

// Applies one pushed change in two steps: the progress of the whole group, then the quest itself.
// The group's progress is taken even if the quest is not held. A quest that is removed returns
// early; one that stays falls through to the two assignments at the end.
void GameQuestService::UpdateQuest(const quest::QuestUpdatedNotification& notification) {
    if (!IsServiceDataInited()) return;
    const QuestPtr held = GetQuest(notification.questType, notification.questId);
    switch (notification.questType) {
        case QuestType::MISSION:
            if (!_missionQuestsInfo) return kLog.LogWarning("Mission update without missions held");
            _missionQuestsInfo->currProgress = notification.questsProgress;
            if (!held) return;
            if (notification.status == QuestStatus::FINISHED) {
                kLog.LogDebug("Removing FINISHED mission: missionNumber={} questId={}", held->missionNumber,
                              held->questId);
                // The lambda reads the id through held, whose shared ownership keeps the record
                // alive while the list drops it.
                _missionQuestsInfo->missions.EraseIf(
                    [&](const quest::QuestInfo& each) { return each.questId == held->questId; });
                return;
            }
            break;
        case QuestType::DAILY:
            if (!_dailyQuestsInfo) return kLog.LogWarning("Daily quest update without a daily set held");
            _dailyQuestsInfo->currProgress = notification.questsProgress;
            if (!held) return;
            // Only a quest left from the previous day is removed when finished. One from the
            // current set stays in the list and is marked FINISHED below.
            if (notification.status == QuestStatus::FINISHED && held->isPrevDailyQuest) {
                kLog.LogDebug("Removing FINISHED prev day daily quest: questId={}", held->questId);
                _dailyQuestsInfo->quests.EraseIf(
                    [&](const quest::QuestInfo& each) { return each.questId == held->questId; });
                return;
            }
            break;
        case QuestType::STORY:
            if (!_storyQuestInfo) return kLog.LogWarning("Story quest update without a chapter held");
            _storyQuestInfo->currProgress = notification.questsProgress;
            if (!held) return;
            break;
        default: return;
    }
    // The record is shared, so whoever holds the same QuestPtr sees the new values without asking
    // the service again.
    held->questStatus = notification.status;
    held->currProgress = notification.currQuestProgress;
}

void GameQuestService::HandleStoryQuestsCompleted(const quest::StoryQuestsCompletedNotification& notification) {
    // A push without a chapter clears the held one, as that is how the end of the story is told. A
    // daily push without a set, by contrast, keeps the old set.
    _storyQuestInfo = Take(notification.storyQuestsInfo);
    StoryQuestsCompletedNotification.Raise(notification);
}

void GameQuestService::HandleDailyQuestsCompleted(const quest::DailyQuestsCompletedNotification& notification) {
    if (notification.dailyQuestsInfo) {
        SetDailyQuestsInfo(notification.dailyQuestsInfo);
    } else {
        kLog.LogWarning("Daily quests completed without the next set; the held one stays");
    }
    DailyQuestsCompletedNotification.Raise(notification);
}

void GameQuestService::HandleNewMissionsAdded(const quest::NewMissionsAddedNotification& notification) {
    // Returns before the event is raised, so listeners do not hear of missions that the service
    // does not hold.
    if (!_missionQuestsInfo) return kLog.LogWarning("New missions while no missions are held: dropped");
    for (const auto& mission : notification.missions) _missionQuestsInfo->missions.push_back(mission);
    NewMissionAddedNotification.Raise(notification);
}

void GameQuestService::HandleUserInfoChanged(const account::UserInfo& userInfo) {
    // Other changes to the user's info end here. With a required level of 5, going from 4 to 5
    // requests the quests again, while going from 5 to 6 does not.
    if (userInfo.LastLevel == userInfo.Level()) return;
    const int requiredLevel = _userProfile->GameFeatures.LevelRequired(protocol::profile::GameFeatureType::MISSION);
    if (requiredLevel != userInfo.Level()) return;
    kLog.LogDebug("Updating missions list, cuz user level changed from {} to {}, requiredLevel={}",
                  userInfo.LastLevel, userInfo.Level(), requiredLevel);
    UpdateQuests([](bool updated) {
        if (!updated) kLog.LogWarning("Can't update quest list");
    });
}

void GameQuestService::OnAdventureZoneChanged(const protocol::adventure::UserProgress& progress) {
    kLog.LogDebug("Adventure zone changed to {} - updating quests", progress.zoneName);
    UpdateQuests([](bool updated) {
        if (!updated) kLog.LogWarning("Can't update quest list");
    });
}

}  // namespace mg::modes
