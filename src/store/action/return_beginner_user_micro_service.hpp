// The unit promised to a beginner who comes back: whether it waits, and its take.
#pragma once

#include <optional>

#include "store/action/action_micro_service.hpp"

namespace mg::store {

class ActionReturnBeginnerUserNetworkMicroService final : public ActionMicroService {
public:
    using ActionMicroService::ActionMicroService;

    // Null before the first answer.
    const action::ReturnNoviceUserActionInfoResponse* ReturnBeginnerUserInfo() const;
    // Every answer, and the push that says the unit is ready.
    Event<const action::ReturnNoviceUserActionInfoResponse&> ReturnBeginnerUserActionInfoChanged;

    // Asks once a login.
    void InitServiceData() override;
    // A request that fails calls nobody back.
    void ReturnBeginnerUserTakeRequest(net::Callback<action::ReturnNoviceUserAwardTakeResponse> callback);

protected:
    bool HandleServerMessage(const action::ActionMessage& message) override;

private:
    std::optional<net::AppServiceReactiveProperty<action::ReturnNoviceUserActionInfoResponse>>
        _returnBeginnerUserInfoRx;
};

}  // namespace mg::store
