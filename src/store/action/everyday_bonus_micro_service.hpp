// The gold that ripens on a timer: the server's last word on it, and its take. It is asked for again when it ripens.
#pragma once

#include <cstdint>
#include <optional>

#include "store/action/action_micro_service.hpp"

namespace mg::store {

class ActionEverydayBonusNetworkMicroService final : public ActionMicroService {
public:
    using ActionMicroService::ActionMicroService;

    // Null while no answer, or one without a bonus, is held.
    const action::EverydayBonusInfo* EverydayBonusInfo() const;
    // Counts down from the last answer, never below 0.
    std::int64_t NextEverydayBonusTimeout() const;
    // Ripe, and worth something.
    bool IsBonusReady() const;
    // Every answer, whatever its result.
    Event<const action::EverydayBonusInfoResponse&> OnEverydayBonusInfoUpdated;

    void InitServiceData() override;
    // After an OK take the bonus is asked for again, before the callback. A request that fails calls nobody back.
    void EverydayBonusTakeRequest(net::Callback<action::EverydayBonusTakeResponse> callback);

private:
    void UpdateNow();

    std::optional<net::AppServiceReactiveProperty<action::EverydayBonusInfoResponse>> _everydayBonusInfoRx;
};

}  // namespace mg::store
