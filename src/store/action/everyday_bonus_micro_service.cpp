/*
 * Holds the last bonus answer in a reactive property and derives from it both the countdown and
 * whether the bonus can be taken. InitServiceData creates the property and asks for the first
 * time; a later call, or a take, asks again through UpdateNow. Before the first InitServiceData
 * the getters give null, 0 and false.
 */
#include "store/action/everyday_bonus_micro_service.hpp"

namespace mg::store {

using Self = ActionEverydayBonusNetworkMicroService;

const action::EverydayBonusInfo* Self::EverydayBonusInfo() const {
    const auto* response = _everydayBonusInfoRx ? _everydayBonusInfoRx->Value() : nullptr;
    return response ? response->bonusInfo.get() : nullptr;
}

std::int64_t Self::NextEverydayBonusTimeout() const {
    return _everydayBonusInfoRx ? _everydayBonusInfoRx->TimeLeftInMillis() : 0;
}

bool Self::IsBonusReady() const {
    // A timeout of 0 is not enough by itself: it is also what comes back while there is no
    // property, so the bonus is checked as well.
    if (NextEverydayBonusTimeout() > 0) return false;
    const auto* info = EverydayBonusInfo();
    return info && info->bonusValue > 0;
}

void Self::InitServiceData() {
    // Created once, so a later login does not add a second listener.
    if (!_everydayBonusInfoRx) {
        _everydayBonusInfoRx.emplace(
            *this, action::EverydayBonusInfoRequest{}, [](const action::EverydayBonusInfoResponse& response) {
                return response.bonusInfo ? response.bonusInfo->readyTimeout : net::kNeverMillis;
            });
        _everydayBonusInfoRx->AddOnValueChangedListener(
            this, [this](const action::EverydayBonusInfoResponse& info) { OnEverydayBonusInfoUpdated.Raise(info); });
    }
    UpdateNow();
}

void Self::UpdateNow() {
    if (_everydayBonusInfoRx) _everydayBonusInfoRx->Update();
}

void Self::EverydayBonusTakeRequest(net::Callback<action::EverydayBonusTakeResponse> callback) {
    Request(action::EverydayBonusTakeRequest{}, Bound(this, RefreshingFirst<action::EverydayBonusTakeResponse>(
                                                                [this] { UpdateNow(); }, std::move(callback))));
}

}  // namespace mg::store
