/*
 * Keeps the one answer about the returning beginner's unit and lets a server push alter it in
 * place. Answer and push both go through the same property, so listeners of
 * ReturnBeginnerUserActionInfoChanged need not tell them apart.
 */
#include "store/action/return_beginner_user_micro_service.hpp"

namespace mg::store {

using Self = ActionReturnBeginnerUserNetworkMicroService;

const action::ReturnNoviceUserActionInfoResponse* Self::ReturnBeginnerUserInfo() const {
    return _returnBeginnerUserInfoRx ? _returnBeginnerUserInfoRx->Value() : nullptr;
}

void Self::InitServiceData() {
    if (!_returnBeginnerUserInfoRx) {
        // The answer is given no time at which it runs out, so the question is repeated by calling
        // InitServiceData.
        _returnBeginnerUserInfoRx.emplace(
            *this, action::ReturnNoviceUserActionInfoRequest{},
            [](const action::ReturnNoviceUserActionInfoResponse&) { return net::kNeverMillis; });
        _returnBeginnerUserInfoRx->AddOnValueChangedListener(
            this, [this](const action::ReturnNoviceUserActionInfoResponse& info) {
                ReturnBeginnerUserActionInfoChanged.Raise(info);
            });
    }
    _returnBeginnerUserInfoRx->Update();
}

bool Self::HandleServerMessage(const action::ActionMessage& message) {
    if (!message.ReturnNoviceUserActionAwardReadyNotification) return false;
    // A push that comes before any answer has nothing to mark, yet it still counts as handled.
    if (auto* info = _returnBeginnerUserInfoRx ? _returnBeginnerUserInfoRx->Value() : nullptr) {
        info->isAwardReady = true;
        // The flag was written straight into the held value, so the property has to be told of the
        // change.
        _returnBeginnerUserInfoRx->SetValueDirty();
    }
    return true;
}

void Self::ReturnBeginnerUserTakeRequest(net::Callback<action::ReturnNoviceUserAwardTakeResponse> callback) {
    Request(action::ReturnNoviceUserAwardTakeRequest{}, std::move(callback));
}

}  // namespace mg::store
