/*
 * Keeps the login awards in two places: the property holds the last answer of any result and
 * drives the countdown, while a separate shared pointer holds the last OK answer for readers.
 * HandleUserLoginAwardsResponse moves an OK answer into that pointer and raises
 * DailyBonusInfoUpdated. UpdateNow asks again at the start, on a zone change and after an OK
 * pick-up.
 */
#include "store/action/daily_bonus_micro_service.hpp"

#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "game/events/adventure_zone_events.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/modes/adventure.hpp"

namespace mg::store {

using Self = ActionDailyBonusNetworkMicroService;

std::int64_t Self::NextAwardTimeout() const {
    return _dailyBonusInfoRx ? _dailyBonusInfoRx->TimeLeftInMillis() : 0;
}

void Self::InitServiceData() {
    // If the zone events are not found, the pointer stays null and the next call looks again; once
    // found, they are subscribed to only once.
    if (!_adventure) {
        _adventure = Hub().Find<game::IAdventureZoneEvents>();
        if (_adventure) _adventure->OnAdventureZoneChanged.Subscribe(this, &Self::OnAdventureZoneChanged);
    }
    if (!_dailyBonusInfoRx) {
        _dailyBonusInfoRx.emplace(Hub(), Bound(this, &Self::RequestInfo),
                                  &action::UserLoginAwardsResponse::nextAwardTimeout);
        _dailyBonusInfoRx->AddOnValueChangedListener(this, &Self::HandleUserLoginAwardsResponse);
    }
    UpdateNow();
}

void Self::OnUnregistered() {
    if (_adventure) _adventure->OnAdventureZoneChanged.Unsubscribe(this);
    // Cleared so that a later InitServiceData looks the events up and subscribes afresh.
    _adventure = nullptr;
}

void Self::RequestInfo(const net::Callback<action::UserLoginAwardsResponse>& callback) {
    Request(action::UserLoginAwardsRequest{}, callback);
}

void Self::UpdateNow() {
    if (_dailyBonusInfoRx) _dailyBonusInfoRx->Update();
}

// A refusal keeps the week that was last offered, though it decides when to ask again.
void Self::HandleUserLoginAwardsResponse(const action::UserLoginAwardsResponse& response) {
    LogInfo("HandleUserLoginAwardsResponse:\n{}", core::ProtoToString(response));
    if (!protocol::IsOk(response)) return;
    // Shared ownership keeps this answer alive when the property moves on to a later one. It is
    // stored before the event, so that listeners calling DailyBonusInfo get the same answer.
    _dailyBonusInfo = _dailyBonusInfoRx->Share();
    DailyBonusInfoUpdated.Raise(*_dailyBonusInfo);
}

void Self::OnAdventureZoneChanged(const protocol::adventure::UserProgress& progress) {
    LogInfo("Adventure zone changed to {} - refreshing user login awards info", progress.zoneName);
    UpdateNow();
}

void Self::UserLoginAwardPickupRequest(net::Callback<action::UserLoginAwardPickupResponse> callback) {
    Request(action::UserLoginAwardPickupRequest{}, Bound(this, RefreshingFirst<action::UserLoginAwardPickupResponse>(
                                                                   [this] { UpdateNow(); }, std::move(callback))));
}

}  // namespace mg::store
