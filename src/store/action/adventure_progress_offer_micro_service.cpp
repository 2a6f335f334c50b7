/*
 * Holds the last answer about the adventure offer in a reactive property, which changes in two
 * ways: the server is asked again, or the offer inside the held answer is overwritten. Listeners
 * hear of it through OfferInfoChanged. InitServiceData creates the property; before that the
 * getters give null or 0, and no notification can change a held offer.
 */
#include "store/action/adventure_progress_offer_micro_service.hpp"

#include "core/logging/proto_extensions.hpp"

namespace mg::store {

using Self = ActionAdventureProgressOfferNetworkMicroService;

const action::AdvProgressOfferInfo* Self::OfferInfo() const {
    const auto* response = _adventureProgressOfferRx ? _adventureProgressOfferRx->Value() : nullptr;
    return response ? response->info.get() : nullptr;
}

std::int64_t Self::OfferFinishTimeoutInMillis() const {
    return _adventureProgressOfferRx ? _adventureProgressOfferRx->TimeLeftInMillis() : 0;
}

void Self::InitServiceData() {
    // The property and its listener are set up once; a later call only asks the server again.
    if (!_adventureProgressOfferRx) {
        _adventureProgressOfferRx.emplace(Hub(), Bound(this, &Self::RequestAdventureProgressInfo),
                                          [](const action::AdvProgressOfferInfoResponse& response) {
                                              // An answer without an offer has no end to count
                                              // down to, so it gets kNeverMillis instead of a
                                              // time-out read through a null pointer.
                                              return response.info ? response.info->finishTimeout : net::kNeverMillis;
                                          });
        _adventureProgressOfferRx->AddOnValueChangedListener(this, &Self::HandleAdventureProgressOfferInfoChanged);
    }
    // Comes after the listener is added, so that the first answer is heard too.
    _adventureProgressOfferRx->Update();
}

void Self::RequestAdventureProgressInfo(const net::Callback<action::AdvProgressOfferInfoResponse>& callback) {
    Request(action::AdvProgressOfferInfoRequest{},
            Bound(this, [this, callback](const action::AdvProgressOfferInfoResponse& response) {
                _logService.LogDebug("RequestAdventureProgressInfo(): infoResponse={}", core::ProtoToString(response));
                callback(response);
            }));
}

void Self::HandleAdventureProgressOfferInfoChanged(const action::AdvProgressOfferInfoResponse& response) {
    _logService.LogDebug("HandleAdventureProgressOfferInfoChanged(): infoResponse={}", core::ProtoToString(response));
    OfferInfoChanged.Raise(response.info.get());
}

void Self::ChangeOfferInfo(const protocol::Ref<action::AdvProgressOfferInfo>& info) {
    auto* response = _adventureProgressOfferRx ? _adventureProgressOfferRx->Value() : nullptr;
    // With no answer held there is nothing to edit: the change is dropped and no listener is told.
    if (!response) return;
    response->info = info;
    // The offer was written through a pointer into the property, which notifies nobody by itself,
    // hence the explicit mark.
    _adventureProgressOfferRx->SetValueDirty();
}

// A new offer is asked for at once; a purchase changes the held one first, so that its listeners know before the
// buyer's.
bool Self::HandleServerMessage(const action::ActionMessage& message) {
    if (const auto& notification = message.advProgressOfferAvailableNotification) {
        _logService.LogDebug("HandleAdventureProgressOfferAvailableNotification(): notification={}",
                             core::ProtoToString(*notification));
        // Before InitServiceData there is no property to refresh. The message still counts as
        // handled, and InitServiceData asks for the offer anyway.
        if (_adventureProgressOfferRx) _adventureProgressOfferRx->Update();
        return true;
    }
    const auto& purchase = message.advProgressOfferPurchaseNotification;
    if (!purchase) return false;
    ChangeOfferInfo(purchase->info);
    // A refund of 0 is a first purchase and passes the whole notification on; a refund of 500
    // raises OfferRepurchased with 500 instead. Either way the held offer has been replaced by the
    // one in the notification.
    if (purchase->refund < 1) {
        OfferPurchased.Raise(*purchase);
    } else {
        OfferRepurchased.Raise(purchase->refund);
    }
    return true;
}

void Self::AdventureProgressOfferTakeRequest(std::string unitCardName,
                                             net::Callback<const action::AdvProgressOfferTakeResponse*> callback) {
    RequestWithDefaultErrorHandling(action::AdvProgressOfferTakeRequest{.unitName = std::move(unitCardName)},
                                    Bound(this,
                                          [this, callback](const action::AdvProgressOfferTakeResponse* response) {
                                              _logService.LogDebug(
                                                  "AdventureProgressOfferTakeRequest(): infoResponse={}",
                                                  core::ProtoToString(response));
                                              // An OK take uses the offer up, so it is cleared
                                              // locally without another request, and before the
                                              // callback, so that the buyer's code finds it gone.
                                              // A refusal or a null response leaves the held offer
                                              // as it was.
                                              if (response && protocol::IsOk(*response)) ChangeOfferInfo(nullptr);
                                              callback(response);
                                          }),
                                    net::EXTENDED_TIMEOUT);
}

}  // namespace mg::store
