// The game logged in on its own server, with the test answering in place of the trial service when it wants to.
#pragma once

#include "account/account_test.hpp"
#include "modes/trials/service/trial_service.hpp"
#include "protocol/codec/container.hpp"

namespace mg::modes {

namespace trial = protocol::trial;

inline trial::TrialInfo Running(std::int64_t closeMs, std::int64_t finishMs = 3'600'000) {
    return {.status = trial::TrialStatus::RUNNING, .startTimeout = 7'200'000, .finishTimeout = finishMs,
            .closeTimeout = closeMs, .rule = "Three lives."};
}
inline trial::UserTrialInfo Standing(int lives = 3, int points = 0, bool ready = false) {
    return {.numberLives = lives, .points = points, .isAwardReady = ready};
}

class TrialTest : public account::AccountTest {
protected:
    TrialTest() { Enter(); }

    static TrialService& Service() { return net::Service<TrialService>(); }
    template <class Message>
    void Hear(Message message) {
        Receive<TrialService>(protocol::Wrap(std::move(message)));
        Step();
    }
    // Asks for the trial, and answers in the server's place.
    void Inform(protocol::Ref<trial::TrialInfo> info, protocol::Ref<trial::UserTrialInfo> standing = Standing(),
                trial::OperationResult::ResultCode code = trial::OperationResult::ResultCode::OK) {
        Do("server silence 35");
        Service().TrialInfoRequest();
        Step();
        Hear(trial::TrialInfoResponse{.result = trial::OperationResult{.resultCode = code}, .trialInfo = info, .userTrialInfo = standing});
    }
    void AwaitTimeOut() {
        ExpectError("Request error (TIMEOUT)");
        Wait(net::DEFAULT_TIMEOUT + 1);
    }
};

}  // namespace mg::modes
