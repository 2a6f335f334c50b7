// The client's side of the shop service: the store's lists, kept fresh from the server, and what is bought there.
// So far it keeps the training offers, and trains units for silver and for watched videos.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "cards/train/training_store.hpp"
#include "net/service/app_service_reactive_property.hpp"
#include "net/service/base_service.hpp"

namespace mg::app {
class IAdsRewardsService;
}

namespace mg::account {
class UserInfo;
class UserProfile;
}  // namespace mg::account

namespace mg::store {

namespace shop = protocol::shop;

class StoreService final : public net::BaseService<shop::GameShopServiceMessage>, public cards::ITrainingStore {
public:
    static constexpr int Id = shop::GameShopServiceMessage::kServiceId;
    static constexpr const char* Name = "Store service";
    // Where a server-fed list says nothing about when it goes stale.
    static constexpr std::int64_t kNoRefreshTimeout = 2147483647;

    StoreService(net::AppService& hub, app::IAdsRewardsService& adsRewardsService);

    const protocol::List<shop::UserTrainingCardInfo>& TrainingCards() const override { return _trainingCards; }

    void InitServiceData() override;
    void OnAllServicesRegistered() override;
    void OnDestroy() override;

    void TrainCardRequest(std::int64_t trainingCardId, int trainsNumber,
                          net::Callback<const shop::TrainCardResponse*> callback) override;
    // Calls nobody back if it fails. Notes for the tutorials whether there are offers.
    void UserTrainingCardsRequest(net::Callback<shop::UserTrainingCardsResponse> callback);
    // Asks for the offers at once, in place of the timed request. Nothing before the data is loaded.
    void RefreshTrainingCards();

    // The milliseconds until the offers of this answer go stale: the refresh time-out or the video's wait.
    static std::int64_t TrainingCardsTimeout(const shop::UserTrainingCardsResponse& response);

protected:
    bool HandleServerMessage(const shop::GameShopServiceMessage& message) override;

private:
    void RefillTrainingCards(const protocol::List<shop::UserTrainingCardInfo>& cards);
    void OnUserInfoChanged(const account::UserInfo& info);

    std::shared_ptr<account::UserProfile> _userProfile;
    app::IAdsRewardsService& _adsRewardsService;
    protocol::List<shop::UserTrainingCardInfo> _trainingCards;
    std::optional<net::AppServiceReactiveProperty<shop::UserTrainingCardsResponse>> _trainingCardsRxProperty;
};

}  // namespace mg::store
