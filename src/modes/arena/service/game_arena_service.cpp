/*
 * Keeps a local copy of the arena state the server sends, which requests, pushed notifications and
 * timers all feed. A full refresh goes through GameArenaInfoRequest into ApplyArenaInfo, which
 * replaces the stored pieces, raises events and sets timers that end in the next refresh, so the
 * cycle feeds itself while the server sends time-outs above zero. Smaller answers and
 * notifications patch the same copy and raise the matching events. The battle pass queries work on
 * that copy alone. Loading runs in a fixed order: rank, arena information, then the check for a
 * new season, which needs that information in place.
 */
#include "modes/arena/service/game_arena_service.hpp"

#include <algorithm>

#include "account/profile/user_profile.hpp"
#include "account/profile/user_profile_service.hpp"
#include "core/logging/log_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/server_time.hpp"
#include "core/tasks/behaviour_extensions.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "modes/arena/league/league_plate.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::modes {

namespace wire = protocol::arena;
using Self = GameArenaService;

namespace {

const core::LogService kLog("ARENA");

// The season's next begins half a day after it ends.
constexpr std::int64_t kNextSeasonDelayMs = 43'200'000;

// Stamps and the later readings in Left both come from this clock, in seconds, so their difference
// is the time passed since the data came.
double Now() {
    return core::CurrentTimeInSeconds();
}

// Turns a time-out as received into what remains now. With 5000 ms received at second 100.0 and
// the clock at 102.5, 2500 ms are left; at 106.0 the result is -1000, as nothing is clamped to
// zero.
std::int64_t Left(std::int64_t timeoutMs, double stampSeconds) {
    return timeoutMs - std::int64_t((Now() - stampSeconds) * 1000);
}

// A reference into the shared user profile, so an update through it changes the rank that the
// profile holds; the service keeps no rank of its own.
account::Rank& PlayersRank() {
    return account::UserProfile::Instance().UserRank;
}

bool IsTaken(const protocol::Ref<wire::UserBattlePassAwardInfo>& award) {
    // A level that lacks an award has nothing to take on that track.
    return !award || award->isAwardPickedUp;
}

}  // namespace

Self::GameArenaService(net::AppService& appService) : BaseService(appService, Name) {
    // The first of these that a container holds is the one handled.
    Listen<wire::GameArenaResultNotify>(std::bind_front(&Self::HandleArenaResult, this));
    Listen<wire::BattlePassPaidAwardsUnblockNotify>(std::bind_front(&Self::HandlePaidAwardsUnblock, this));
    // A pushed pass takes the same path as one in an answer: new stamp, timer and event. The list
    // of levels is not touched by it.
    Listen<wire::UserBattlePassChangedNotify>([this](const wire::UserBattlePassChangedNotify& notify) {
        if (!notify.battlePassInfo) return kLog.LogWarning("A changed battle pass came without the pass");
        StoreBattlePassInfo(*notify.battlePassInfo);
    });
}

// The timers are started on the hub, and their coroutines use this object after the wait to send a
// request. They have to be stopped before the object goes.
Self::~GameArenaService() {
    _updateNextLevelTimer.Stop();
    _updateSeasonTimer.Stop();
    _arenaWinAwardRenewTimerCoroutine.Stop();
}

void Self::InitServiceData() {
    // Without a rank, or without arena information, the data stays unloaded, and the login gives up on it.
    UserRankRequest(0, [this](const wire::UserRankResponse* answer) {
        if (!answer) return;
        // An answer that merely lacks the rank does not end the loading: the profile keeps the
        // rank it had, and the arena information is still requested. A null answer has already
        // returned above.
        if (answer->rank) {
            PlayersRank().UpdateLeagueRank(*answer->rank);
        } else {
            kLog.LogWarning("The rank answer holds no rank: {}", core::ProtoToString(*answer));
        }
        GameArenaInfoRequest([this](const wire::GameArenaInfoResponse* info) {
            if (!info) return;
            // The season check reads the profile's features, so the profile service goes on the
            // list to wait for. If the hub has none, the list is empty.
            const net::ServiceCore* profile = Hub().Find<account::UserProfileService>();
            ExecuteAfterServicesInitialized(
                [this] { CheckSeasonFinishResults([this] { BaseService::InitServiceData(); }); },
                profile ? std::vector{profile} : std::vector<const net::ServiceCore*>{});
        });
    });
}

// Passes the answer on and stores nothing. The initial load asks with the id 0 and writes the
// answer into the player's own rank itself.
void Self::UserRankRequest(std::int64_t userId, net::Callback<const wire::UserRankResponse*> callback) {
    RequestWithDefaultErrorHandling(wire::UserRankRequest{.userId = userId}, std::move(callback));
}

// The callback gets the server's result code whether or not the queue was joined, so the caller
// has to check it. An answer without a result yields the code of a default result. The failed
// callback is for requests that got no answer.
void Self::JoinGameArenaRequest(net::Callback<ResultCode> callback, net::ErrorCallback failed) {
    Request(
        wire::JoinGameArenaRequest{},
        [callback](const wire::JoinGameArenaResponse& answer) { callback(answer.result.OrDefault().resultCode); },
        std::move(failed));
}

void Self::CancelJoinGameArenaRequest(net::Callback<ResultCode> callback, net::ErrorCallback failed) {
    Request(
        wire::CancelJoinGameArenaRequest{},
        [callback](const wire::CancelJoinGameArenaResponse& answer) { callback(answer.result.OrDefault().resultCode); },
        std::move(failed));
}

void Self::CurrentSeasonRankTopRequest(int startPlace, int count,
                                       net::Callback<const wire::CurrentSeasonRankTopResponse*> callback) {
    SequelRequest(
        wire::CurrentSeasonRankTopRequest{.startPlace = startPlace, .topSize = count},
        [callback](const wire::CurrentSeasonRankTopResponse& answer) { callback(&answer); },
        [callback] { callback(nullptr); });
}

void Self::PrevSeasonTopRequest(net::Callback<const TopList*> callback) {
    // With a cached table the callback runs before this call returns; otherwise it runs when the
    // answer comes. Callers must cope with both.
    if (_prevSeasonRankTopCached) return callback(&*_prevSeasonRankTopCached);
    RequestWithDefaultErrorHandling(
        wire::PreviousSeasonRankTopRequest{.topSize = SEASON_TOP_SIZE},
        [this, callback](const wire::PreviousSeasonRankTopResponse* answer) {
            // A refused answer leaves the cache empty, so the callback gets null and the next call
            // asks the server again.
            if (answer && protocol::IsOk(*answer)) _prevSeasonRankTopCached = answer->topResc;
            callback(PrevSeasonRankTopCached());
        });
}

void Self::GameArenaInfoRequest(net::Callback<const wire::GameArenaInfoResponse*> callback) {
    RequestWithDefaultErrorHandling(wire::GameArenaInfoRequest{},
                                    [this, callback](const wire::GameArenaInfoResponse* answer) {
                                        // The answer is stored before the callback runs, so a
                                        // callback can already read the new state through the
                                        // getters. A refused answer changes nothing here but is
                                        // still passed on.
                                        if (answer && protocol::IsOk(*answer)) {
                                            if (answer->arenaInfo) {
                                                ApplyArenaInfo(*answer->arenaInfo);
                                            } else {
                                                kLog.LogWarning("The arena information answer holds no information");
                                            }
                                        }
                                        callback(answer);
                                    });
}

void Self::UserBattlePassAwardPickupRequest(int level, bool isFreeAward,
                                            net::Callback<const wire::UserBattlePassAward*> callback) {
    const auto type = isFreeAward ? wire::PickUpBattlePassAwardType::FREE_AWARD : wire::PickUpBattlePassAwardType::PAID_AWARD;
    RequestWithDefaultErrorHandling(
        wire::UserBattlePassAwardPickupRequest{.level = level, .awardType = type},
        [this, callback](const wire::UserBattlePassAwardPickupResponse* answer) {
            if (!answer || !protocol::IsOk(*answer)) {
                if (answer) kLog.LogWarning("A battle pass award was not taken: {}", core::ProtoToString(*answer));
                return callback(nullptr);
            }
            // The local level is marked and BattlePassLevelsUpdated raised before the callback, so
            // the caller finds the list up to date.
            HandleAwardPickup(*answer);
            callback(&answer->award.OrDefault());
        });
}

// Patches the one award in place with the flag the server sent, rather than assuming it was taken.
// Level and track come from the answer, not from the request.
void Self::HandleAwardPickup(const wire::UserBattlePassAwardPickupResponse& answer) {
    const auto level = std::ranges::find(_userBattlePassLevels, answer.level, &wire::UserBattlePassLevelInfo::level);
    if (level == _userBattlePassLevels.end()) {
        return kLog.LogWarning("A battle pass award was taken at level {}, which the pass does not hold", answer.level);
    }
    auto& award = answer.awardType == wire::PickUpBattlePassAwardType::FREE_AWARD ? level->freeAward : level->paidAward;
    if (!award) return kLog.LogWarning("Level {} of the battle pass holds no such award", answer.level);
    award->isAwardPickedUp = answer.isAwardPickedUp;
    BattlePassLevelsUpdated.Raise(_userBattlePassLevels);
}

// The callback gets null without an answer and the operation's result otherwise, also for a
// refusal. On success the pass is stored first, so the callback sees the new level.
void Self::BuyNextBattlePassLevelRequest(net::Callback<const wire::OperationResult*> callback) {
    RequestWithDefaultErrorHandling(
        wire::BuyNextBattlePassLevelRequest{}, [this, callback](const wire::BuyNextBattlePassLevelResponse* answer) {
            if (!answer) return callback(nullptr);
            if (protocol::IsOk(*answer)) {
                if (answer->battlePassInfo) {
                    StoreBattlePassInfo(*answer->battlePassInfo);
                } else {
                    kLog.LogWarning("A bought battle pass level came without the pass");
                }
            } else {
                LogWarning("Buy next battle pass level failed: {}", answer->result.OrDefault().errorText);
            }
            callback(&answer->result.OrDefault());
        });
}

void Self::UserPrevSeasonAwardsPickupRequest(net::Callback<const AwardList*> callback) {
    RequestWithDefaultErrorHandling(wire::UserPrevSeasonAwardsPickupRequest{},
                                    [callback](const wire::UserPrevSeasonAwardsPickupResponse* answer) {
                                        callback(answer ? &answer->awards : nullptr);
                                    });
}

// The answer is logged and nothing else: no state changes and nobody waits for it.
void Self::ConsumeArenaSeasonAward() {
    Request(wire::UserAwardPickupRequest{}, [](const wire::UserAwardPickupResponse& answer) {
        LogInfo("Arena season award consumed: {}", core::ProtoToString(answer));
    });
}

void Self::ConfirmShowNewSeasonRequest() {
    SendServiceMessage(wire::ConfirmShowNewSeasonRequest{});
}

void Self::InitRank(SceneObject& place, const wire::UserRank& rank) {
    LeaguePlate::At(place).InitRank(rank);
}

void Self::CheckSeasonFinishResults(std::function<void()> onComplete) {
    const bool isNewSeason = _seasonInfo && _seasonInfo->isNewSeasonStarted;
    // The exchange comes first in the condition so that it runs on each call. The one check is
    // thus used up even when the feature is unavailable or a tutorial is running, and later calls
    // go straight to onComplete.
    if (std::exchange(_seasonChecked, true) || !isNewSeason ||
        !account::UserProfile::Instance().GameFeatures.IsAvailable(account::GameFeatureType::ARENA) ||
        ui::Tutorials::HasStartedTutorial()) {
        return onComplete();
    }
    // Reading _gameArenaInfo needs no test here: isNewSeason requires _seasonInfo, which is stored
    // only after ApplyArenaInfo has set the arena information.
    if (!_gameArenaInfo->isPrevSeasonAwardsPresent) return FinishSeason(nullptr, onComplete);
    // Without an answer the data stays unloaded, as the login expects of every initial request.
    UserPrevSeasonAwardsPickupRequest([this, onComplete](const AwardList* awards) {
        if (awards) FinishSeason(awards, onComplete);
    });
}

void Self::FinishSeason(const AwardList* awards, const std::function<void()>& onComplete) {
    // The awards are taken and confirmed before anybody shows them.
    ConsumeArenaSeasonAward();
    ConfirmShowNewSeasonRequest();
    // Listeners run before onComplete, so they see the season's end before the loading finishes.
    // The awards pointer belongs to the answer being handled; a listener that wants them later has
    // to copy them.
    SeasonFinishedAction.Raise(*_gameArenaInfo, awards);
    onComplete();
}

void Self::SetGameArenaInfo(wire::GameArenaInfo info) {
    _gameArenaInfo = std::move(info);
    GameArenaInfoChanged.Raise(*_gameArenaInfo);
}

// Replaces the state piece by piece, and events go out in between. A listener to
// GameArenaInfoChanged still finds the previous pass, levels and season in the getters, and one to
// BattlePassInfoUpdated still finds the previous levels.
void Self::ApplyArenaInfo(const wire::GameArenaInfo& info) {
    SetGameArenaInfo(info);
    if (info.userBattlePass) {
        StoreBattlePassInfo(*info.userBattlePass);
    } else {
        kLog.LogWarning("The arena information holds no battle pass; the last one stays");
    }
    _userBattlePassLevels.clear();
    for (const auto& level : info.battlePassLevels) {
        // A level that lacks an award is logged but kept, because the highest level is worked out
        // from the number of rows and a dropped row would lower it.
        if (!level.freeAward || !level.paidAward) {
            kLog.LogWarning("Level {} of the battle pass lacks an award", level.level);
        }
        _userBattlePassLevels.push_back(level);
    }
    BattlePassLevelsUpdated.Raise(_userBattlePassLevels);
    if (info.seasonInfo) {
        StoreSeasonInfo(*info.seasonInfo);
    } else {
        kLog.LogWarning("The arena information holds no season; the last one stays");
    }
    ScheduleArenaWinAwardRenewTimer(false);
}

// Stamp and pass must change together, since NextLevelTimeout subtracts the time since the stamp
// from the time-out in the pass. The event comes last, so listeners read a matching pair.
void Self::StoreBattlePassInfo(const wire::UserBattlePassInfo& info) {
    _updateBattlePassInfoTimestampInSeconds = Now();
    _userBattlePassInfo = info;
    // With a time-out of zero or less no timer is started, and the slot is left as it is.
    if (info.nextLevelAvailableTimeout > 0) StartRefreshTimer(_updateNextLevelTimer, info.nextLevelAvailableTimeout);
    BattlePassInfoUpdated.Raise(*_userBattlePassInfo);
}

// Sets the stamp that FinishSeasonTimeout counts from. Unlike the pass, the season is stored
// without an event of its own.
void Self::StoreSeasonInfo(const wire::SeasonInfo& info) {
    _updateSeasonInfoTimestampInSeconds = Now();
    _seasonInfo = info;
    _seasonLeagueAwards = info.leagueAwardInfos;
    if (info.seasonFinishTimeout > 0) StartRefreshTimer(_updateSeasonTimer, info.seasonFinishTimeout);
}

void Self::StartRefreshTimer(RoutineHandle& slot, std::int64_t timeoutMs) {
    // Going through float rounds long time-outs, as a float holds whole numbers exactly only up to
    // 16,777,216, about 4.7 hours in milliseconds. A time-out of 86,400,001 ms becomes 86,400,000,
    // so the wait can be off by a few milliseconds.
    const double seconds = double(float(timeoutMs)) / 1000;
    core::StartOrStopCoroutine(Hub(), slot, [this, seconds]() -> Routine {
        co_await RealSeconds(seconds);
        GameArenaInfoRequest();
    });
}

void Self::ScheduleArenaWinAwardRenewTimer(bool force) {
    LogInfo("[ArenaWinAward] ScheduleArenaWinAwardRenewTimer({})", force ? "True" : "False");
    const std::int64_t renew = _gameArenaInfo ? _gameArenaInfo->arenaWinAwardRenewTimeout : 0;
    // Unforced, a missing or spent time-out schedules nothing. Forced, the time-out is ignored and
    // the refresh follows after a wait of zero seconds.
    if (!force && renew <= 0) return;
    const float timeoutMs = force ? 0.f : float(std::max<std::int64_t>(0, renew));
    core::StartOrStopCoroutine(Hub(), _arenaWinAwardRenewTimerCoroutine, ArenaWinAwardRenewTimerCoroutine(timeoutMs));
}

Routine Self::ArenaWinAwardRenewTimerCoroutine(float timeoutMs) {
    const double seconds = double(timeoutMs) / 1000;
    LogInfo("[ArenaWinAward] ArenaWinAwardRenewTimerCoroutine(timeoutMs={}) waiting for {} seconds", timeoutMs, seconds);
    co_await RealSeconds(seconds);
    LogInfo("[ArenaWinAward] ArenaWinAwardRenewTimerCoroutine(timeoutMs={}) awaited, refreshing GameArenaInfo",
            timeoutMs);
    GameArenaInfoRequest();
}

void Self::HandleArenaResult(const wire::GameArenaResultNotify& notify) {
    // Raised before the rank is updated, so listeners can still read the old rank from the profile
    // and compare it with the new one in the notification.
    ArenaResultNotify.Raise(notify);
    if (notify.newRank) {
        PlayersRank().UpdateLeagueRank(*notify.newRank);
    } else {
        kLog.LogWarning("An arena result came without the new rank; the rank stays");
    }
    LogInfo("[ArenaWinAward] UpdateArenaWinAwardInfo() notify={}", core::ProtoToString(notify));
    // The rank above is updated even without arena information; only the win award's progress
    // needs it.
    if (!_gameArenaInfo) return kLog.LogWarning("An arena result came before the arena information");
    _gameArenaInfo->arenaWinAwardCurrProgress = notify.arenaWinAwardCurrProgress;
    _gameArenaInfo->arenaWinAwardSilver = notify.arenaWinAwardSilver;
    // At full progress with no renewal time-out known, the arena information is requested at once
    // to learn it. With a maximum of 5, a result that brings progress 5 and a stored time-out of 0
    // triggers this; with a time-out above 0, ApplyArenaInfo has already set the timer.
    if (notify.arenaWinAwardCurrProgress >= _gameArenaInfo->arenaWinAwardMaxProgress &&
        _gameArenaInfo->arenaWinAwardRenewTimeout == 0) {
        ScheduleArenaWinAwardRenewTimer(true);
    }
    GameArenaInfoChanged.Raise(*_gameArenaInfo);
}

void Self::HandlePaidAwardsUnblock(const wire::BattlePassPaidAwardsUnblockNotify& notify) {
    // A gold reward of 1 or more marks a repurchase: only that event is raised, and the stored
    // pass stays as it is.
    if (notify.repurchaseGoldReward >= 1) return OnRepurchaseBattlePass.Raise(notify.repurchaseGoldReward);
    if (!_userBattlePassInfo) return kLog.LogWarning("The paid track was unblocked before the battle pass came");
    // Set before both events, so that listeners to either one find the paid track open.
    _userBattlePassInfo->isPaidAwardUnblocked = true;
    OnPurchaseBattlePass.Raise();
    BattlePassInfoUpdated.Raise(*_userBattlePassInfo);
}

// Levels count from 0, so the highest is one less than the number of rows: with 31 rows, level 30
// is the last.
bool Self::IsMaxBattlePassLevel() const {
    return _userBattlePassInfo && _userBattlePassInfo->level >= MaxBattlePassLevel();
}

// The paid track must be open as well: a level whose free award is taken and which has no paid
// award still gives false while the track is locked. The player's level plays no part.
bool Self::IsBattlePassLevelAllAwardsPickedUp(const wire::UserBattlePassLevelInfo& level) const {
    return IsTaken(level.freeAward) && IsTaken(level.paidAward) && _userBattlePassInfo &&
           _userBattlePassInfo->isPaidAwardUnblocked;
}

bool Self::IsBattlePassComplete() const {
    return IsMaxBattlePassLevel() && std::ranges::all_of(_userBattlePassLevels, [this](const auto& level) {
               return IsBattlePassLevelAllAwardsPickedUp(level);
           });
}

// Looks at the free track alone, so it can be true while the paid track is locked or has awards
// left.
bool Self::IsFreeBattlePassComplete() const {
    return IsMaxBattlePassLevel() &&
           std::ranges::all_of(_userBattlePassLevels, [](const auto& level) { return IsTaken(level.freeAward); });
}

// Not the opposite of IsBattlePassLevelAllAwardsPickedUp. For a player at level 5 with the paid
// track locked, row 5 with its free award taken gives false in both, and so does row 6, which is
// not reached yet.
bool Self::IsBattlePassLevelHasNotPickedUpAwards(const wire::UserBattlePassLevelInfo& level) const {
    if (!_userBattlePassInfo || _userBattlePassInfo->level < level.level) return false;
    return !IsTaken(level.freeAward) || (!IsTaken(level.paidAward) && _userBattlePassInfo->isPaidAwardUnblocked);
}

// Relies on the server sending the levels in ascending order, as nothing here sorts them. The
// pointer leads into the list that ApplyArenaInfo clears and refills, so it should not be held
// across a refresh.
const wire::UserBattlePassLevelInfo* Self::FirstUnreceivedReward() const {
    const auto level = std::ranges::find_if(_userBattlePassLevels, [this](const auto& each) {
        return IsBattlePassLevelHasNotPickedUpAwards(each);
    });
    return level == _userBattlePassLevels.end() ? nullptr : &*level;
}

// Counts levels, not awards: a level with both its free and its paid award waiting adds one.
int Self::UnreceivedRewardsCount() const {
    return int(std::ranges::count_if(_userBattlePassLevels,
                                     [this](const auto& each) { return IsBattlePassLevelHasNotPickedUpAwards(each); }));
}

// Searches by the level's number rather than its position, and gives null for a number that is not
// in the list. The pointer is bound to the list's next refill, as above.
const wire::UserBattlePassLevelInfo* Self::GetBattlePassLevelInfo(int lvl) const {
    const auto level = std::ranges::find(_userBattlePassLevels, lvl, &wire::UserBattlePassLevelInfo::level);
    return level == _userBattlePassLevels.end() ? nullptr : &*level;
}

std::int64_t Self::FinishSeasonTimeout() const {
    return _seasonInfo ? Left(_seasonInfo->seasonFinishTimeout, _updateSeasonInfoTimestampInSeconds) : 0;
}

std::int64_t Self::NextLevelTimeout() const {
    return _userBattlePassInfo ? Left(_userBattlePassInfo->nextLevelAvailableTimeout, _updateBattlePassInfoTimestampInSeconds)
                               : 0;
}

Self::Date Self::NextSeasonDate() const {
    // What is left of the season, not the time-out as it came, so that the date holds however long ago that was.
    const auto nowMs = std::int64_t(Now() * 1000);
    // For a season ending at 06:00, half a day more gives 18:00 and so the same day; for one
    // ending at 14:00 it gives 02:00 and so the next day. After the end the remaining time is
    // negative and cancels the clock's advance, so the date stays put.
    return std::chrono::floor<std::chrono::days>(core::JavaMillisToDateTime(nowMs + FinishSeasonTimeout() + kNextSeasonDelayMs));
}

}  // namespace mg::modes
