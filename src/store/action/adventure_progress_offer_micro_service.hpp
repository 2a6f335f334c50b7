// The offer that comes with an adventure zone: the server's last word on it, its purchase and the unit that the buyer
// picks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "core/logging/log_service.hpp"
#include "store/action/action_micro_service.hpp"

namespace mg::store {

class ActionAdventureProgressOfferNetworkMicroService final : public ActionMicroService {
public:
    using ActionMicroService::ActionMicroService;

    static constexpr bool DEBUG = true;

    // Null while no answer is held, and while the held one has no offer.
    const action::AdvProgressOfferInfo* OfferInfo() const;
    // Counts down from the last answer's time-out, never below 0.
    std::int64_t OfferFinishTimeoutInMillis() const;

    // With null when the offer went.
    Event<const action::AdvProgressOfferInfo*> OfferInfoChanged;
    Event<const action::AdvProgressOfferPurchaseNotification&> OfferPurchased;
    // Bought before: the server refunds this much gold.
    Event<int> OfferRepurchased;

    void InitServiceData() override;
    // Picks the unit of a paid offer. Calls back with null if the request failed or went unanswered.
    void AdventureProgressOfferTakeRequest(std::string unitCardName,
                                           net::Callback<const action::AdvProgressOfferTakeResponse*> callback);

protected:
    bool HandleServerMessage(const action::ActionMessage& message) override;

private:
    void RequestAdventureProgressInfo(const net::Callback<action::AdvProgressOfferInfoResponse>& callback);
    void HandleAdventureProgressOfferInfoChanged(const action::AdvProgressOfferInfoResponse& response);
    // Replaces the held offer without asking the server, and tells the listeners.
    void ChangeOfferInfo(const protocol::Ref<action::AdvProgressOfferInfo>& info);

    core::LogService _logService{"ACTION/ADVENTURE_PROGRESS", core::LogLevel::Debug, DEBUG};
    std::optional<net::AppServiceReactiveProperty<action::AdvProgressOfferInfoResponse>> _adventureProgressOfferRx;
};

}  // namespace mg::store
