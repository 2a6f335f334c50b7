/*
 * Lists the collectibles of one type and carries a purchase from the click to the safe window. The
 * base class does the work, while each derived window supplies its item type and its confirm
 * dialog. A click goes through HandleItemClick to the dialog, whose OK leads to TryToBuy and
 * account::Pay. OnAwake looks up the micro service that the rest depends on; without it the list
 * stays empty and nothing can be bought.
 */
#include "store/windows/collectible/buy_collectible_items_store_window.hpp"

#include "account/profile/spend.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "net/hub/app_service.hpp"
#include "protocol/account/money.hpp"
#include "store/service/collectible_items_micro_service.hpp"
#include "store/service/store_service.hpp"
#include "store/windows/collectible/collectible_dialogs.hpp"
#include "store/windows/collectible/collectible_items.hpp"
#include "ui/kit/lists/scroll_list.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

MG_COMPONENT(BuyCollectibleItemsStoreWindowBase, ui::Window, _scrollList, _emptyState);
MG_COMPONENT(BuyCollectibleUnitSkinStoreWindow, BuyCollectibleItemsStoreWindowBase, _buyCollectibleUnitSkinDialog);
MG_COMPONENT(BuyCollectibleHeroSkinStoreWindow, BuyCollectibleItemsStoreWindowBase, _buyCollectibleHeroSkinDialog);
MG_COMPONENT(BuyCollectibleGoldCardsStoreWindow, BuyCollectibleItemsStoreWindowBase, _buyCollectibleGoldCardDialog);
MG_COMPONENT(BuyCollectibleAvatarsStoreWindow, BuyCollectibleItemsStoreWindowBase, _buyCollectibleAvatarDialog);

using shop::CollectibleStoreItemInfo;
using CloseResult = ui::SimpleDialog::CloseResult;

// The handle is dereferenced unchecked, here and in the three overrides below, so the window's
// dialog must be assigned before an item is clicked or back is pressed.
CollectibleItemDialog& BuyCollectibleUnitSkinStoreWindow::ConfirmDialog() const {
    return *_buyCollectibleUnitSkinDialog;
}
CollectibleItemDialog& BuyCollectibleHeroSkinStoreWindow::ConfirmDialog() const {
    return *_buyCollectibleHeroSkinDialog;
}
CollectibleItemDialog& BuyCollectibleGoldCardsStoreWindow::ConfirmDialog() const {
    return *_buyCollectibleGoldCardDialog;
}
CollectibleItemDialog& BuyCollectibleAvatarsStoreWindow::ConfirmDialog() const {
    return *_buyCollectibleAvatarDialog;
}

void BuyCollectibleItemsStoreWindowBase::OnAwake() {
    Window::OnAwake();
    auto* hub = net::AppService::FindCurrent();
    auto* store = hub ? hub->Find<StoreService>() : nullptr;
    // Each step of the lookup passes null on, so a missing hub, store or micro service all end in
    // the same null, which the other methods test.
    _collectibleItemsMicroService = store ? store->GetMicroService<CollectibleItemsMicroService>() : nullptr;
    if (!_collectibleItemsMicroService) LogWarning("{} has no collectibles to show", Object().Path());
}

Routine BuyCollectibleItemsStoreWindowBase::InitCoroutine(std::any parameters) {
    // The first fill does not wait for an event; the subscriptions below only refresh it. Both run
    // the same full rebuild, and the purchased item that comes with the second is ignored.
    RebuildList();
    if (_collectibleItemsMicroService) {
        _collectibleItemsMicroService->ItemsListChanged.Subscribe(this, [this] { RebuildList(); });
        _collectibleItemsMicroService->ItemPurchased.Subscribe(this,
                                                               [this](const CollectibleStoreItemInfo&) { RebuildList(); });
    }
    co_await Window::InitCoroutine(std::move(parameters));
}

void BuyCollectibleItemsStoreWindowBase::RebuildList() {
    std::vector<CollectibleItemData> data;
    if (_collectibleItemsMicroService) {
        for (const auto& item : _collectibleItemsMicroService->GetItemsByType(ItemsType())) {
            data.push_back({item, Bound(this, &BuyCollectibleItemsStoreWindowBase::HandleItemClick)});
        }
    }
    // Must come before the data is moved into the list, as a moved-from vector no longer tells
    // whether there were items.
    if (_emptyState) _emptyState->SetActive(data.empty());
    // The same number of items keeps the list where it stands; another starts it over.
    ui::ScrollListExtensions::UpdateData(*_scrollList, std::move(data), false);
}

void BuyCollectibleItemsStoreWindowBase::HandleItemClick(const CollectibleStoreItemInfo& clickedItem) {
    if (clickedItem.isInCollection) return;
    // The item is captured by value because the reference comes from a list cell, which takes on
    // another item when the list is rebuilt while the dialog is still open.
    ConfirmDialog().Show(clickedItem, Bound(this, [this, clickedItem](CloseResult result) {
                             BuyCollectibleItemConfirmDialogResultHandler(result, clickedItem);
                         }));
}

void BuyCollectibleItemsStoreWindowBase::BuyCollectibleItemConfirmDialogResultHandler(
    CloseResult result, const CollectibleStoreItemInfo& itemInfo) {
    // Any other result leaves the window and its list as they were.
    if (result == CloseResult::OK) TryToBuy(itemInfo);
}

void BuyCollectibleItemsStoreWindowBase::TryToBuy(const CollectibleStoreItemInfo& itemInfo) {
    if (!_collectibleItemsMicroService) return;
    // Short of gems, the store opens at its gems in place of this window. A refusal shows nothing: the item stays on
    // offer.
    account::Pay(
        *this,
        account::Purchase<shop::CollectibleStoreItemBuyResponse>{
            .price = {protocol::money::MoneyType::GEM, itemInfo.price},
            .send =
                [this, id = itemInfo.itemId](auto reply) {
                    // The id is copied into the lambda, since itemInfo is only a reference and the
                    // request may be sent after this method has returned.
                    _collectibleItemsMicroService->CollectibleStoreItemBuyRequest(id, std::move(reply));
                },
            .paid =
                [this](const shop::CollectibleStoreItemBuyResponse& response) {
                    // The purchase has gone through by now, so trouble in building the rewards is
                    // logged and not passed on. With no purchasedItem, or after an out_of_range,
                    // the safe window still opens, with an empty reward list.
                    game::RewardList rewards;
                    if (!response.purchasedItem) {
                        LogWarning("A collectible was bought, but the answer does not say which");
                    } else {
                        try {
                            rewards = game::RewardsCreators::CreateRewardsList(*response.purchasedItem);
                        } catch (const std::out_of_range& error) {
                            LogWarning("The bought collectible cannot be shown: {}", error.what());
                        }
                    }
                    _windowsManager->OpenWindow(
                        ui::WindowType::Safe,
                        game::SafeWindowParameters{.Rewards = std::move(rewards),
                                                   .Type = game::SafeWindowParameters::RewardType::Simple});
                },
            .settled = [](auto* response) { LogInfo("BuyCollectibleItemOnServer: {}", core::ProtoToString(response)); },
            .beforeStore = [this] { Close(); },
            .toastRefusal = false});
}

void BuyCollectibleItemsStoreWindowBase::OnBackButtonPressed() {
    // The return keeps one press from closing both the dialog and the window.
    if (ConfirmDialog().Object().Active()) return ConfirmDialog().ClosePressed();
    Close();
}

}  // namespace mg::store
