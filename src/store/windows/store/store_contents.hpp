// The sections of the store: each fills itself from one source and shows itself only while it has something to sell.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"
#include "protocol/cards/shop.hpp"
#include "ui/windows/seams.hpp"

namespace mg::account {
class PaymentService;
}

namespace mg::ui {
class WindowsManager;
}

namespace mg::store {

namespace shop = protocol::shop;

class ActionDailyBonusNetworkMicroService;
class AdventureProgressOfferStoreItem;
class AmplificationItem;
class BeginnerSetOfferStoreItem;
class CollectibleItemsMicroService;
class CollectibleStoreItem;
class DailyBonusItem;
class IStoreSpecialOffer;
class OfferStoreItem;
class SafeItem;
class StoreService;
class TrainItem;

class StoreContent : public Component {
public:
    using OnInitFinished = std::function<void()>;

    const std::string& ContentId() const { return _contentId; }
    bool Active() const { return Object().Active(); }
    void SetActive(bool active) { Object().SetActive(active); }

protected:
    // Lays the section out again, so that the scroll sees its new length at once.
    void RefreshLayout();
    // Where the items go: the object named Items, else the section itself.
    SceneObject& ItemsRoot() const;

    std::string _contentId;
    Handle<SceneObject> _itemsRoot;
};

// The two offers' entries, shown while either offer can be taken and no tutorial runs.
class OffersContent : public StoreContent {
public:
    void Init(OnInitFinished onInitFinished);

    std::size_t AvailableOffersCount() const { return _availableOffers.size(); }

private:
    void OnLateUpdate() override;
    void HandleOfferAvailableChanged(IStoreSpecialOffer& offer, std::string_view name, bool isOfferAvailable);

    Handle<BeginnerSetOfferStoreItem> _beginnerSetOfferStoreItem;
    Handle<AdventureProgressOfferStoreItem> _adventureProgressOfferStoreItem;
    std::vector<IStoreSpecialOffer*> _availableOffers;
    bool _needRebuildLayout = false;
};

// One entry for each kind of collectible goods that the template lists.
class CollectibleItemsContent : public StoreContent {
public:
    void Init(ui::WindowsManager& windowsManager, CollectibleItemsMicroService& collectibleItemsMicroService);

private:
    void Build();

    std::vector<Template> _items;  // each an entry with its item type

    Handle<ui::WindowsManager> _windowsManager;
    Handle<CollectibleItemsMicroService> _collectibleItemsMicroService;
};

class AmplificationContent : public StoreContent {
public:
    void Init(StoreService& storeService);

private:
    void Build();

    Template _itemTemplate;
    Handle<StoreService> _storeService;
};

class SafeContent : public StoreContent {
public:
    void Init(const std::vector<shop::SafeInfo>& safes);

private:
    Template _itemTemplate;
    std::vector<Handle<SafeItem>> _safeItemsList;
};

class TrainingCardContent : public StoreContent {
public:
    void Init(const protocol::List<shop::UserTrainingCardInfo>& info, bool reverseOrder);
    void UpdateItems(const protocol::List<shop::UserTrainingCardInfo>& cardsInfo);

    // The items that still exist, in their order.
    std::vector<TrainItem*> Items() const;

private:
    void UpdateVisibility();

    Template _itemTemplate;
    std::vector<Handle<TrainItem>> _items;
};

// Gold or gem packs for real money.
class PurchasableContent : public StoreContent {
public:
    void Init(account::PaymentService& paymentService, OnInitFinished onInitFinished);

    // "gold" or "gem": the price list and the purchases are named so.
    std::string ContentName() const;

private:
    ui::PurchasableContentType _contentType = ui::PurchasableContentType::GOLD;
    Template _itemTemplate;
    Handle<account::PaymentService> _paymentService;
};

// Silver for gold.
class SilverContent : public StoreContent {
public:
    void Init(StoreService& storeService, OnInitFinished onInitFinished);

private:
    Template _itemTemplate;
};

// The daily bonus's next award. No store places it yet.
class DailyBonusContent : public StoreContent {
public:
    void Init(ActionDailyBonusNetworkMicroService& dailyBonusNetworkMicroService);

private:
    Handle<DailyBonusItem> _dailyBonusItem;
};

}  // namespace mg::store
