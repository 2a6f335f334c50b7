/*
 * Keeps the server's latest answer about the beginner's set and decides when to ask again: at the
 * start, on a level-up that may bring the set, after a first purchase and after a successful take.
 * These refreshes go through UpdateNow, which does nothing until InitServiceData has built the
 * property. The level-up subscription on the shared profile lasts until OnUnregistered.
 */
#include "store/action/beginner_set_offer_micro_service.hpp"

#include "account/profile/user_profile.hpp"

namespace mg::store {

using Self = ActionBeginnerSetOfferNetworkMicroService;

Self::ActionBeginnerSetOfferNetworkMicroService(const ISendRequestProvider& provider)
    : ActionMicroService(provider), _userProfile(account::UserProfile::Shared()) {}

const action::BeginnerSetOfferInfoResponse* Self::BeginnerSetOfferInfo() const {
    return _beginnerSetOfferInfoRx ? _beginnerSetOfferInfoRx->Value() : nullptr;
}

std::int64_t Self::BeginnerSetFinishTimeoutInMillis() const {
    return _beginnerSetOfferInfoRx ? _beginnerSetOfferInfoRx->TimeLeftInMillis() : 0;
}

bool Self::IsBeginnerSetOfferAvailable() const {
    const auto* info = BeginnerSetOfferInfo();
    // A refusal is held as an answer too, so having one is not enough: its result must be OK.
    return info && protocol::IsOk(*info);
}

bool Self::NeedUpdateBeginnerSetOfferInfoOnLevelUp(int level) const {
    // Both bounds are included: levels 2 and 9 ask, 1 and 10 do not. A set already on offer is not
    // asked for again.
    return level >= UpdateBeginnerSetOfferInfoMinLevel && level <= UpdateBeginnerSetOfferInfoMaxLevel &&
           !IsBeginnerSetOfferAvailable();
}

void Self::InitServiceData() {
    // Removing the old subscription first leaves just one when this runs again; otherwise one
    // level-up would be handled twice.
    _userProfile->UserInfo.OnLevelUp.Unsubscribe(this);
    _userProfile->UserInfo.OnLevelUp.Subscribe(this, &Self::OnLevelUp);
    if (!_beginnerSetOfferInfoRx) {
        _beginnerSetOfferInfoRx.emplace(Hub(), Bound(this, &Self::RequestInfo),
                                        &action::BeginnerSetOfferInfoResponse::finishTimeout);
        _beginnerSetOfferInfoRx->AddOnValueChangedListener(
            this,
            [this](const action::BeginnerSetOfferInfoResponse& info) { OnBeginnerSetOfferInfoUpdated.Raise(info); });
    }
    UpdateNow();
}

void Self::OnUnregistered() {
    _userProfile->UserInfo.OnLevelUp.Unsubscribe(this);
}

void Self::RequestInfo(const net::Callback<action::BeginnerSetOfferInfoResponse>& callback) {
    Request(action::BeginnerSetOfferInfoRequest{}, callback);
}

void Self::UpdateNow() {
    if (_beginnerSetOfferInfoRx) _beginnerSetOfferInfoRx->Update();
}

void Self::OnLevelUp(int level) {
    if (NeedUpdateBeginnerSetOfferInfoOnLevelUp(level)) UpdateNow();
}

// A first purchase changes what is on offer, which the server says in the answer that follows.
bool Self::HandleServerMessage(const action::ActionMessage& message) {
    const auto& purchase = message.beginnerSetOfferPurchaseNotification;
    if (!purchase) return false;
    // A reward of 0 is a first purchase; with 300 the held answer stays and only the gold event is
    // raised.
    if (purchase->repurchaseGoldReward < 1) {
        UpdateNow();
        OnBeginnerSetOfferPurchase.Raise(*purchase);
    } else {
        OnRepurchaseBeginnerSetOffer.Raise(purchase->repurchaseGoldReward);
    }
    return true;
}

void Self::BeginnerSetOfferTakeRequest(net::Callback<action::BeginnerSetOfferTakeResponse> callback) {
    // The refresh is started before the callback but not waited for, so the caller may still read
    // the earlier answer.
    Request(action::BeginnerSetOfferTakeRequest{}, Bound(this, RefreshingFirst<action::BeginnerSetOfferTakeResponse>(
                                                                   [this] { UpdateNow(); }, std::move(callback))));
}

}  // namespace mg::store
