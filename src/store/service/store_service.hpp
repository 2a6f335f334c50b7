// The client's side of the shop service: the store's lists, kept fresh from the server, and what is bought there with
// in-game money. Safes, amplifications and training offers arrive after login; the login waits for the amplifications.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "game/cards/training_store.hpp"
#include "game/rewards/safe_offers.hpp"
#include "net/service/app_service_reactive_property.hpp"
#include "net/service/base_service.hpp"
#include "protocol/modes/adventure_fwd.hpp"

namespace mg::app {
class IAdsRewardsService;
}

namespace mg::account {
class UserInfo;
class UserProfile;
}  // namespace mg::account


namespace mg::store {

namespace shop = protocol::shop;

class StoreService final : public net::BaseService<shop::GameShopServiceMessage>, public game::ITrainingStore,
                           public game::ISafeOffers {
public:
    static constexpr int Id = shop::GameShopServiceMessage::kServiceId;
    static constexpr const char* Name = "Store service";
    // Where a server-fed list says nothing about when it goes stale.
    static constexpr std::int64_t kNoRefreshTimeout = 2147483647;

    StoreService(net::AppService& hub, app::IAdsRewardsService& adsRewardsService);

    // Each list is the same object for the store's whole life, refilled in place, in the server's order.
    const protocol::List<shop::SafeInfo>& Safes() const override { return _safes; }
    // A copy, without the safe that a video opens.
    std::vector<shop::SafeInfo> NonAdsSafes() const;
    const protocol::List<shop::AmplificationInfo>& Amplifications() const { return _amplifications; }
    const protocol::List<shop::UserTrainingCardInfo>& TrainingCards() const override { return _trainingCards; }

    // After every safes answer, also an empty one.
    Event<> SafesUpdated;
    // After every amplifications answer.
    Event<> AmplificationsUpdated;

    void InitServiceData() override;
    void OnAllServicesRegistered() override;
    void OnDestroy() override;

    // The purchases, and the silver price list. Each calls back once: with the answer, whatever its result, or with
    // null if the request failed or went unanswered, so that a window can end its wait.
    // On success the profile's amplification is the bought one before the callback runs.
    void BuyGameAmplificationRequest(int priceId, net::Callback<const shop::BuyGameAmplificationResponse*> callback);
    // The safes on sale stay as they were.
    void BuySafeRequest(shop::SafeType safeType, net::Callback<const shop::BuySafeResponse*> callback);
    void SilverPriceListRequest(net::Callback<const shop::SilverPricesResponse*> callback);
    void BuySilverRequest(int priceId, net::Callback<const shop::SilverPurchaseResponse*> callback);
    // Calls back with null if the request failed or went unanswered.
    void TrainCardRequest(std::int64_t trainingCardId, int trainsNumber,
                          net::Callback<const shop::TrainCardResponse*> callback) override;

    // Asks for the amplifications on sale and the player's own, and then calls onComplete, answered or not.
    void UpdateAmplificationsInfo(std::function<void()> onComplete = {});
    // Calls back with null if the request failed or went unanswered.
    void GameAmplificationRequest(net::Callback<const shop::GameAmplificationResponse*> callback);
    // Calls nobody back if it fails. Notes for the tutorials whether there are offers.
    void UserTrainingCardsRequest(net::Callback<shop::UserTrainingCardsResponse> callback);
    // Calls nobody back if it fails, after 15 s at the latest, so that a later request is not refused as busy.
    void SafeRequest(net::Callback<shop::SafeResponse> callback);

    // Ask for the list at once, in place of the timed request. Nothing before the data is loaded.
    void RefreshTrainingCards();
    void RefreshSafes();

    // The milliseconds until the offers of this answer go stale: the refresh time-out or the video's wait.
    static std::int64_t TrainingCardsTimeout(const shop::UserTrainingCardsResponse& response);
    // The milliseconds until the video safe may be opened again.
    static std::int64_t SafesTimeout(const shop::SafeResponse& response);

protected:
    bool HandleServerMessage(const shop::GameShopServiceMessage& message) override;

private:
    void RefillTrainingCards(const protocol::List<shop::UserTrainingCardInfo>& cards);
    void RefillSafes(const protocol::List<shop::SafeInfo>& safes);
    void OnUserInfoChanged(const account::UserInfo& info);
    void OnAdventureZoneChanged(const protocol::adventure::UserProgress& progress);

    std::shared_ptr<account::UserProfile> _userProfile;
    app::IAdsRewardsService& _adsRewardsService;
    protocol::List<shop::SafeInfo> _safes;
    protocol::List<shop::AmplificationInfo> _amplifications;
    protocol::List<shop::UserTrainingCardInfo> _trainingCards;
    std::optional<net::AppServiceReactiveProperty<shop::UserTrainingCardsResponse>> _trainingCardsRxProperty;
    std::optional<net::AppServiceReactiveProperty<shop::SafeResponse>> _safesRxProperty;
};

}  // namespace mg::store
