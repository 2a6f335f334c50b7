/*
 * Fills the store's sections with tiles made from templates and switches a section on or off by
 * whether it has data. The data comes as arguments (safes, training cards), from a service read
 * again when its event fires (collectibles, amplifications), or as the answer to a price request
 * (gold, gems, silver). The offers differ: their entries are already in place and report their own
 * availability. Adding or removing tiles is followed by a new layout of the parent, because the
 * section's length has changed. Sections that take an OnInitFinished call it even when they end up
 * with nothing to show.
 */
#include "store/windows/store/store_contents.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "account/payment/payment_service.hpp"
#include "account/payment/purchasing_prices_micro_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/scene/transform_ext.hpp"
#include "core/tasks/multi_action.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/widgets/layout.hpp"
#include "protocol/codec/container.hpp"
#include "store/action/daily_bonus_micro_service.hpp"
#include "store/service/collectible_items_micro_service.hpp"
#include "store/service/store_service.hpp"
#include "store/windows/offers/offer_store_item.hpp"
#include "store/windows/store/store_items.hpp"
#include "store/windows/store_special_offer.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

// The names listed are members that the code below reads but does not set, such as item templates;
// state filled at run time, like _availableOffers, is left out.
MG_COMPONENT(StoreContent, Component, _contentId, _itemsRoot);
MG_COMPONENT(OffersContent, StoreContent, _beginnerSetOfferStoreItem, _adventureProgressOfferStoreItem);
MG_COMPONENT(CollectibleItemsContent, StoreContent, _items);
MG_COMPONENT(AmplificationContent, StoreContent, _itemTemplate);
MG_COMPONENT(SafeContent, StoreContent, _itemTemplate);
MG_COMPONENT(TrainingCardContent, StoreContent, _itemTemplate);
MG_COMPONENT(PurchasableContent, StoreContent, _contentType, _itemTemplate);
MG_COMPONENT(SilverContent, StoreContent, _itemTemplate);
MG_COMPONENT(DailyBonusContent, StoreContent, _dailyBonusItem);

namespace {

}  // namespace

// Rebuilds from the parent, because a change in this section's length also moves its neighbours; a
// section without a parent rebuilds only itself.
void StoreContent::RefreshLayout() {
    SceneObject* scrollContent = Object().Parent();
    RebuildLayout(scrollContent ? *scrollContent : Object());
}

SceneObject& StoreContent::ItemsRoot() const {
    return _itemsRoot ? *_itemsRoot : Object();
}

// Offers

void OffersContent::Init(OnInitFinished onInitFinished) {
    // Hidden until an entry reports an offer. Once a tutorial has started it stays so: the entries
    // are not initialized, and the caller is told at once that this section is done.
    SetActive(false);
    if (ui::Tutorials::HasStartedTutorial()) {
        if (onInitFinished) onInitFinished();
        return;
    }
    // Each entry says at once, inside its Init, whether its offer is there; that first word counts.
    core::MultiAction completion;
    // A missing entry returns before it takes a callback from completion, so it is logged but not
    // waited for.
    const auto listen = [&](OfferStoreItem* offer, std::string_view name) {
        if (!offer) {
            LogWarning("The offers section has no entry for the {}", name);
            return;
        }
        // Held through a shared pointer so that copies of the handler share one callback, and
        // emptying it in one empties it for all.
        auto counted = std::make_shared<std::function<void()>>(completion.CreateEmptyCallback());
        offer->OnOfferAvailableChanged().Subscribe(this, [this, offer, name, counted](bool isOfferAvailable) {
            HandleOfferAvailableChanged(*offer, name, isOfferAvailable);
            // The callback is emptied before it runs, so only the first report counts towards
            // completion. If an offer says true and later false, the second report still updates
            // the section but finds nothing left to call.
            if (*counted) std::exchange(*counted, {})();
        });
        // Must follow the subscription: the first report comes from inside Init and would
        // otherwise be missed.
        offer->Init();
    };
    listen(_beginnerSetOfferStoreItem.Get(), "beginner set");
    listen(_adventureProgressOfferStoreItem.Get(), "adventure progress offer");
    // Comes after both listen calls, so both entries have taken their callbacks before the wait
    // begins.
    completion.WaitForCompletion([onInitFinished = std::move(onInitFinished)] {
        if (onInitFinished) onInitFinished();
    });
}

void OffersContent::HandleOfferAvailableChanged(IStoreSpecialOffer& offer, std::string_view name,
                                                bool isOfferAvailable) {
    // The list holds an offer at most once, whatever it repeats: reports of true, true, false from
    // one offer give sizes 1, 1, 0, and the section hides at the last. The pointers are not owned.
    const auto found = std::ranges::find(_availableOffers, &offer);
    if (isOfferAvailable && found == _availableOffers.end()) _availableOffers.push_back(&offer);
    if (!isOfferAvailable && found != _availableOffers.end()) _availableOffers.erase(found);
    SetActive(!_availableOffers.empty());
    // The layout waits for the late update, so two offers changing in one frame cost one rebuild.
    _needRebuildLayout = true;
    LogInfo("HandleOfferAvailableChanged {}: {} (OffersContent.Active={} availableOffersCount={})", name,
             isOfferAvailable, Active(), _availableOffers.size());
}

void OffersContent::OnLateUpdate() {
    // The flag is cleared before the rebuild, so a change reported during it is kept for the next
    // late update.
    if (std::exchange(_needRebuildLayout, false)) RefreshLayout();
}

// Collectibles

void CollectibleItemsContent::Init(ui::WindowsManager& windowsManager,
                                   CollectibleItemsMicroService& collectibleItemsMicroService) {
    // Both handles must be set before Build, which does nothing without them. Later list changes
    // rebuild the whole section through the same method.
    _windowsManager = &windowsManager;
    _collectibleItemsMicroService = &collectibleItemsMicroService;
    collectibleItemsMicroService.ItemsListChanged.Subscribe(this, [this] { Build(); });
    Build();
}

void CollectibleItemsContent::Build() {
    if (!_windowsManager || !_collectibleItemsMicroService) return;
    core::Clear(ItemsRoot());
    std::size_t count = 0;
    for (const Template& each : _items) {
        auto& item = each.Instantiate<CollectibleStoreItem>(&ItemsRoot());
        // Counts goods whether or not the player owns them, and an entry is made even for a type
        // with none. With 3 goods of one type and 0 of another, both entries appear and the
        // section shows; with 0 and 0 it hides.
        count += _collectibleItemsMicroService->GetItemsByType(item.ItemType()).size();
        item.Init(*_windowsManager, *_collectibleItemsMicroService);
    }
    SetActive(count > 0);
    RefreshLayout();
}

// Amplifications

void AmplificationContent::Init(StoreService& storeService) {
    // Kept because Build runs again on each update event, long after this call has returned.
    _storeService = &storeService;
    storeService.AmplificationsUpdated.Subscribe(this, [this] {
        LogInfo("[AmplificationContent] OnAmplificationsUpdated -> Updating content");
        Build();
    });
    Build();
}

void AmplificationContent::Build() {
    if (!_storeService) return;
    // The old tiles go first, so that a rebuild replaces them instead of adding a second set.
    core::Clear<AmplificationItem>(ItemsRoot());
    const auto& amplifications = _storeService->Amplifications();
    for (const auto& info : amplifications) {
        auto& item = _itemTemplate.Instantiate<AmplificationItem>(&ItemsRoot());
        item.Object().name = EnumName(info.type);
        item.Init(info);
    }
    SetActive(!amplifications.empty());
    RefreshLayout();
}

// Safes

void SafeContent::Init(const std::vector<shop::SafeInfo>& safes) {
    // A second Init replaces the earlier tiles. A handle may already be empty if its tile was
    // destroyed elsewhere, hence the check.
    for (const auto& item : _safeItemsList) {
        if (item) item->Object().DestroyNow();
    }
    _safeItemsList.clear();
    for (const auto& safe : safes) {
        auto& item = _itemTemplate.Instantiate<SafeItem>(&ItemsRoot());
        item.Object().name = EnumName(safe.type);
        item.Init(safe);
        _safeItemsList.emplace_back(&item);
    }
    SetActive(!safes.empty());
    RefreshLayout();
}

// Training

void TrainingCardContent::Init(const protocol::List<shop::UserTrainingCardInfo>& info, bool reverseOrder) {
    // Cards trained for a video first, those for silver after them; the other way round during the training tutorial.
    std::vector<shop::UserTrainingCardInfo> cards(info.begin(), info.end());
    // Compares the negated flag, where false sorts before true: a video card gives 0 and a silver
    // card 1, so 0 < 1 puts the video card first, and reverseOrder flips the test. The sort is not
    // stable, so cards within one group have no promised order.
    std::ranges::sort(cards, [reverseOrder](const auto& a, const auto& b) {
        return reverseOrder ? !a.isTrainingByAdv > !b.isTrainingByAdv : !a.isTrainingByAdv < !b.isTrainingByAdv;
    });
    for (const auto& card : cards) {
        auto& item = _itemTemplate.Instantiate<TrainItem>(&ItemsRoot());
        item.Object().name = card.unitCardName;
        item.Init(card);
        _items.emplace_back(&item);
    }
    UpdateVisibility();
}

// Reuses the existing tiles and never creates new ones. With tiles for cards 1 and 2 and a new
// list of 1 and 3, the first tile is refreshed and the second takes card 3; if the list holds only
// card 1, the second tile is destroyed.
void TrainingCardContent::UpdateItems(const protocol::List<shop::UserTrainingCardInfo>& cardsInfo) {
    for (const auto& item : _items) {
        if (!item) continue;
        const auto same = std::ranges::find(cardsInfo, item->TrainId(), &shop::UserTrainingCardInfo::trainingCardId);
        const shop::UserTrainingCardInfo* card = same != cardsInfo.end() ? &*same : nullptr;
        // A card whose offer is gone gives way to the first card that no other item shows, so none shows twice.
        if (!card) {
            // Tiles changed earlier in this pass already report their new ids, so two tiles that
            // lost their cards cannot pick the same one: with 5 and 6 on offer, the first takes 5
            // and the second 6.
            const auto unshown = std::ranges::find_if(cardsInfo, [&](const auto& candidate) {
                return std::ranges::none_of(_items, [&](const Handle<TrainItem>& other) {
                    return other && other.Get() != item.Get() && other->TrainId() == candidate.trainingCardId;
                });
            });
            if (unshown != cardsInfo.end()) card = &*unshown;
        }
        if (card) {
            item->Init(*card);
        } else {
            // Logged before the destruction, because the name is read from the tile itself.
            LogInfo("{} item is no longer valid (max hero level reached) - destroying it",
                    item->Info().unitCardName);
            item->Object().DestroyNow();
        }
    }
    // Destroyed tiles leave empty handles in _items, which are skipped here and in Items.
    UpdateVisibility();
}

std::vector<TrainItem*> TrainingCardContent::Items() const {
    std::vector<TrainItem*> items;
    for (const auto& item : _items) {
        if (item) items.push_back(item.Get());
    }
    return items;
}

void TrainingCardContent::UpdateVisibility() {
    SetActive(std::ranges::any_of(_items, [](const Handle<TrainItem>& item) { return bool(item); }));
    RefreshLayout();
}

// Gold and gems

std::string PurchasableContent::ContentName() const {
    return core::ToStringLower(_contentType);
}

void PurchasableContent::Init(account::PaymentService& paymentService, OnInitFinished onInitFinished) {
    _paymentService = &paymentService;
    auto* prices = paymentService.GetMicroService<account::PurchasingPricesMicroService>();
    // Used both for the service's answer and for the case without a price service, so either way
    // ends with a layout and the callback. The callback is captured by value, as the answer may
    // come after Init has returned.
    auto fill = Bound(this, [this, onInitFinished](const account::PurchasingPricesMicroService::PriceList& list) {
        SetActive(!list.empty());
        // The payment service is checked on every turn, since each tile needs it; if it is gone,
        // no further tiles are made. Names count from 1 and indexes from 0, so the first tile is
        // Pack1 with index 0.
        for (std::size_t i = 0; i < list.size() && _paymentService; ++i) {
            auto& item = _itemTemplate.Instantiate<PurchasableItem>(&ItemsRoot());
            item.Object().name = fmt::format("Pack{}", i + 1);
            item.Init(*_paymentService, list[i], int(i));
        }
        RefreshLayout();
        if (onInitFinished) onInitFinished();
    });
    // Without payments there is nothing to sell, and nothing to wait for.
    if (!prices) return fill(account::PurchasingPricesMicroService::PriceList{});
    prices->RequestPriceList(ContentName(), fill);
}

// Silver

void SilverContent::Init(StoreService& storeService, OnInitFinished onInitFinished) {
    // A refusal or no answer at all leaves the section as it was, and still counts as its data.
    storeService.SilverPriceListRequest(Bound(this, [this, onInitFinished](const shop::SilverPricesResponse* response) {
        if (response && protocol::IsOk(*response)) {
            // A good answer with no prices hides the section, unlike a failed one, which does not
            // touch it.
            SetActive(!response->prices.empty());
            for (std::size_t i = 0; i < response->prices.size(); ++i) {
                auto& item = _itemTemplate.Instantiate<SilverItem>(&ItemsRoot());
                item.Object().name = fmt::format("Pack{}", i + 1);
                item.Init(response->prices[i], int(i));
            }
            RefreshLayout();
        }
        if (onInitFinished) onInitFinished();
    }));
}

// Daily bonus

void DailyBonusContent::Init(ActionDailyBonusNetworkMicroService& dailyBonusNetworkMicroService) {
    // A failure while reading the bonus or filling its tile hides this section instead of reaching
    // the caller.
    try {
        const auto* info = dailyBonusNetworkMicroService.DailyBonusInfo();
        if (!info || info->awards.empty()) {
            LogWarning("Can't initialize DailyBonusContent: {}", core::ProtoToString(info));
            SetActive(false);
            return;
        }
        // The tile is filled before the section is shown, so an exception here skips the showing
        // and goes to the handler below.
        if (_dailyBonusItem) _dailyBonusItem->Init(dailyBonusNetworkMicroService);
        SetActive(true);
    } catch (const std::exception& failure) {
        LogError("Error initializing DailyBonusContent: {}", failure.what());
        SetActive(false);
    }
}

}  // namespace mg::store
