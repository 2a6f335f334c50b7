/*
 * Holds the last good offer of collectibles and serves it as one list for each type. FieldOf maps
 * a type to its list in the answer, and both reading and marking go through it. A good answer
 * replaces the whole offer and raises ItemsListChanged, while a purchase alters a single held item
 * and raises ItemPurchased. Until the first good answer the readers get EmptyList, and a purchase
 * finds nothing to mark.
 */
#include "store/service/collectible_items_micro_service.hpp"

#include <stdexcept>

#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::store {

namespace shop = protocol::shop;

// One shared object, so that GetItemsByType has something to refer to while no offer is held.
const CollectibleItemsMicroService::Items CollectibleItemsMicroService::EmptyList;

namespace {

using Field = CollectibleItemsMicroService::Items shop::CollectibleStoreItemsResponse::*;

// Every type's list in the answer; any other value is no type.
Field FieldOf(shop::CollectibleStoreItemType itemType) {
    // There is no default branch, so a compiler that warns of unhandled enumerators can point here
    // when a type is added. A number outside the enum matches no case and reaches the throw.
    switch (itemType) {
        using enum shop::CollectibleStoreItemType;
    case HERO_SKIN: return &shop::CollectibleStoreItemsResponse::heroSkins;
    case UNIT_SKIN: return &shop::CollectibleStoreItemsResponse::unitSkins;
    case SPELL_SKIN: return &shop::CollectibleStoreItemsResponse::spellSkins;
    case AVATAR: return &shop::CollectibleStoreItemsResponse::avatars;
    case AVATAR_FRAME: return &shop::CollectibleStoreItemsResponse::avatarFrames;
    case CARD_BACK: return &shop::CollectibleStoreItemsResponse::cardBacks;
    }
    throw std::out_of_range(fmt::format("itemType: no collectible has the type {}", static_cast<int>(itemType)));
}

}  // namespace

const CollectibleItemsMicroService::Items& CollectibleItemsMicroService::GetItemsByType(ItemType itemType) const {
    // Looked up before the offer is checked, so a value that is no type throws even while nothing
    // is held.
    const Field field = FieldOf(itemType);
    // The reference reaches into the held answer, so callers should read the list again after
    // ItemsListChanged instead of keeping it.
    return _storeItemsResponse ? (*_storeItemsResponse).*field : EmptyList;
}

const CollectibleItemsMicroService::Items& CollectibleItemsMicroService::HeroSkins() const {
    return GetItemsByType(ItemType::HERO_SKIN);
}
const CollectibleItemsMicroService::Items& CollectibleItemsMicroService::UnitSkins() const {
    return GetItemsByType(ItemType::UNIT_SKIN);
}
const CollectibleItemsMicroService::Items& CollectibleItemsMicroService::SpellSkins() const {
    return GetItemsByType(ItemType::SPELL_SKIN);
}
const CollectibleItemsMicroService::Items& CollectibleItemsMicroService::Avatars() const {
    return GetItemsByType(ItemType::AVATAR);
}
const CollectibleItemsMicroService::Items& CollectibleItemsMicroService::AvatarFrames() const {
    return GetItemsByType(ItemType::AVATAR_FRAME);
}
const CollectibleItemsMicroService::Items& CollectibleItemsMicroService::CardBacks() const {
    return GetItemsByType(ItemType::CARD_BACK);
}

void CollectibleItemsMicroService::InitServiceData() {
    // Passes no callback: the outcome is told by ItemsListChanged.
    CollectibleStoreItemsRequest();
}

void CollectibleItemsMicroService::CollectibleStoreItemsRequest(
    net::Callback<shop::CollectibleStoreItemsResponse> callback) {
    Request(shop::CollectibleStoreItemsRequest{}, [this, callback](const shop::CollectibleStoreItemsResponse& response) {
        // The offer is taken in first, so the callback already reads the new lists.
        HandleItemsReceived(response);
        callback(response);
    });
}

// A refusal keeps what is held.
void CollectibleItemsMicroService::HandleItemsReceived(const shop::CollectibleStoreItemsResponse& response) {
    LogInfo("HandleItemsReceived: {}", core::ProtoToString(response));
    if (!protocol::IsOk(response)) return;
    // Replaced as a whole, the marks of MarkPurchased included: from here on isInCollection is
    // what the server's answer says.
    _storeItemsResponse = response;
    ItemsListChanged.Raise();
}

void CollectibleItemsMicroService::CollectibleStoreItemBuyRequest(
    int itemId, net::Callback<const shop::CollectibleStoreItemBuyResponse*> callback) {
    RequestWithDefaultErrorHandling(
        shop::CollectibleStoreItemBuyRequest{.itemId = itemId},
        [this, callback](const shop::CollectibleStoreItemBuyResponse* response) {
            // Only an OK answer that names its item changes the held offer. The callback comes
            // last in each case, so after a purchase it finds the mark already set.
            if (response && protocol::IsOk(*response)) {
                if (response->purchasedItem) {
                    MarkPurchased(*response->purchasedItem);
                } else {
                    LogWarning("The collectible purchase succeeded without naming the item");
                }
            }
            callback(response);
        });
}

CollectibleItemsMicroService::Items* CollectibleItemsMicroService::HeldItems(ItemType itemType) {
    if (!_storeItemsResponse) return nullptr;
    // The type comes from the server's answer here, so an unknown one ends as null, like a missing
    // offer, and the purchase's callback still runs.
    try {
        return &((*_storeItemsResponse).*FieldOf(itemType));
    } catch (const std::out_of_range&) {
        return nullptr;
    }
}

// The held item is marked, and raised, so that every window that shows it sees the mark.
void CollectibleItemsMicroService::MarkPurchased(const shop::CollectibleStoreItemInfo& purchased) {
    Items* items = HeldItems(purchased.type);
    if (!items) return;
    for (auto& item : *items) {
        // Ids are compared within the list of the purchased type only. With ids 3, 7 and 9 held, a
        // purchase of 7 marks and raises the second item; a purchase of 8 raises nothing.
        if (item.itemId != purchased.itemId) continue;
        item.isInCollection = true;
        ItemPurchased.Raise(item);
        return;
    }
}

}  // namespace mg::store
