/*
 * Assembles the action service from its micro-services and links two of them to the outside: the
 * beginner set's repurchase event is raised again here, and a return bonus taken is answered as
 * text. OnAllServicesRegistered builds them and registers the service as the bonus taker.
 * OnDestroy or the destructor withdraws that registration, whichever comes first.
 */
#include "store/action/action_service.hpp"

#include "app/ads/ads_rewards_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "store/action/action_ads_micro_service.hpp"
#include "store/action/adventure_progress_offer_micro_service.hpp"
#include "store/action/beginner_set_offer_micro_service.hpp"
#include "store/action/daily_bonus_micro_service.hpp"
#include "store/action/double_battle_awards_micro_service.hpp"
#include "store/action/everyday_bonus_micro_service.hpp"
#include "store/action/return_beginner_user_micro_service.hpp"
#include "store/action/return_user_bonus_micro_service.hpp"

namespace mg::store {

ActionService::ActionService(net::AppService& hub, app::IAdsRewardsService& adsRewardsService)
    : BaseService(hub, Name), _adsRewardsService(adsRewardsService) {}

ActionService::~ActionService() {
    UnregisterTaker();
}

void ActionService::UnregisterTaker() {
    // The exchange clears the flag as it reads it, so the later of OnDestroy and the destructor
    // does nothing, and a service that never registered as taker withdraws nothing.
    if (std::exchange(_isTaker, false)) app::AllServices::UnRegisterSingle<IReturnUserBonusTaker>(this);
}

// The order is that of the information requests after login.
void ActionService::OnAllServicesRegistered() {
    RegisterMicroService<ActionEverydayBonusNetworkMicroService>(*this);
    RegisterMicroService<ActionDoubleBattleAwardsNetworkMicroService>(*this);
    auto returnUserBonus = std::make_shared<ActionReturnUserBonusNetworkMicroService>(*this);
    // The service counts as loaded at once; this only says so again once the bonus is known.
    returnUserBonus->OnInitialized.Subscribe(this, [this] { SetServiceDataInited(); });
    // Registered only after the subscription above, so that no OnInitialized raised from here on
    // is missed.
    RegisterMicroService(returnUserBonus);
    auto& beginnerSet = RegisterMicroService<ActionBeginnerSetOfferNetworkMicroService>(*this);
    beginnerSet.OnRepurchaseBeginnerSetOffer.Subscribe(this,
                                                       [this](int gold) { OnRepurchaseBeginnerSetOffer.Raise(gold); });
    RegisterMicroService<ActionDailyBonusNetworkMicroService>(*this);
    RegisterMicroService<ActionReturnBeginnerUserNetworkMicroService>(*this);
    RegisterMicroService<ActionAdventureProgressOfferNetworkMicroService>(*this);
    RegisterMicroService<ActionAdsMicroService>(*this, _adsRewardsService);
    app::AllServices::RegisterSingle<IReturnUserBonusTaker>(this);
    _isTaker = true;
}

void ActionService::OnDestroy() {
    // Withdrawn before the base class shuts down, so that the lookup no longer hands out this
    // object by then.
    UnregisterTaker();
    BaseService::OnDestroy();
}

void ActionService::ReturnUserBonusTakeRequest(std::function<void(const std::string& answer)> callback) {
    GetMicroService<ActionReturnUserBonusNetworkMicroService>()->ReturnUserBonusTakeRequest(
        [callback](const protocol::action::ReturnUserBonusTakeResponse& response) {
            // The result is not examined here: the answer becomes text whatever it says. With an
            // empty callback the request is still sent and its answer is dropped.
            if (callback) callback(core::ProtoToString(response));
        });
}

}  // namespace mg::store
