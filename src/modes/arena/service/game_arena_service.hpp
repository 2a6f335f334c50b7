// The arena: the player's league, the queue for a battle, the season's tables, and the battle pass with its awards.
// The server owns every rule; this keeps the last arena information it sent, asks again when its time-outs run out,
// and hands out its season's end once, while the data loads.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "account/widgets/arena_service.hpp"
#include "engine/async/routine.hpp"
#include "modes/profile/profile_sources.hpp"
#include "net/service/base_service.hpp"

namespace mg::modes {

class GameArenaService : public net::BaseService<protocol::arena::GameArenaServiceMessage>,
                         public account::widgets::IGameArenaService,
                         public IProfileLeagueSource {
public:
    using ResultCode = protocol::arena::OperationResult::ResultCode;
    using LevelList = protocol::List<protocol::arena::UserBattlePassLevelInfo>;
    using AwardList = protocol::List<protocol::arena::UserBattlePassAward>;
    using TopList = protocol::List<protocol::arena::UserRankTopRec>;
    // Midnight of a local calendar day.
    using Date = std::chrono::local_days;

    static constexpr int Id = 31;
    static constexpr const char* Name = "Game Arena Service";
    static constexpr int SEASON_TOP_SIZE = 100;

    explicit GameArenaService(net::AppService& appService);
    ~GameArenaService() override;

    // Every arena battle's result, before the rank and the arena win award follow it.
    Event<const protocol::arena::GameArenaResultNotify&> ArenaResultNotify;
    // A new season has begun: the arena information, and what the last season's pass left to take (null: nothing).
    Event<const protocol::arena::GameArenaInfo&, const AwardList*> SeasonFinishedAction;

    void InitServiceData() override;

    // Each request below also has an end for a request that gets no answer (busy, not sent, timed out), so that
    // whoever waits for it can stop waiting: a null argument, or the error callback.
    void UserRankRequest(std::int64_t userId,
                         net::Callback<const protocol::arena::UserRankResponse*> callback) override;
    void UserRankRequest(net::Callback<const protocol::arena::UserRankResponse*> callback) {
        UserRankRequest(0, std::move(callback));
    }
    void JoinGameArenaRequest(net::Callback<ResultCode> callback, net::ErrorCallback failed = {});
    void CancelJoinGameArenaRequest(net::Callback<ResultCode> callback, net::ErrorCallback failed = {});
    void CurrentSeasonRankTopRequest(
        int startPlace, int count,
        net::Callback<const protocol::arena::CurrentSeasonRankTopResponse*> callback) override;
    // Asks once; later calls are answered from what came. Null if there is no table.
    void PrevSeasonTopRequest(net::Callback<const TopList*> callback);
    // The callback gets every answer, whatever its result.
    void GameArenaInfoRequest(net::Callback<const protocol::arena::GameArenaInfoResponse*> callback = {});
    // Null when nothing was taken: a refusal or no answer.
    void UserBattlePassAwardPickupRequest(int level, bool isFreeAward,
                                          net::Callback<const protocol::arena::UserBattlePassAward*> callback);
    void BuyNextBattlePassLevelRequest(net::Callback<const protocol::arena::OperationResult*> callback);
    // Null without an answer; an empty list when there was nothing.
    void UserPrevSeasonAwardsPickupRequest(net::Callback<const AwardList*> callback);
    void ConsumeArenaSeasonAward();
    void ConfirmShowNewSeasonRequest();

    // Shows a rank on the league plate below the place.
    void InitRank(SceneObject& place, const protocol::arena::UserRank& rank) override;

    // Null until the server has sent them.
    const protocol::arena::GameArenaInfo* ArenaInfo() const override { return _gameArenaInfo ? &*_gameArenaInfo : nullptr; }
    const protocol::arena::GameArenaInfo* GameArenaInfo() const { return ArenaInfo(); }
    const protocol::arena::UserBattlePassInfo* BattlePassInfo() const override {
        return _userBattlePassInfo ? &*_userBattlePassInfo : nullptr;
    }
    const protocol::arena::UserBattlePassInfo* UserBattlePassInfo() const { return BattlePassInfo(); }
    const protocol::arena::SeasonInfo* SeasonInfo() const { return _seasonInfo ? &*_seasonInfo : nullptr; }
    // Refilled in place; a row may keep its record (Share) past a refill.
    const LevelList& UserBattlePassLevels() const { return _userBattlePassLevels; }
    const protocol::List<protocol::arena::LeagueAwardInfo>& SeasonLeagueAwards() const { return _seasonLeagueAwards; }
    const TopList* PrevSeasonRankTopCached() const { return _prevSeasonRankTopCached ? &*_prevSeasonRankTopCached : nullptr; }

    int MaxBattlePassLevel() const { return int(_userBattlePassLevels.size()) - 1; }
    bool IsMaxBattlePassLevel() const;
    bool IsBattlePassComplete() const;
    bool IsFreeBattlePassComplete() const;
    bool IsBattlePassLevelAllAwardsPickedUp(const protocol::arena::UserBattlePassLevelInfo& level) const;
    bool IsBattlePassLevelHasNotPickedUpAwards(const protocol::arena::UserBattlePassLevelInfo& level) const;
    // The first level with an award left to take, which is the only one that can be taken. Null if none.
    const protocol::arena::UserBattlePassLevelInfo* FirstUnreceivedReward() const;
    bool HasUnreceivedRewards() const override { return FirstUnreceivedReward() != nullptr; }
    int UnreceivedRewardsCount() const override;
    const protocol::arena::UserBattlePassLevelInfo* GetBattlePassLevelInfo(int lvl) const;

    // What is left of the server's time-outs, in milliseconds; negative once they have run out. 0 without one.
    std::int64_t FinishSeasonTimeout() const;
    std::int64_t NextLevelTimeout() const;
    // The day on which the next season starts: half a day after this one ends, cut to midnight.
    Date NextSeasonDate() const;

private:
    void SetGameArenaInfo(protocol::arena::GameArenaInfo info);
    void ApplyArenaInfo(const protocol::arena::GameArenaInfo& info);
    void StoreBattlePassInfo(const protocol::arena::UserBattlePassInfo& info);
    void StoreSeasonInfo(const protocol::arena::SeasonInfo& info);
    void ScheduleArenaWinAwardRenewTimer(bool force);
    Routine ArenaWinAwardRenewTimerCoroutine(float timeoutMs);
    void StartRefreshTimer(RoutineHandle& slot, std::int64_t timeoutMs);
    void CheckSeasonFinishResults(std::function<void()> onComplete);
    void FinishSeason(const AwardList* awards, const std::function<void()>& onComplete);

    void HandleArenaResult(const protocol::arena::GameArenaResultNotify& notify);
    void HandlePaidAwardsUnblock(const protocol::arena::BattlePassPaidAwardsUnblockNotify& notify);
    void HandleAwardPickup(const protocol::arena::UserBattlePassAwardPickupResponse& answer);

    std::optional<protocol::arena::GameArenaInfo> _gameArenaInfo;
    std::optional<protocol::arena::UserBattlePassInfo> _userBattlePassInfo;
    double _updateBattlePassInfoTimestampInSeconds = 0;
    LevelList _userBattlePassLevels;
    std::optional<protocol::arena::SeasonInfo> _seasonInfo;
    double _updateSeasonInfoTimestampInSeconds = 0;
    protocol::List<protocol::arena::LeagueAwardInfo> _seasonLeagueAwards;
    std::optional<TopList> _prevSeasonRankTopCached;
    RoutineHandle _updateNextLevelTimer;
    RoutineHandle _updateSeasonTimer;
    RoutineHandle _arenaWinAwardRenewTimerCoroutine;
    bool _seasonChecked = false;
};

}  // namespace mg::modes
