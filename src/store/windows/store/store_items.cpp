/*
 * Turns one record of goods into one tile and opens the matching window, or starts a purchase,
 * when the tile is pressed. Init keeps what the press needs later, usually a copy of the record,
 * and fills the labels and pictures; tiles may lack some of these parts, so their handles are
 * checked before use. The windows manager is looked up when a tile awakes, and without it a press
 * opens nothing. Amplification, training, collectible and daily bonus tiles also subscribe to
 * events and refresh themselves while they are on screen.
 */
#include "store/windows/store/store_items.hpp"

#include <algorithm>

#include <fmt/format.h>

#include "account/payment/payment_service.hpp"
#include "account/payment/payment_utils.hpp"
#include "account/payment/product_info_micro_service.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "account/profile/user_profile.hpp"
#include "app/localization/l10n.hpp"
#include "app/localization/localized_text.hpp"
#include "app/resources/resource_manager.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "game/cards/training_store.hpp"
#include "net/hub/app_service.hpp"
#include "store/action/daily_bonus_micro_service.hpp"
#include "store/service/collectible_items_micro_service.hpp"
#include "store/windows/bonus/daily_bonus_award_item.hpp"
#include "store/windows/buy/buy_amplification_window.hpp"
#include "store/windows/buy/buy_safe_window.hpp"
#include "store/windows/buy/buy_silver_for_gold_dialog.hpp"
#include "store/windows/store/store_pictures.hpp"
#include "ui/kit/avatars.hpp"
#include "ui/kit/lock_item_manager.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/tutorials.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::store {

// Only the base lists OnItemPressed; the method is virtual, so a press bound to it reaches the
// override of the actual tile.
MG_COMPONENT(StoreItem, Component, OnItemPressed);
MG_COMPONENT(AmplificationItem, StoreItem, _title, _description, _cost, _ordinaryCost, _ordinaryCostContainer, _timer,
             _iconRoot, _themeSwitcher);
MG_COMPONENT(SafeItem, StoreItem, _title, _cost, _safeAnimRoot);
MG_COMPONENT(SilverItem, StoreItem, _cost, _value, _amountIconImage, _amountIcons);
MG_COMPONENT(PurchasableItem, StoreItem, _contentType, _cost, _value, _bonusPlate, _bonusValue, _amountIconImage,
             _amountIcons, _bonusValueLabelTemplate);
MG_COMPONENT(TrainItem, StoreItem, _avatar, _level, _unitName, _cost, _lockItemManager, _themeSwitcher);
MG_COMPONENT(CollectibleStoreItem, StoreItem, _itemType, _counterLabel, _openWindowType);
MG_COMPONENT(DailyBonusItem, StoreItem, _item, _timer);
MG_COMPONENT(StockItem, Component);

namespace {

// Lets a tile do without a label: an empty handle is passed over.
void SetLabel(const Handle<Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

}  // namespace

Sprite PictureByIndex(const std::vector<Sprite>& pictures, int index) {
    // Checked first, because size() - 1 is unsigned and would wrap round for an empty list.
    if (pictures.empty()) return {};
    // Negative indexes are raised to 0 before the conversion to an unsigned type, which would make
    // them huge. With 3 pictures, index 5 gives the last one (2) and index -1 the first (0).
    return pictures[std::clamp<std::size_t>(std::max(index, 0), 0, pictures.size() - 1)];
}

// An override of OnAwake must call this one, or the tile has no windows manager and its press
// opens nothing.
void StoreItem::OnAwake() {
    _windowsManager = app::AllServices::Find<ui::WindowsManager>();
}

ui::WindowsManager* StoreItem::Windows() const {
    return _windowsManager.Get();
}

// Amplification

void AmplificationItem::OnAwake() {
    StoreItem::OnAwake();
    // The active amplification belongs to the player, not to a tile, so each tile hears of every
    // change and compares the type itself in UpdateState.
    account::UserProfile::Instance().Amplification.OnValueChanged.Subscribe(this, [this](auto) { UpdateState(); });
}

void AmplificationItem::Init(const shop::AmplificationInfo& info) {
    // Stored before anything else, since UpdateState at the end and a later press both read it.
    _info = info;
    if (_title) _title->SetText(app::L10n(fmt::format("amplification_type_{}", EnumName(info.type))));
    // A price that says nothing of a discount asks 0, as the server means it; without prices there is no cost.
    std::optional<int> cost, ordinaryCost;
    // The two minima are taken separately and may come from different prices: with (bonus 80, gold
    // 100) and (bonus 90, gold 95), the cost is 80 and the ordinary cost 95. The optionals keep
    // "no prices" apart from a price of 0.
    for (const auto& price : info.prices) {
        const int bonus = price.bonusGoldCost;
        cost = cost ? std::min(*cost, bonus) : bonus;
        ordinaryCost = ordinaryCost ? std::min(*ordinaryCost, price.goldCost) : price.goldCost;
    }
    SetLabel(_cost, cost ? core::ToStringGrouped(*cost) : std::string());
    // Hides the label's parent as well, so that nothing placed beside the number remains when
    // there is no cost.
    if (_cost && _cost->Object().Parent()) _cost->Object().Parent()->SetActive(cost.has_value());
    SetLabel(_ordinaryCost, ordinaryCost ? core::ToStringGrouped(*ordinaryCost) : std::string());
    // Shown only when the two costs differ: 80 against 95 shows it, 95 against 95 does not.
    // Without prices both optionals are empty, which compares as equal, so it is hidden then too.
    if (_ordinaryCostContainer) _ordinaryCostContainer->SetActive(cost != ordinaryCost);
    SetLabel(_description, app::L10n("store_window_fragment_amplifications_item_description", info.adventureExpBonus));
    if (_iconRoot) PlaceAmplificationPicture(info.type, *_iconRoot);
    // Needed here because no change event may follow, and the timer and theme must match the type
    // just stored.
    UpdateState();
}

void AmplificationItem::UpdateState() {
    const auto& amplification = account::UserProfile::Instance().Amplification;
    // The type alone is not enough: the value counts only while an amplification is active.
    const bool active = amplification.HasActive() && amplification.Value() == _info.type;
    if (_timer) {
        _timer->SetActive(active);
        _timer->StartTimer(amplification.DurationInMillis());
    }
    // Applied in both states, so the tile also leaves the active look when the amplification ends
    // or another type takes over.
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(active ? "active" : "");
}

void AmplificationItem::OnItemPressed() {
    if (auto* windows = Windows())
        windows->OpenWindow(ui::WindowType::BuyAmplification, BuyAmplificationWindowParameters{_info});
}

// Safe

void SafeItem::Init(const shop::SafeInfo& info) {
    // The copy is what the purchase window receives on a press, so the tile does not depend on the
    // caller's list staying alive.
    _safeInfo = info;
    if (_title) _title->SetText(app::L10n(fmt::format("safe_type_{}", EnumName(info.type))));
    SetLabel(_cost, core::ToStringGrouped(info.goldCost));
    if (_safeAnimRoot) PlaceSafePicture(info.type, *_safeAnimRoot);
}

void SafeItem::OnItemPressed() {
    if (auto* windows = Windows()) windows->OpenWindow(ui::WindowType::BuySafe, BuySafeWindowParameters{_safeInfo});
}

// Silver

void SilverItem::Init(const shop::SilverPrice& info, int priceIndex) {
    _priceInfo = info;
    // The position in the price list has two uses: it chooses the picture here and goes with the
    // price to the dialog.
    _priceIndex = priceIndex;
    SetLabel(_cost, core::ToStringGrouped(info.goldCost));
    SetLabel(_value, core::ToStringGrouped(info.silverAmount));
    if (_amountIconImage) _amountIconImage->sprite = PictureByIndex(_amountIcons, priceIndex);
}

void SilverItem::OnItemPressed() {
    if (auto* windows = Windows()) {
        windows->OpenWindow(ui::WindowType::BuySilverForGold,
                            BuySilverForGoldDialogParameters{.priceInfo = _priceInfo, .priceIndex = _priceIndex});
    }
}

// Gold and gems

void PurchasableItem::Init(account::PaymentService& paymentService, const protocol::payment::PaymentSystemPrice& info,
                           int priceIndex) {
    _priceInfo = info;
    _paymentService = &paymentService;
    // Looked up once and kept for the press; if it is missing, the tile still shows its price but
    // a press starts nothing.
    _purchasingMicroService = paymentService.GetMicroService<account::PurchasingMicroService>();
    const auto* productInfo = paymentService.GetMicroService<account::ProductInfoMicroService>();
    // Null when there is no product service; the cost label is then made with no product beside
    // the price info.
    const StoreProduct* product = productInfo ? productInfo->GetProduct(info.productId) : nullptr;
    SetLabel(_cost, account::PaymentUtils::CreateCostLabel(info, product));
    // The bonus is what the total holds beyond the base quantity: 1200 in total with a base of
    // 1000 gives a plate of 200, while the main label still shows 1000. At zero or below the plate
    // is hidden and its text left alone.
    const int bonus = info.totalContenQuantity - info.contentQuantity;
    if (_bonusPlate) _bonusPlate->SetActive(bonus > 0);
    if (bonus > 0) SetLabel(_bonusValue, app::L10n(_bonusValueLabelTemplate, bonus));
    SetLabel(_value, core::ToStringGrouped(info.contentQuantity));
    if (_amountIconImage) _amountIconImage->sprite = PictureByIndex(_amountIcons, priceIndex);
}

void PurchasableItem::OnItemPressed() {
    // The purchase is named after the tile's own content type, while the section requests prices
    // by its own, so the two must be set alike in the templates.
    if (_purchasingMicroService)
        _purchasingMicroService->InitiatePurchase(_priceInfo, core::ToStringLower(_contentType));
}

// Training

void TrainItem::OnAwake() {
    StoreItem::OnAwake();
    if (auto* hub = app::AllServices::Find<net::AppService>()) _gameCardService = hub->Find<game::GameCardService>();
    // Without the card service the tile still works, but its level no longer follows changes in
    // the collection.
    if (!_gameCardService) return;
    _gameCardService->CardCollectionUpdated.Subscribe(this, [this](const game::UpdateCardCollectionNotify& notify) {
        // The notification may carry no card. The name is compared when the event arrives, so a
        // tile that UpdateItems has given another card follows the new one.
        if (notify.unitCardInfo && game::CardName(*notify.unitCardInfo) == _info.unitCardName)
            StartRoutine(RefreshLevelLater(*notify.unitCardInfo));
    });
}

// May run several times on one tile, as the section hands it new cards, so the avatar, level, lock
// and theme are set in both directions instead of relying on a fresh tile.
void TrainItem::Init(const shop::UserTrainingCardInfo& info) {
    _info = info;
    const game::UnitCardPtr card = game::CardsManager::Current().GetUnitCardInfo(info.unitCardName);
    SetLabel(_cost, app::L10n("store_window_train_unit_item_cost", core::ToStringGrouped(info.cost)));
    // A unit that the collection lacks still shows its name, but no portrait or level.
    if (_unitName) _unitName->SetLiteral(card && !card->title.empty() ? card->title : info.unitCardName);
    if (_avatar) {
        // The skin comes from the player's own card; without one the portrait is cleared, or a
        // reused tile would keep the previous unit's.
        if (card)
            _avatar->Init(info.unitCardName, card->skinNumber);
        else
            _avatar->Clear();
    }
    if (_level) {
        // Hidden before the card is read, because a missing card has no progress to show.
        _level->SetActive(card != nullptr);
        if (card) _level->SetProgress(card->level, card->points, card->levelUpPoints, card->currLevelPoints);
    }
    if (_lockItemManager) _lockItemManager->SetLocked(info.maxTrainingReached);
    if (_themeSwitcher)
        _themeSwitcher->ApplyTheme(info.isTrainingByAdv ? ThemesList::TrainForAds : ThemesList::TrainForSilver);
}

// Takes the card by value: the routine goes on after the notification has ended, when a reference
// to its card could no longer be relied on.
Routine TrainItem::RefreshLevelLater(protocol::cards::UnitCardInfo card) {
    co_await RealSeconds(0.5);
    // Checked after the wait, since the level display may have gone in the meantime.
    if (_level) _level->SetProgress(card.level, card.points, card.levelUpPoints, card.currLevelPoints);
}

void TrainItem::OnItemPressed() {
    // Sent before the window opens, and also when there is no windows manager to open it.
    ui::Tutorials::OnTutorialEvent(ui::TutorialType::TrainCard, "OnTrainUnitItemPressed");
    if (auto* windows = Windows()) windows->OpenWindow(ui::WindowType::Train, game::TrainUnitWindowParameters{_info});
}

// Collectible entry

void CollectibleStoreItem::Init(ui::WindowsManager& windowsManager,
                                CollectibleItemsMicroService& collectibleItemsMicroService) {
    _wasInit = true;
    // Replaces the manager found at awake with the one the section passes in.
    _windowsManager = &windowsManager;
    _collectibleItemsMicroService = &collectibleItemsMicroService;
    collectibleItemsMicroService.ItemsListChanged.Subscribe(this, [this] { UpdateCounter(); });
    collectibleItemsMicroService.ItemPurchased.Subscribe(this, [this](const shop::CollectibleStoreItemInfo& item) {
        // Purchases of other types cannot change this count, so they are skipped; a change of the
        // whole list always recounts.
        if (item.type == _itemType) UpdateCounter();
    });
    UpdateCounter();
}

void CollectibleStoreItem::UpdateCounter() {
    if (!_collectibleItemsMicroService) return;
    const auto items = _collectibleItemsMicroService->GetItemsByType(_itemType);
    // Counts only what the player still lacks: 5 goods with 2 in the collection give 3. The
    // section's own visibility counts all 5, so an entry can stay with nothing left to buy.
    _counter = static_cast<int>(std::ranges::count_if(items, [](const auto& item) { return !item.isInCollection; }));
    // The count is stored before this check, so Counter() is right even for a tile without a
    // label.
    if (!_counterLabel) return;
    _counterLabel->SetText(fmt::format("{}", _counter));
    // The plate around the number disappears at 0 and returns when something new can be had.
    if (auto* plate = _counterLabel->Object().Parent()) plate->SetActive(_counter != 0);
}

void CollectibleStoreItem::OnItemPressed() {
    // The window comes from the template, so a further kind of goods needs no override here.
    if (auto* windows = Windows()) windows->OpenWindow(_openWindowType);
}

// Daily bonus

void DailyBonusItem::Init(ActionDailyBonusNetworkMicroService& dailyBonusNetworkMicroService) {
    // Subscribes only on the first Init, because a second subscription would run Show twice for
    // each update. The check must therefore come before the handle is set.
    if (!_dailyBonusNetworkMicroService) {
        dailyBonusNetworkMicroService.DailyBonusInfoUpdated.Subscribe(this, [this](const auto&) { Show(); });
    }
    _dailyBonusNetworkMicroService = &dailyBonusNetworkMicroService;
    Show();
}

const protocol::action::UserLoginAwardInfo* DailyBonusItem::AwardToShow(
    const protocol::List<protocol::action::UserLoginAwardInfo>& awards) {
    using Status = protocol::action::UserLoginAwardStatus;
    // Gives a pointer into the awards list itself, valid only as long as that list; Show uses it
    // at once and does not keep it.
    const auto first = [&](Status status) {
        const auto found = std::ranges::find(awards, status, &protocol::action::UserLoginAwardInfo::status);
        return found != awards.end() ? &*found : nullptr;
    };
    if (const auto* available = first(Status::AVAILABLE)) return available;
    if (const auto* later = first(Status::UNAVAILABLE)) return later;
    // Walks backwards with an unsigned index: the test comes before the decrement, so the body
    // sees size - 1 down to 0 and an empty list is never entered. With two awards, both picked up,
    // it returns index 1.
    for (std::size_t i = awards.size(); i-- > 0;) {
        if (awards[i].status == Status::PICKEDUP) return &awards[i];
    }
    return nullptr;
}

void DailyBonusItem::Show() {
    if (!_dailyBonusNetworkMicroService) return;
    const auto* info = _dailyBonusNetworkMicroService->DailyBonusInfo();
    const auto* award = info ? AwardToShow(info->awards) : nullptr;
    if (_item) {
        // Switched both ways, as an update may bring the first award or leave none.
        _item->Object().SetActive(award != nullptr);
        if (award) _item->Init("", *award);
    }
    // Runs even without an award to show, so the countdown does not depend on the award list.
    UpdateTimer(_dailyBonusNetworkMicroService->NextAwardTimeout());
}

void DailyBonusItem::UpdateTimer(std::int64_t nextAwardTimeout) {
    if (_timer) _timer->StartTimer(nextAwardTimeout);
}

void DailyBonusItem::OnItemPressed() {
    if (auto* windows = Windows()) windows->OpenWindow(ui::WindowType::DailyBonus);
}

}  // namespace mg::store
