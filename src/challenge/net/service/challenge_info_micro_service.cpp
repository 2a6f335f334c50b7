#include "challenge/net/service/challenge_info_micro_service.hpp"

#include "account/profile/user_profile.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "core/logging/proto_extensions.hpp"

namespace mg::challenge {
namespace {

namespace wire = protocol::challenge;

using Service = ChallengeNetworkService;

}  // namespace

ChallengeInfoMicroService::ChallengeInfoMicroService(const ISendRequestProvider& service,
                                                     ChallengeState& challengeState,
                                                     ChallengeBattleResultMicroService& battleResultMicroService,
                                                     std::shared_ptr<account::UserProfile> userProfile)
    : NetworkMicroService(service),
      _challengeState(challengeState),
      _battleResultMicroService(battleResultMicroService),
      _userProfile(std::move(userProfile)) {}

// A later login keeps the value: a new one would never hear the answer that the old one may still wait for.
void ChallengeInfoMicroService::InitServiceData() {
    if (!_challengeInfoRxProperty) {
        _challengeInfoRxProperty.emplace(
            Hub(), [this](const net::Callback<Response>& callback) { ChallengeInfoRequest(callback); },
            &ChallengeInfoStateChangeTimeoutExtractor);
        _challengeInfoRxProperty->AddOnValueChangedListener(this, &ChallengeInfoMicroService::HandleChallengeInfoChanged);
    }
    RefreshChallengeInfoFromServer();
    _levelUp = _userProfile->UserInfo.OnLevelUp.Subscribe([this](int newLevel) { HandleUserLevelUp(newLevel); });
}

// At registration, so that the state takes a battle result before anybody who found the service afterwards hears of it.
void ChallengeInfoMicroService::OnRegistered() {
    _battleResultReceived = _battleResultMicroService.OnBattleResultReceived.Subscribe(
        [this](const wire::ChallengeBattleResultNotify& result) { HandleBattleResultReceived(result); });
}

void ChallengeInfoMicroService::OnUnregistered() {
    _battleResultReceived.Reset();
    _levelUp.Reset();
    _challengeInfoRxProperty.reset();
}

void ChallengeInfoMicroService::RefreshChallengeInfoFromServer() {
    Service::Log("RefreshChallengeInfoFromServer");
    if (_challengeInfoRxProperty) _challengeInfoRxProperty->Update();
}

void ChallengeInfoMicroService::ChallengeInfoRequest(const net::Callback<Response>& callback) {
    Request(wire::ChallengeInfoRequest{}, callback, {}, net::NO_TIMEOUT);
}

std::int64_t ChallengeInfoMicroService::ChallengeInfoStateChangeTimeoutExtractor(const Response& response) {
    if (!response.challengeInfo || response.challengeInfo->stateChangeTimeout <= 0) return net::kNeverMillis;
    return response.challengeInfo->stateChangeTimeout;
}

void ChallengeInfoMicroService::HandleChallengeInfoChanged(const Response& response) {
    if (!protocol::IsOk(response) || !response.challengeInfo) return;
    ChangeChallengeInfo(*response.challengeInfo);
}

void ChallengeInfoMicroService::ChangeChallengeInfo(const wire::ChallengeInfo& challengeInfo) {
    Service::Log("ChallengeInfo changed: {}", core::ProtoToString(challengeInfo));
    _challengeState.InitState(challengeInfo);
}

void ChallengeInfoMicroService::HandleBattleResultReceived(const wire::ChallengeBattleResultNotify& battleResultNotify) {
    _challengeState.InitState(battleResultNotify);
}

void ChallengeInfoMicroService::HandleUserLevelUp(int) {
    const bool isChallengeAvailableForUser = _userProfile->GameFeatures.IsAvailable(account::GameFeatureType::CHALLENGE);
    const bool isChallengeInitialized = ChallengeInfo() && ChallengeInfo()->challengeInfo;
    Service::Log("HandleUserLevelUp: isChallengeAvailableForUser={} isChallengeInitialized={}",
                 isChallengeAvailableForUser ? "True" : "False", isChallengeInitialized ? "True" : "False");
    if (isChallengeAvailableForUser && !isChallengeInitialized) RefreshChallengeInfoFromServer();
}

}  // namespace mg::challenge
