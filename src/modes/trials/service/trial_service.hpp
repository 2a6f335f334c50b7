// The trial as the server last told of it: its state and the player's lives and points, the requests that join its
// battles and open its safes, and a timer that says when the trial's state is due to change.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/async/routine.hpp"
#include "engine/scene/event.hpp"
#include "net/service/base_service.hpp"
#include "protocol/modes/trial.hpp"

namespace mg::modes {

class TrialService : public net::BaseService<protocol::trial::GameTrialServiceMessage> {
public:
    static constexpr int Id = protocol::trial::GameTrialServiceMessage::kServiceId;
    static constexpr const char* Name = "Trial service";

    explicit TrialService(net::AppService& appService);

    // After a battle's result has replaced the standing.
    Event<> TrialUpdated;
    Event<protocol::trial::GameTrialResult> TrialBattleResultNotify;
    // The whole result, for the battle's result window.
    Event<const protocol::trial::GameTrialResultNotify&> BattleResult;
    Event<> UserAwardNotify;
    // The trial's state is due to change: ask again.
    Event<> NeedUpdateTrial;

    void InitServiceData() override;

    // Each callback gets null when the request fails: it was refused as busy, could not be sent, or timed out.
    void TrialInfoRequest(net::Callback<const protocol::trial::TrialInfoResponse*> callback = {});
    void TrialTopRequest(net::Callback<const protocol::List<protocol::trial::UserTopRec>*> callback, int topSize);
    void JoinGameTrialRequest(net::Callback<const protocol::trial::JoinGameTrialResponse*> callback, bool isTraining);
    void CancelJoinGameTrialRequest(net::Callback<const protocol::trial::CancelJoinGameTrialResponse*> callback,
                                    bool isTraining);
    void AwardTableInfoRequest(net::Callback<const protocol::trial::AwardTableInfoResponse*> callback);
    void UserAwardPickupRequest(net::Callback<const protocol::trial::UserAwardPickupResponse*> callback);
    void SelectCardUpgradeRequest(int selectedCard,
                                  net::Callback<const protocol::trial::SelectCardUpgradeResponse*> callback);

    // Absent until the first answer, and whenever an answer came without them.
    const protocol::Ref<protocol::trial::TrialInfo>& TrialInfo() const { return _trialInfo; }
    const protocol::Ref<protocol::trial::UserTrialInfo>& UserTrialInfo() const { return _userTrialInfo; }
    // No safe is ready, and one was opened in this trial.
    bool SafeOpened() const;
    // How long ago, in milliseconds, the held time-outs started counting.
    std::int64_t TimerDelta() const;
    // The held information is stale: its state has run out.
    bool NeedUpdate() const { return _needUpdate; }

protected:
    bool HandleServerMessage(const protocol::trial::GameTrialServiceMessage& message) override;

private:
    void UpdateTrialInfo();
    Routine StatusTimer(protocol::Ref<protocol::trial::TrialInfo> info);
    void OnBattleResult(const protocol::trial::GameTrialResultNotify& notify);
    bool OnAwardReady();

    protocol::Ref<protocol::trial::TrialInfo> _trialInfo;
    protocol::Ref<protocol::trial::UserTrialInfo> _userTrialInfo;
    std::int64_t _updateTime = 0;
    bool _needUpdate = false;
    bool _safeOpened = false;  // picked up in this run of the game
    RoutineHandle _statusTimer;
};

}  // namespace mg::modes
