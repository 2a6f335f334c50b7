/*
 * Checks how the collectible items service keeps the offered items by type and marks the bought
 * ones. AnswerOffer plays the server's offer, Buy sends a purchase and plays its answer or a
 * time-out, and Collected reads the marks back from the held lists. The tests compare addresses as
 * well as contents, because the service hands out references to its own lists.
 */
#include "store/service/collectible_items_micro_service.hpp"

#include "store/service/store_test.hpp"

namespace mg::store {
namespace {

using testing::ElementsAre;
using ItemType = CollectibleItemsMicroService::ItemType;
using Code = shop::OperationResult::ResultCode;

shop::CollectibleStoreItemInfo Item(int id, ItemType type, std::string name = "Knight") {
    return {.itemId = id, .type = type, .name = std::move(name), .value = 1, .price = 40};
}

class Collectibles : public StoreTest {
protected:
    static CollectibleItemsMicroService& Items() {
        return *Service().GetMicroService<CollectibleItemsMicroService>();
    }
    // Two unit skins share the id 3, for the test of duplicates. Spell skins, avatar frames and
    // card backs are not offered at all.
    void AnswerOffer(Code code = Code::OK) {
        Answer(shop::CollectibleStoreItemsResponse{
            .result = Result(code),
            .heroSkins = {Item(1, ItemType::HERO_SKIN, "Gatewarden")},
            .unitSkins = {Item(2, ItemType::UNIT_SKIN), Item(3, ItemType::UNIT_SKIN), Item(3, ItemType::UNIT_SKIN)},
            .avatars = {Item(4, ItemType::AVATAR)}});
    }
    // Buys and tells what the callback heard.
    std::string Buy(int id, std::optional<shop::CollectibleStoreItemBuyResponse> answer) {
        // This stays if the callback is not called at all, which keeps that case apart from "no
        // answer", a call with a null response.
        std::string heard = "nothing";
        Items().CollectibleStoreItemBuyRequest(id, [&](const shop::CollectibleStoreItemBuyResponse* response) {
            heard = response ? (protocol::IsOk(*response) ? "ok" : "refused") : "no answer";
        });
        if (answer) {
            Answer(*answer);
        } else {
            AwaitTimeOut();
        }
        return heard;
    }
    static std::vector<bool> Collected(ItemType type) {
        std::vector<bool> marks;
        for (const auto& item : Items().GetItemsByType(type)) marks.push_back(item.isInCollection);
        return marks;
    }
};

TEST(CollectibleItemTypes, AreTheSixInTheirOrder) {
    EXPECT_THAT(CollectibleItemsMicroService::GetAllItemsTypes(),
                ElementsAre(ItemType::HERO_SKIN, ItemType::UNIT_SKIN, ItemType::SPELL_SKIN, ItemType::AVATAR,
                            ItemType::AVATAR_FRAME, ItemType::CARD_BACK));
}

TEST_F(Collectibles, AreOneEmptyListUntilAnOfferIsAcceptedAndAnUnknownTypeThrows) {
    for (const ItemType type : CollectibleItemsMicroService::GetAllItemsTypes()) {
        // Before an offer the six types share one static list, so the addresses are equal and not
        // just the contents.
        EXPECT_EQ(&Items().GetItemsByType(type), &CollectibleItemsMicroService::EmptyList);
    }
    // A number outside the six types throws, where a type with nothing on offer gives an empty
    // list.
    EXPECT_THROW(Items().GetItemsByType(ItemType(0)), std::out_of_range);
    EXPECT_THROW(Items().GetItemsByType(ItemType(7)), std::out_of_range);

    int changes = 0;
    Items().ItemsListChanged.Subscribe(&Service(), [&] { ++changes; });
    // The refused offer carries items too, yet none is stored and no change is raised.
    AnswerOffer(Code::USER_NOT_AUTHENTICATED);
    EXPECT_TRUE(Items().UnitSkins().empty());
    EXPECT_EQ(changes, 0);

    // The refusal has used up the earlier request, so another goes out before the second offer.
    Items().CollectibleStoreItemsRequest();
    AnswerOffer();
    EXPECT_EQ(Items().UnitSkins().size(), 3u);
    EXPECT_EQ(Items().HeroSkins().front().name, "Gatewarden");
    // The accessor by name and the lookup by type lead to the same list.
    EXPECT_EQ(&Items().CardBacks(), &Items().GetItemsByType(ItemType::CARD_BACK));
    EXPECT_EQ(changes, 1);
}

TEST_F(Collectibles, ABoughtItemIsMarkedInTheHeldListOnlyOnSuccess) {
    AnswerOffer();
    std::vector<int> purchased;
    Items().ItemPurchased.Subscribe(&Service(), [&](const shop::CollectibleStoreItemInfo& item) {
        purchased.push_back(item.itemId);
        EXPECT_EQ(&item, &Items().UnitSkins()[1]);  // the held one, not the answer's copy
    });
    const auto bought = [](int id, ItemType type, Code code = Code::OK) {
        return shop::CollectibleStoreItemBuyResponse{.result = Result(code), .purchasedItem = Item(id, type)};
    };

    // The refusal names the item as well, so it is the result that keeps the mark away.
    EXPECT_EQ(Buy(3, bought(3, ItemType::UNIT_SKIN, Code::NOT_ENOUGH_GEMS)), "refused");
    EXPECT_THAT(Collected(ItemType::UNIT_SKIN), ElementsAre(false, false, false));

    // Of two items with one id, the first is marked.
    EXPECT_EQ(Buy(3, bought(3, ItemType::UNIT_SKIN)), "ok");
    // The held ids are 2, 3 and 3, so the mark lands on index 1 and the second 3 stays unmarked.
    EXPECT_THAT(Collected(ItemType::UNIT_SKIN), ElementsAre(false, true, false));
    EXPECT_THAT(purchased, ElementsAre(3));

    // One that is not held, or an answer that does not name it, is passed on and changes nothing.
    EXPECT_EQ(Buy(9, bought(9, ItemType::UNIT_SKIN)), "ok");
    // The caller still hears "ok", but without a purchasedItem there is nothing to look up: the id
    // that was asked for is not used instead.
    EXPECT_EQ(Buy(4, shop::CollectibleStoreItemBuyResponse{.result = Result()}), "ok");
    EXPECT_EQ(Buy(4, std::nullopt), "no answer");
    // Avatar 4 is held and was asked for twice, once answered without an item and once not
    // answered, and is still unmarked.
    EXPECT_THAT(Collected(ItemType::AVATAR), ElementsAre(false));
    EXPECT_THAT(purchased, ElementsAre(3));
}

}  // namespace
}  // namespace mg::store
