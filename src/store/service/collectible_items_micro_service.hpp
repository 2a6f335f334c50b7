// The store's collectibles: skins, avatars, frames and card backs, as the server offers them, and their purchase for
// gems. The offer is asked for once a login; a purchase only marks the bought item as collected.
#pragma once

#include <array>

#include "net/service/network_micro_service.hpp"
#include "protocol/cards/shop.hpp"

namespace mg::store {

class CollectibleItemsMicroService final : public net::NetworkMicroService<protocol::shop::GameShopServiceMessage> {
public:
    using ItemType = protocol::shop::CollectibleStoreItemType;
    using Items = protocol::List<protocol::shop::CollectibleStoreItemInfo>;

    explicit CollectibleItemsMicroService(const ISendRequestProvider& storeService)
        : NetworkMicroService(storeService) {}

    // What every list is before the first answer.
    static const Items EmptyList;

    const Items& HeroSkins() const;
    const Items& UnitSkins() const;
    const Items& SpellSkins() const;
    const Items& Avatars() const;
    const Items& AvatarFrames() const;
    const Items& CardBacks() const;
    // Throws std::out_of_range for a value that is no type.
    const Items& GetItemsByType(ItemType itemType) const;
    static constexpr std::array<ItemType, 6> GetAllItemsTypes() {
        return {ItemType::HERO_SKIN, ItemType::UNIT_SKIN,    ItemType::SPELL_SKIN,
                ItemType::AVATAR,    ItemType::AVATAR_FRAME, ItemType::CARD_BACK};
    }

    // After an answer with success replaced the offer.
    Event<> ItemsListChanged;
    // With the held item, once it is marked as collected.
    Event<const protocol::shop::CollectibleStoreItemInfo&> ItemPurchased;

    void InitServiceData() override;

    // Calls nobody back if it fails.
    void CollectibleStoreItemsRequest(net::Callback<protocol::shop::CollectibleStoreItemsResponse> callback = {});
    // Calls back with the answer whatever its result, and with null if the request failed or went unanswered.
    void CollectibleStoreItemBuyRequest(int itemId,
                                        net::Callback<const protocol::shop::CollectibleStoreItemBuyResponse*> callback);

private:
    void HandleItemsReceived(const protocol::shop::CollectibleStoreItemsResponse& response);
    void MarkPurchased(const protocol::shop::CollectibleStoreItemInfo& purchased);
    Items* HeldItems(ItemType itemType);

    protocol::Ref<protocol::shop::CollectibleStoreItemsResponse> _storeItemsResponse;
};

}  // namespace mg::store
