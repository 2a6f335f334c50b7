// Keeps the run's state in step with the server's description of it: asks at the start, again when the time that
// the server gave for the run's next change has passed, and when a level-up opens the challenge to a player who had
// no description yet. Every battle result goes to the state through here, before any window hears of it.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "challenge/net/service/challenge_micro_services.hpp"
#include "net/service/app_service_reactive_property.hpp"

namespace mg::account {
class UserProfile;
}

namespace mg::challenge {

class ChallengeInfoMicroService final : public ChallengeMicroService {
public:
    using Response = protocol::challenge::ChallengeInfoResponse;

    ChallengeInfoMicroService(const ISendRequestProvider& service, ChallengeState& challengeState,
                              ChallengeBattleResultMicroService& battleResultMicroService,
                              std::shared_ptr<account::UserProfile> userProfile);

    void OnRegistered() override;
    void InitServiceData() override;
    void OnUnregistered() override;

    // Asks now, in place of a request that was scheduled.
    void RefreshChallengeInfoFromServer();
    // No time-out: the answer, whatever its code, goes to the callback.
    void ChallengeInfoRequest(const net::Callback<Response>& callback);
    // The milliseconds until the description is stale; net::kNeverMillis for one that never is.
    static std::int64_t ChallengeInfoStateChangeTimeoutExtractor(const Response& response);

    // The last answer. Null before the first.
    const Response* ChallengeInfo() const { return _challengeInfoRxProperty ? _challengeInfoRxProperty->Value() : nullptr; }

private:
    void HandleChallengeInfoChanged(const Response& response);
    void ChangeChallengeInfo(const protocol::challenge::ChallengeInfo& challengeInfo);
    void HandleBattleResultReceived(const protocol::challenge::ChallengeBattleResultNotify& battleResultNotify);
    void HandleUserLevelUp(int newLevel);

    ChallengeState& _challengeState;
    ChallengeBattleResultMicroService& _battleResultMicroService;
    std::shared_ptr<account::UserProfile> _userProfile;
    std::optional<net::AppServiceReactiveProperty<Response>> _challengeInfoRxProperty;
    Subscription _battleResultReceived;
    Subscription _levelUp;
};

}  // namespace mg::challenge
