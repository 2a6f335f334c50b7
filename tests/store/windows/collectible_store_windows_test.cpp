/*
 * Runs the collectible store's windows against the local server, which keeps the purse and answers
 * purchases itself. Items go from the server's list through CollectibleItemsMicroService into the
 * cells of the open window. A tap on a cell leads to a dialog, then to a request, and after a
 * success to the safe window and back to the list. The tests read the cells through Shown, and
 * make the server refuse, fall silent or drop an answer where they need an outcome it would not
 * give by itself.
 */
#include "store/windows/collectible/buy_collectible_items_store_window.hpp"

#include "account/account_test.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "engine/assets/figure.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/rewards/safe_window.hpp"
#include "store/service/collectible_items_micro_service.hpp"
#include "store/service/store_service.hpp"
#include "store/windows/collectible/collectible_items.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using ItemType = shop::CollectibleStoreItemInfo::CollectibleStoreItemType;
using ui::WindowType;

// The local server sells the unit skins 201 (Knight, which a new player owns), 202 (Golem, 80 gems) and 203 (RailGun,
// 100 gems); the hero skins 101 and 102; the gold cards 301 (Cinder, owned), 302 and 303; the avatars 401 to 403.
// A new player has 5 gems.
class CollectibleStore : public account::AccountTest {
protected:
    CollectibleStore() {
        Enter();
        // The windows need the item list in place, so it is asked for here if the login has not
        // already filled it.
        if (Collectibles().UnitSkins().empty()) Collectibles().CollectibleStoreItemsRequest();
        Step(4);
    }

    void Open(WindowType type) {
        ui::WindowsManager::Current().OpenWindow(type);
        Wait(0.5);
        // What the server heard while the window opened is forgotten, so a later look at Heard
        // covers only what the player's taps caused.
        Do("server forget");
    }
    static bool IsOpen(WindowType type) { return ui::WindowsManager::Current().GetOpenedWindow(type) != nullptr; }
    // The search also finds inactive cells, which are taken out. Sorting by sibling index then
    // gives the order in which the cells stand in the list, whatever order the search returned.
    static std::vector<CollectibleItemBase*> Cells() {
        auto cells = World::Current().Root().FindAllInChildren<CollectibleItemBase>();
        std::erase_if(cells, [](CollectibleItemBase* cell) { return !cell->Object().ActiveInHierarchy(); });
        std::ranges::sort(cells, {}, [](CollectibleItemBase* cell) { return cell->Object().SiblingIndex(); });
        return cells;
    }
    static std::vector<std::string> Shown() {
        std::vector<std::string> shown;
        for (const auto* cell : Cells()) {
            const auto& themes = cell->Object().Get<app::ThemeSwitcher>().CurrentThemes();
            // A cell reads as its item id and first theme, such as "202 can_buy". One without a
            // theme gives the id and a space, so a comparison fails with readable text.
            shown.push_back(fmt::format("{} {}", cell->ItemInfo().itemId, themes.empty() ? "" : themes.front()));
        }
        return shown;
    }
    static CollectibleItemsMicroService& Collectibles() {
        return *net::Service<StoreService>().GetMicroService<CollectibleItemsMicroService>();
    }
    // MG_SHOTS=DIR keeps a picture of what the test sees, to be looked at.
    void Shot(std::string_view name) {
        if (const char* folder = std::getenv("MG_SHOTS")) Do(fmt::format("shot {}/{}.png", folder, name));
    }
    // Goes through the confirmation as well: it taps the cell, waits for the dialog's Buy button
    // and taps that. What comes next, a safe, a refusal or the money dialog, is for the caller to
    // check.
    void Buy(int itemId, std::string_view dialog) {
        Do(fmt::format("tap Item{0}\nawait {1}/Buttons/Buy\ntap {1}/Buttons/Buy\nwait 1", itemId, dialog));
    }
};

TEST_F(CollectibleStore, EachWindowListsItsOwnKindInTheServersOrderWithTheOwnedOnesCollected) {
    const struct {
        WindowType window;
        std::vector<std::string> shown;
    } windows[] = {
        {WindowType::CollectionUnitSkins, {"201 collected", "202 can_buy", "203 can_buy"}},
        {WindowType::CollectionHeroSkins, {"101 can_buy", "102 can_buy"}},
        {WindowType::CollectionGoldCards, {"301 collected", "302 can_buy", "303 can_buy"}},
        {WindowType::CollectionAvatars, {"401 can_buy", "402 can_buy", "403 can_buy"}},
    };
    for (const auto& [window, shown] : windows) {
        SCOPED_TRACE(EnumName(window));
        Open(window);
        EXPECT_EQ(Shown(), shown);
        EXPECT_FALSE(IsVisible("Popup/List/Empty"));
        Shot(EnumName(window));
        // Cells searches the whole scene, so each window must be gone before the next one is read,
        // or the cells of both could be listed together.
        ui::WindowsManager::Current().CloseWindow(window);
        Wait(0.5);
    }
    Open(WindowType::CollectionUnitSkins);
    // Item 203 is the skin of RailGun, yet its cell reads (Musketeer): the cell shows the card's
    // displayed name, not its key.
    Do("expect Item202/Skin Deep Quarry\nexpect Item202/Card (Golem)\nexpect Item203/Card (Musketeer)");
}

TEST_F(CollectibleStore, OnlyAnItemNotOwnedAsksAndNothingIsSentUntilThePlayerAgrees) {
    Do("server set gems 500");
    Open(WindowType::CollectionUnitSkins);
    // Item 201 is owned, so the tap must bring up no dialog. The half second gives one time to
    // appear before its absence is checked.
    Do("tap Item201\nwait 0.5\nexpect-gone BuyCollectibleUnitSkinDialog/Buttons");
    Do("tap Item202\nawait BuyCollectibleUnitSkinDialog/Buttons/Cancel");
    Do("expect BuyCollectibleUnitSkinDialog/Message Buy the skin “Deep Quarry”? Your unit can wear it at once.");
    Do("wait 0.5");
    Shot("BuyCollectibleUnitSkinDialog");
    Do("tap BuyCollectibleUnitSkinDialog/Buttons/Cancel\nawait-gone BuyCollectibleUnitSkinDialog/Buttons");
    Do("tap Item203\nawait BuyCollectibleUnitSkinDialog/Close\ntap BuyCollectibleUnitSkinDialog/Close\nwait 0.5");
    // The third way out, after Cancel and Close: the back key must close the dialog alone and
    // leave the collection window beneath it open.
    Do("tap Item203\nawait BuyCollectibleUnitSkinDialog/Buttons\nkey back\nwait 0.5");
    EXPECT_TRUE(IsOpen(WindowType::CollectionUnitSkins));
    EXPECT_THAT(Heard("CollectibleStoreItemBuy"), IsEmpty());
    EXPECT_EQ(Profile().Gem.Value(), 500);
}

TEST_F(CollectibleStore, GemsEqualToThePriceBuyTheSkinWhichIsPlayedOutAndMarkedWhereItStands) {
    // Exactly the price of item 202. The purse must reach 0 both in the profile and on the server.
    Do("server set gems 80");
    Open(WindowType::CollectionUnitSkins);
    Buy(202, "BuyCollectibleUnitSkinDialog");
    Do("await-window Safe\nawait SafeWindow/UnitSkin/Take\nexpect SafeWindow/UnitSkin/Nick Deep Quarry");
    EXPECT_EQ(Profile().Gem.Value(), 0);
    EXPECT_EQ(OnServer().purse.gems, 0);
    Do("wait 0.8\ntap SafeWindow/UnitSkin/Take\nawait-window CollectionUnitSkins");
    // The bought item keeps its second place and only changes its theme; the list is not sorted
    // again.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"201 collected", "202 collected", "203 can_buy"}));
    // Index 1 is item 202, as the skins stand in the server's order 201, 202, 203.
    EXPECT_EQ(Collectibles().UnitSkins()[1].isInCollection, true);
    // The collection knows the skin now.
    ASSERT_NE(game::CardsManager::Current().GetUnitCardSkinInfo("Golem", 1), nullptr);
}

TEST_F(CollectibleStore, OneGemShortOffersOnlyTheStoreAtItsGemsAndSendsNothing) {
    Do("server set gems 79");
    Open(WindowType::CollectionUnitSkins);
    // One gem short of 80. The player can still agree in the dialog; the purse is compared after
    // that, and the money dialog comes in place of a request.
    Buy(202, "BuyCollectibleUnitSkinDialog");
    Do("await-window NotEnoughMoney");
    EXPECT_THAT(Heard("CollectibleStoreItemBuy"), IsEmpty());
    // Choosing to buy there leaves this window for the store.
    Do("tap NotEnoughMoneyDialog/Buttons/Buy\nwait 1");
    EXPECT_FALSE(IsOpen(WindowType::CollectionUnitSkins));
    EXPECT_EQ(Profile().Gem.Value(), 79);
}

TEST_F(CollectibleStore, ARefusalOrNoAnswerOnlyLogsAndLeavesTheWindowAsItWas) {
    ExpectError("Request error (TIMEOUT)");
    Do("server set gems 500");
    Open(WindowType::CollectionAvatars);
    // Two failures in one window: the server refuses item 401 with this code, then falls silent
    // before item 402 is bought.
    Do("server refuse CollectibleStoreItemBuyRequest COLLECTIBLE_PURCHASE_FAILED");
    Buy(401, "BuyCollectibleAvatarDialog");
    EXPECT_TRUE(Logged("BuyCollectibleItemOnServer: "));
    Do("server silence 33");
    Buy(402, "BuyCollectibleAvatarDialog");
    Wait(net::DEFAULT_TIMEOUT + 1);
    EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
    EXPECT_FALSE(IsOpen(WindowType::Safe));
    EXPECT_TRUE(IsOpen(WindowType::CollectionAvatars));
    // Neither item is marked as collected: the mark must wait for a success and not be set when
    // the request leaves.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"401 can_buy", "402 can_buy", "403 can_buy"}));
}

// What the local server never sends: a success that does not say what was bought, and a skin of an unknown card.
TEST_F(CollectibleStore, OddAnswersAreSurvivedTheSafeClosesAtOnceAndAnUnknownCardShowsItsSentName) {
    Do("server set gems 500");
    Open(WindowType::CollectionHeroSkins);
    // The server's own answer is dropped, so that the one made below is the only answer the
    // purchase gets.
    Do("server drop CollectibleStoreItemBuyResponse");
    Buy(101, "BuyCollectibleHeroSkinDialog");
    // The result is OK but no item is named, so the safe window has nothing to show and must not
    // stay open over the collection.
    Receive<StoreService>(protocol::Wrap(shop::CollectibleStoreItemBuyResponse{.result = shop::OperationResult{.resultCode = shop::OperationResult::ResultCode::OK}}));
    Step(2);
    Wait(1);
    EXPECT_FALSE(IsOpen(WindowType::Safe));
    EXPECT_TRUE(IsOpen(WindowType::CollectionHeroSkins));

    // The real list must not arrive and take the place of the made-up one that follows.
    Do("server drop CollectibleStoreItemsResponse");
    Collectibles().CollectibleStoreItemsRequest();
    Step(2);
    shop::CollectibleStoreItemsResponse offer{.result = shop::OperationResult{.resultCode = shop::OperationResult::ResultCode::OK}};
    offer.heroSkins.push_back({.itemId = 900, .type = ItemType::HERO_SKIN, .name = "Stranger", .value = 2, .price = 9});
    Receive<StoreService>(protocol::Wrap(std::move(offer)));
    Step(2);
    // A new list replaces the old one while the window is open: skins 101 and 102 are gone and
    // only 900 is left.
    EXPECT_EQ(Shown(), (std::vector<std::string>{"900 can_buy"}));
    Shot("UnknownHeroSkin");
    // With no known card behind it, the cell falls back on the name sent with the item and shows
    // neither portrait nor figure.
    Do("expect Item900/Card (Stranger)\nexpect-gone Item900/Portrait\nexpect-gone Item900/Stand/Figure");
}

// Walks through every item the server offers and looks up the art it needs, so an item put on sale
// without its picture fails here with its id, name and value in the trace.
TEST_F(CollectibleStore, EverythingOnSaleHasItsPicture) {
    const auto& pictures = app::ResourceManager::Instance();
    int checked = 0;
    for (const ItemType type : CollectibleItemsMicroService::GetAllItemsTypes()) {
        for (const auto& item : Collectibles().GetItemsByType(type)) {
            SCOPED_TRACE(fmt::format("{} {} {}", item.itemId, item.name, item.value));
            ++checked;
            switch (type) {
            case ItemType::HERO_SKIN:
            case ItemType::UNIT_SKIN:
                // The value is an index that counts from 0, so a skin with value 1 needs a figure
                // with at least two skins.
                EXPECT_GT(Figure::Find(item.name).SkinCount(), item.value);
                // The sprite's name is built from the card and the skin: Golem's skin 1 is looked
                // up as units-Golem_skin1.
                EXPECT_TRUE(pictures.GetSprite(fmt::format("units-{}_skin{}", item.name, item.value)));
                break;
            case ItemType::SPELL_SKIN:
                EXPECT_NE(game::CardsManager::Current().GetSpellCardInfo(item.name), nullptr);
                EXPECT_TRUE(pictures.GetSprite(item.name));
                break;
            case ItemType::AVATAR: EXPECT_TRUE(pictures.GetUserAvatar(item.value)); break;
            case ItemType::AVATAR_FRAME: EXPECT_TRUE(pictures.GetUserAvatarFrame(item.value)); break;
            case ItemType::CARD_BACK: EXPECT_TRUE(pictures.GetCardBackSprite(item.value)); break;
            }
        }
    }
    // With an empty list the loops would check nothing and the test would pass, so at least one
    // item must have been seen.
    EXPECT_GT(checked, 0);
}

}  // namespace
}  // namespace mg::store
