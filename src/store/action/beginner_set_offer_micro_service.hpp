// The beginner's set: the server's last word on it, its purchase, and the take of a free one. It is asked for again as
// the player's first levels come.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "store/action/action_micro_service.hpp"

namespace mg::account {
class UserProfile;
}

namespace mg::store {

class ActionBeginnerSetOfferNetworkMicroService final : public ActionMicroService {
public:
    explicit ActionBeginnerSetOfferNetworkMicroService(const ISendRequestProvider& provider);

    // The levels at which a set that is not on offer may have become one.
    static constexpr int UpdateBeginnerSetOfferInfoMinLevel = 2;
    static constexpr int UpdateBeginnerSetOfferInfoMaxLevel = 9;

    // Null before the first answer; held whatever its result.
    const action::BeginnerSetOfferInfoResponse* BeginnerSetOfferInfo() const;
    std::int64_t BeginnerSetFinishTimeoutInMillis() const;
    bool IsBeginnerSetOfferAvailable() const;
    bool NeedUpdateBeginnerSetOfferInfoOnLevelUp(int level) const;

    // Every answer.
    Event<const action::BeginnerSetOfferInfoResponse&> OnBeginnerSetOfferInfoUpdated;
    Event<const action::BeginnerSetOfferPurchaseNotification&> OnBeginnerSetOfferPurchase;
    // Bought before: this much gold comes instead.
    Event<int> OnRepurchaseBeginnerSetOffer;

    void InitServiceData() override;
    void OnUnregistered() override;
    // Takes a free set. A request that fails calls nobody back.
    void BeginnerSetOfferTakeRequest(net::Callback<action::BeginnerSetOfferTakeResponse> callback);

protected:
    bool HandleServerMessage(const action::ActionMessage& message) override;

private:
    void RequestInfo(const net::Callback<action::BeginnerSetOfferInfoResponse>& callback);
    void UpdateNow();
    void OnLevelUp(int level);

    std::shared_ptr<account::UserProfile> _userProfile;
    std::optional<net::AppServiceReactiveProperty<action::BeginnerSetOfferInfoResponse>> _beginnerSetOfferInfoRx;
};

}  // namespace mg::store
