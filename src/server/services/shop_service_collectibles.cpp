// The shop's collectible items for gems: skins and gold spells join the cards, avatars, frames and card backs the
// profile's collections.
#include <algorithm>

#include "protocol/cards/shop.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/services/shop_service.hpp"

namespace mg::server {
namespace {

using namespace protocol::shop;
namespace texts = shop_texts;
using enum CollectibleStoreItemType;

// The skin number under which a spell's gold version is kept in its card's skins.
constexpr int kGoldSkin = 1;

// Null means that the item is a skin, which is kept with its card and not in a wardrobe. IsOwned
// and Buy both branch on this.
Wardrobe* WardrobeOf(Player& player, CollectibleStoreItemType type) {
    switch (type) {
        case AVATAR: return &player.avatars;
        case AVATAR_FRAME: return &player.frames;
        case CARD_BACK: return &player.cardBacks;
        default: return nullptr;
    }
}

// Call it only for the three wardrobe types: a type other than AVATAR and AVATAR_FRAME is looked
// up among the card backs.
const Ornament& OrnamentOf(const AccountTerms& account, const CollectibleTerms& item) {
    const std::vector<Ornament>& all = item.type == AVATAR         ? account.avatars
                                       : item.type == AVATAR_FRAME ? account.frames
                                                                   : account.cardBacks;
    return *std::ranges::find(all, item.number, &Ornament::id);  // the store's data was checked against them
}

// IsOwned and Buy must both take the number from here, or a bought spell skin would still look
// unowned.
int SkinOf(const CollectibleTerms& item) {
    return item.type == SPELL_SKIN ? kGoldSkin : item.number;
}

bool IsOwned(Call& call, const CollectibleTerms& item) {
    Player& player = call.Me();
    if (Wardrobe* wardrobe = WardrobeOf(player, item.type))
        return Owns(player, call.content.account, *wardrobe, OrnamentOf(call.content.account, item));
    // A skin of a card that the player lacks counts as not owned, so Buy gets past its ownership
    // check and refuses with the reason that the card comes first.
    const auto card = player.cards.find(item.card);
    return card != player.cards.end() && card->second.skins.contains(SkinOf(item));
}

CollectibleStoreItemInfo InfoOf(Call& call, const CollectibleTerms& item) {
    return {.itemId = item.id,
            .type = item.type,
            .name = item.card,
            .value = item.type == SPELL_SKIN ? kGoldSkin : item.number,
            .price = item.gems,
            .isInCollection = IsOwned(call, item)};
}

CollectibleStoreItemsResponse Items(Call& call, const CollectibleStoreItemsRequest&) {
    CollectibleStoreItemsResponse answer;
    // Sorts the items into the answer's lists by type. The pointers lead into the local answer, so
    // the map must not outlive it. A new item type needs an entry here, because at() throws on a
    // type that is missing.
    const std::map<CollectibleStoreItemType, protocol::List<CollectibleStoreItemInfo>*> lists{
        {HERO_SKIN, &answer.heroSkins}, {UNIT_SKIN, &answer.unitSkins},       {SPELL_SKIN, &answer.spellSkins},
        {AVATAR, &answer.avatars},      {AVATAR_FRAME, &answer.avatarFrames}, {CARD_BACK, &answer.cardBacks}};
    for (const CollectibleTerms& item : call.content.store.collectibles) lists.at(item.type)->push_back(InfoOf(call, item));
    return answer;
}

// The gems and the card are pushed before the answer.
void Buy(Call& call, const CollectibleStoreItemBuyRequest& request) {
    const CollectibleTerms* item = call.content.store.FindCollectible(request.itemId);
    if (!item) Refuse(ResultCode::COLLECTIBLE_ITEM_NOT_FOUND, texts::kNoSuchItem);
    // Owned items are refused before the gems are spent, so nobody pays twice for the same one.
    if (IsOwned(call, *item)) Refuse(ResultCode::COLLECTIBLE_PURCHASE_FAILED, texts::kOwnedAlready);
    Player& player = call.Me();
    Wardrobe* wardrobe = WardrobeOf(player, item->type);
    const auto card = player.cards.find(item->card);
    // Only skins need a card. Past this line either wardrobe is set or card points at a real
    // entry, which the insertion below relies on.
    if (!wardrobe && card == player.cards.end()) Refuse(ResultCode::COLLECTIBLE_PURCHASE_FAILED, texts::kCardFirst);
    // The last check, since it takes the gems when it succeeds; nothing after it refuses.
    if (!Spend(player.purse.gems, item->gems)) Refuse(ResultCode::NOT_ENOUGH_GEMS, texts::kNotEnoughGems);
    if (wardrobe)
        wardrobe->owned.insert(item->number);
    else
        card->second.skins.insert(SkinOf(*item));
    // InfoOf runs after the insertion, so the item goes out marked as in the collection.
    call.Send(CollectibleStoreItemBuyResponse{.purchasedItem = InfoOf(call, *item)});
}

}  // namespace

void AddShopCollectibles(Routes& routes) {
    routes.Add(Items);
    routes.Add<CollectibleStoreItemBuyResponse>(Buy);
}

}  // namespace mg::server
