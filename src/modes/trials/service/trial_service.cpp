#include "modes/trials/service/trial_service.hpp"

#include "core/logging/log_service.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/text_timer.hpp"

namespace mg::modes {

namespace wire = protocol::trial;

namespace {
const core::LogService kLog("TrialService");
}  // namespace

// Pending requests take their answers before the pushes are looked at.
TrialService::TrialService(net::AppService& appService)
    : BaseService(appService, Name, net::Precedence::Requests) {}

void TrialService::InitServiceData() {
    // Loaded only once the trial has been heard of; without an answer the login waits in vain.
    TrialInfoRequest([this](const wire::TrialInfoResponse* answer) {
        if (answer) BaseService::InitServiceData();
    });
}

void TrialService::TrialInfoRequest(net::Callback<const wire::TrialInfoResponse*> callback) {
    RequestWithDefaultErrorHandling(wire::TrialInfoRequest{}, [this, callback](const wire::TrialInfoResponse* answer) {
        if (answer) {
            // Stored whatever its result: an absent trial means that none is held.
            if (!protocol::IsOk(*answer)) kLog.LogWarning("The trial information came with a refusal, and is kept as sent");
            _trialInfo = answer->trialInfo;
            _userTrialInfo = answer->userTrialInfo;
            // A trial that has ended takes its safe with it.
            if (!_trialInfo || _trialInfo->status != wire::TrialStatus::RUNNING) _safeOpened = false;
            UpdateTrialInfo();
        }
        callback(answer);
    });
}

void TrialService::TrialTopRequest(net::Callback<const protocol::List<wire::UserTopRec>*> callback, int topSize) {
    RequestWithDefaultErrorHandling(wire::TrialTopRequest{.topSize = topSize},
                                    [callback](const wire::TrialTopResponse* answer) {
                                        callback(answer ? &answer->topResc : nullptr);
                                    });
}

void TrialService::JoinGameTrialRequest(net::Callback<const wire::JoinGameTrialResponse*> callback,
                                        bool isTraining) {
    RequestWithDefaultErrorHandling(wire::JoinGameTrialRequest{.isTraining = isTraining}, std::move(callback));
}

void TrialService::CancelJoinGameTrialRequest(net::Callback<const wire::CancelJoinGameTrialResponse*> callback,
                                              bool isTraining) {
    RequestWithDefaultErrorHandling(wire::CancelJoinGameTrialRequest{.isTraining = isTraining}, std::move(callback));
}

void TrialService::AwardTableInfoRequest(net::Callback<const wire::AwardTableInfoResponse*> callback) {
    RequestWithDefaultErrorHandling(wire::AwardTableInfoRequest{}, std::move(callback));
}

// An opened safe, or one that the server no longer has, is no longer ready: nothing else would say so until the next
// battle or the next trial.
void TrialService::UserAwardPickupRequest(net::Callback<const wire::UserAwardPickupResponse*> callback) {
    RequestWithDefaultErrorHandling(
        wire::UserAwardPickupRequest{}, [this, callback](const wire::UserAwardPickupResponse* answer) {
            using Code = wire::OperationResult::ResultCode;
            const bool gone = answer && (protocol::IsOk(*answer) ||
                                         (answer->result && answer->result->resultCode == Code::USER_AWARD_NOT_READY));
            if (gone && _userTrialInfo) _userTrialInfo->isAwardReady = false;
            if (answer && protocol::IsOk(*answer)) _safeOpened = true;
            callback(answer);
        });
}

void TrialService::SelectCardUpgradeRequest(int selectedCard,
                                            net::Callback<const wire::SelectCardUpgradeResponse*> callback) {
    RequestWithDefaultErrorHandling(wire::SelectCardUpgradeRequest{.selectedCard = selectedCard}, std::move(callback));
}

bool TrialService::SafeOpened() const {
    if (!_userTrialInfo || _userTrialInfo->isAwardReady) return false;
    if (_safeOpened) return true;
    // The server names no safe that has been opened, but one ready is opened before a better one is earned.
    return _trialInfo && !_trialInfo->safeTierPoints.empty() &&
           _userTrialInfo->points >= _trialInfo->safeTierPoints.front();
}

std::int64_t TrialService::TimerDelta() const {
    return ui::TextTimer::CurTimeInMillis() - _updateTime;
}

void TrialService::UpdateTrialInfo() {
    _needUpdate = false;
    _updateTime = ui::TextTimer::CurTimeInMillis();
    _statusTimer.Stop();
    _statusTimer = Hub().StartRoutine(StatusTimer(_trialInfo));
}

// In game time, which a battle's speed-up hurries along.
Routine TrialService::StatusTimer(protocol::Ref<wire::TrialInfo> info) {
    if (!info) co_return;
    std::int64_t wait = 0;
    switch (info->status) {
        case wire::TrialStatus::RUNNING: wait = info->closeTimeout; break;
        case wire::TrialStatus::CLOSED: wait = info->finishTimeout; break;
        case wire::TrialStatus::FINISHED: wait = info->startTimeout; break;
    }
    if (wait > 0) co_await Seconds(double(float(wait) / 1000.f));
    _needUpdate = true;
    NeedUpdateTrial.Raise();
}

bool TrialService::HandleServerMessage(const wire::GameTrialServiceMessage& message) {
    if (BaseService::HandleServerMessage(message)) return true;
    if (message.gameTrialResultNotify) {
        OnBattleResult(*message.gameTrialResultNotify);
        return true;
    }
    if (message.userAwardReadyNotify) return OnAwardReady();
    return false;
}

// The time-outs go on counting from the information that carried them.
void TrialService::OnBattleResult(const wire::GameTrialResultNotify& notify) {
    if (notify.userTrialInfo) _userTrialInfo = notify.userTrialInfo;
    TrialUpdated.Raise();
    TrialBattleResultNotify.Raise(notify.result);
    BattleResult.Raise(notify);
}

bool TrialService::OnAwardReady() {
    if (!_userTrialInfo) {
        kLog.LogWarning("A trial award is ready, but the trial has not been heard of");
        return false;
    }
    _userTrialInfo->isAwardReady = true;
    _safeOpened = false;
    UserAwardNotify.Raise();
    return true;
}

}  // namespace mg::modes
