#include "store/service/store_service.hpp"

#include <algorithm>

#include "account/profile/user_profile.hpp"
#include "app/ads/ads_rewards_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "store/service/store_ads_micro_service.hpp"
#include "ui/windows/tutorials.hpp"

namespace mg::store {
namespace {

constexpr const char* kIsTrainCardsAvailable = "IsTrainCardsAvailable";

}  // namespace

StoreService::StoreService(net::AppService& hub, app::IAdsRewardsService& adsRewardsService)
    : BaseService(hub, Name), _userProfile(account::UserProfile::Shared()), _adsRewardsService(adsRewardsService) {
    _userProfile->UserInfo.OnUserInfoChanged.Subscribe(this, &StoreService::OnUserInfoChanged);
}

void StoreService::OnAllServicesRegistered() {
    RegisterMicroService<StoreAdsMicroService>(*this, _adsRewardsService);
}

void StoreService::InitServiceData() {
    if (!_trainingCardsRxProperty) {
        _trainingCardsRxProperty.emplace(
            Hub(),
            [this](const net::Callback<shop::UserTrainingCardsResponse>& done) { UserTrainingCardsRequest(done); },
            &StoreService::TrainingCardsTimeout);
        _trainingCardsRxProperty->AddOnValueChangedListener(
            this,
            [this](const shop::UserTrainingCardsResponse& response) { RefillTrainingCards(response.trainingCards); });
    }
    _trainingCardsRxProperty->Update();
    BaseService::InitServiceData();
}

void StoreService::OnDestroy() {
    _trainingCardsRxProperty.reset();
    BaseService::OnDestroy();
}

void StoreService::RefreshTrainingCards() {
    if (_trainingCardsRxProperty) _trainingCardsRxProperty->Update();
}

std::int64_t StoreService::TrainingCardsTimeout(const shop::UserTrainingCardsResponse& response) {
    const std::int64_t refresh = response.refreshTimout > 0 ? response.refreshTimout : kNoRefreshTimeout;
    const auto video = std::ranges::find_if(response.trainingCards, &shop::UserTrainingCardInfo::isTrainingByAdv);
    const std::int64_t videoWait =
        video != response.trainingCards.end() ? video->trainingAvailableTimeout : kNoRefreshTimeout;
    return std::min(refresh, videoWait);
}

void StoreService::UserTrainingCardsRequest(net::Callback<shop::UserTrainingCardsResponse> callback) {
    ui::Tutorials::Remember(kIsTrainCardsAvailable, core::ToText(false));
    Request(shop::UserTrainingCardsRequest{}, [callback](const shop::UserTrainingCardsResponse& response) {
        LogInfo("TrainCards list received: {}", core::ProtoToString(response));
        ui::Tutorials::Remember(kIsTrainCardsAvailable, core::ToText(!response.trainingCards.empty()));
        callback(response);
    });
}

void StoreService::TrainCardRequest(std::int64_t trainingCardId, int trainsNumber,
                                    net::Callback<const shop::TrainCardResponse*> callback) {
    Request(
        shop::TrainCardRequest{.trainingCardId = trainingCardId, .trainNumber = trainsNumber},
        [this, callback](const shop::TrainCardResponse& response) {
            LogInfo("TrainCardRequest: {}", core::ProtoToString(response));
            RefillTrainingCards(response.trainingCards);
            callback(&response);
        },
        [callback] { callback(nullptr); });
}

// An empty list says nothing: the offers stay as they were.
void StoreService::RefillTrainingCards(const protocol::List<shop::UserTrainingCardInfo>& cards) {
    if (cards.empty()) return;
    LogInfo("New training cards received {}", core::ProtoToString(cards, "NewTrainingCards"));
    _trainingCards.clear();
    for (const auto& card : cards) _trainingCards.push_back(card);
    TrainingCardsUpdated.Raise();
}

void StoreService::OnUserInfoChanged(const account::UserInfo& info) {
    if (info.LastLevel == info.Level()) return;
    LogInfo("Updating train cards list, cuz user level changed from {} to {}", info.LastLevel, info.Level());
    RefreshTrainingCards();
}

// Whoever waited for the video training's answer has it by now; then the offers are asked for again.
bool StoreService::HandleServerMessage(const shop::GameShopServiceMessage& message) {
    const bool handled = BaseService::HandleServerMessage(message);
    if (!message.trainAdvertisimentCardResponse) return handled;
    RefreshTrainingCards();
    return true;
}

}  // namespace mg::store
