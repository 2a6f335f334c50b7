/*
 * Draws the battle pass and carries the player's clicks to the arena service. The service's events
 * lead to UpdateVisuals, which keeps a copy of the pass info and redraws the banner, timers and
 * themes, and to UpdateRewardList, which hands the level records to the scroll list. Each row
 * works out its own marks from its record and the service, and passes clicks up to the window,
 * which picks up the award, shows a hint or opens a dialog. The premium preview looks past the
 * visible rows for the next special paid award, and a click on it scrolls the list there. Most
 * steps do nothing when the service or a widget is absent.
 */
#include "modes/arena/pass/battle_pass_window.hpp"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "account/payment/payment_service.hpp"
#include "account/payment/purchasing_prices_micro_service.hpp"
#include "app/localization/l10n.hpp"
#include "app/sound/sound_service.hpp"
#include "app/themes/theme_switcher.hpp"
#include "core/scene/rect_transform_ext.hpp"
#include "core/server_time.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "game/rewards/rewards_creators.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "modes/arena/pass/battle_pass_dialogs.hpp"
#include "modes/arena/pass/battle_pass_reward_hints.hpp"
#include "modes/arena/pass/battle_pass_reward_items.hpp"
#include "modes/arena/service/game_arena_service.hpp"
#include "net/hub/app_service.hpp"
#include "ui/kit/progress_bars.hpp"
#include "ui/kit/server_image.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/dialogs/help_window.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {

MG_COMPONENT(ArenaSafeProgress, Component, _levelProgress, _nextLevel, _shiny);
// Besides fields, these lists name events and click handlers, so renaming one of those means
// changing it here too.
MG_COMPONENT(BattlePassScrollRewardItem, Component, _level, _levelBg, _levelBgZeroLevel, _levelBgCurrentLevel,
             _levelBgDefault, _levelBgDisabled, _battlePassRewardInteractable, _battlePassFreeSafeInteractable,
             _rewards, _freeRewards, _regularSafeReceivedIcon, _battlePassAwardReceivedIcon, _battlePassLockIcon,
             _lockLevelIcon, _currentItemMarker, _freeSafeReadyMarker, _rewardReadyMarker, _rewardOrSafeReadyMarker,
             _lockForeground, _firstRowPadding, _lastRowPadding, OnFreeRewardClicked, OnPaidRewardClicked,
             OnBuyNextLevelClicked);
MG_COMPONENT(PremiumRewardPreview, Component, _content, _message, _rewards, _trackItemsGroup, _viewport, _image,
             OnClick, OnPreviewClicked);
MG_COMPONENT(BattlePassWindow, ui::Window, _title, _description, _descriptionBattlePassComplete, _nextLevelText,
             _bannerImage, _endSeasonTimer, _nextLevelTimer, _nextLevelTimerPlate, _arenaSafeProgress, _rewardScroll,
             _premiumRewardPreview, _battlePassHintsViewport, _awardHints, _themeSwitcher, _emptyState,
             OnBuyBattlePassButtonClicked,
             OnHelpButtonClicked, HideHints, OnPreviewItemClick);

namespace {

void ShowObject(const Handle<SceneObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

void SetText(const Handle<Text>& label, std::string text) {
    if (label) label->SetText(std::move(text));
}

// A date as the pass's banner writes it: day, month and year.
std::string ShortDate(std::chrono::local_days date) {
    // The 7th of March 2024 gives "07.03.2024"; day and month are padded to two digits.
    const std::chrono::year_month_day day{date};
    return fmt::format("{:02}.{:02}.{}", unsigned(day.day()), unsigned(day.month()), int(day.year()));
}

Vec2 ScreenCentre(const SceneObject& object) {
    return core::GetScreenRect(object).Center();
}

}  // namespace

// The level plate.

void ArenaSafeProgress::UpdateInfo(const GameArenaService& service) {
    const auto* info = service.BattlePassInfo();
    const bool ready = service.HasUnreceivedRewards();
    if (_levelProgress) {
        // A waiting reward takes precedence over points: the bar is drawn full, 1 of 1, with a
        // text that calls for picking it up.
        if (ready) {
            _levelProgress->Init(1, 1);
            _levelProgress->SetProgressText(app::L10n("arena_window_safe_progress_reward"));
        } else if (info) {
            // The total is at least 1, so a level with maxPoints of 0 gives an empty bar out of 1.
            // Only the bar is clamped; the text below prints the points as they came, so 130 of
            // 100 fills the bar and reads "130 / 100".
            _levelProgress->Init(std::max(info->maxPoints, 1), std::clamp(info->currentPoints, 0, info->maxPoints));
            if (service.IsMaxBattlePassLevel()) {
                const auto* season = service.SeasonInfo();
                _levelProgress->SetProgressText(
                    app::L10n("arena_window_safe_progress_season_complete", season ? season->seasonNumber : 0));
            } else {
                _levelProgress->SetProgressText(fmt::format("{} / {}", info->currentPoints, info->maxPoints));
            }
        }
    }
    ShowObject(_shiny, ready);
    // Stops at the last level: at level 29 of 30 it reads 30, and at level 30 it still reads 30.
    if (_nextLevel && info)
        _nextLevel->SetLiteral(std::to_string(std::min(info->level + 1, service.MaxBattlePassLevel())));
}

// A level's row.

BattlePassWindow* BattlePassScrollRewardItem::Window() const {
    // The search up the parents is done once and kept; while it finds nothing it is tried again on
    // the next call.
    if (!_window) _window = Object().FindInParents<BattlePassWindow>();
    return _window.Get();
}

const GameArenaService* BattlePassScrollRewardItem::Service() const {
    auto* window = Window();
    return window ? window->Service() : nullptr;
}

void BattlePassScrollRewardItem::ScrollCellContent(const std::any& item) {
    // The pointer form of any_cast gives null instead of throwing when the item holds another
    // type. The row then has no record, and Refresh and the clicks do nothing.
    const auto* level = std::any_cast<BattlePassLevelPtr>(&item);
    _battlePassLevelInfo = level ? *level : nullptr;
    // Named by its level, so that a row can be told from the others wherever the list has scrolled.
    if (_battlePassLevelInfo) Object().name = fmt::format("Level{}", _battlePassLevelInfo->level);
    Refresh();
}

void BattlePassScrollRewardItem::ScrollCellReturn() {
    // A row goes back to be reused, so its sets are cleared first; otherwise a skin title still on
    // its way could write into a row that shows another level.
    if (_rewards) _rewards->DeactivateAll();
    if (_freeRewards) _freeRewards->DeactivateAll();
    _battlePassLevelInfo = nullptr;
}

bool BattlePassScrollRewardItem::IsActiveLevel() const {
    const auto* service = Service();
    const auto* info = service ? service->BattlePassInfo() : nullptr;
    // True for the player's current level as well: at level 5, rows 0 to 5 count as reached.
    return info && _battlePassLevelInfo && info->level >= _battlePassLevelInfo->level;
}

bool BattlePassScrollRewardItem::IsPickable() const {
    const auto* service = Service();
    if (!service || !_battlePassLevelInfo) return false;
    // Awards are offered in order. If levels 3 and 5 both hold unclaimed ones, row 3 alone is
    // pickable until the service names another level as first.
    const auto* first = service->FirstUnreceivedReward();
    return first && first->level == _battlePassLevelInfo->level;
}

void BattlePassScrollRewardItem::Refresh() {
    const auto* service = Service();
    if (!service || !_battlePassLevelInfo) return;
    const auto& level = *_battlePassLevelInfo;
    const auto* info = service->BattlePassInfo();
    const int userLevel = info ? info->level : 0;
    const bool paidUnblocked = info && info->isPaidAwardUnblocked;
    // A level may come without one of its awards; that track's cell then shows nothing and offers nothing.
    const bool freePicked = !level.freeAward || level.freeAward->isAwardPickedUp;
    const bool paidPicked = !level.paidAward || level.paidAward->isAwardPickedUp;

    // A cell stays clickable on a locked or unreached level, because the click then shows a hint
    // instead of picking up. It goes dead once the award is taken or when there is none.
    if (_battlePassFreeSafeInteractable) _battlePassFreeSafeInteractable->interactable = !freePicked;
    if (_battlePassRewardInteractable) _battlePassRewardInteractable->interactable = !paidPicked;
    // The award is tested again here because a missing one also counts as picked, and would
    // otherwise show a received icon on an empty cell.
    ShowObject(_regularSafeReceivedIcon, level.freeAward && freePicked);
    ShowObject(_battlePassAwardReceivedIcon, level.paidAward && paidPicked);
    ShowObject(_battlePassLockIcon, !paidUnblocked);

    // Init returns the chosen item and DeactivateAll returns nothing, so the cast to void gives
    // both branches of the conditional one type.
    if (_rewards) level.paidAward ? void(_rewards->Init(*level.paidAward)) : _rewards->DeactivateAll();
    if (_freeRewards) level.freeAward ? void(_freeRewards->Init(*level.freeAward)) : _freeRewards->DeactivateAll();

    const bool active = userLevel >= level.level;
    if (_levelBg) {
        // The order of the tests matters: row 0 keeps its own plate even while the player is at
        // level 0, and the current level is tested before the reached ones, which include it.
        _levelBg->sprite = level.level == 0         ? _levelBgZeroLevel
                           : level.level == userLevel ? _levelBgCurrentLevel
                           : active                   ? _levelBgDefault
                                                      : _levelBgDisabled;
    }
    if (_level) {
        _level->Object().SetActive(level.level != 0);
        _level->SetLiteral(std::to_string(level.level));
    }
    ShowObject(_currentItemMarker, level.level == userLevel);

    // Being pickable concerns the level as a whole, so each track still checks its own award. With
    // the premium track locked at a pickable level 3, an unclaimed free award lights its marker
    // and the paid one does not.
    const bool pickable = IsPickable();
    const bool freeReady = pickable && !freePicked && active;
    const bool paidReady = pickable && !paidPicked && active && paidUnblocked;
    ShowObject(_freeSafeReadyMarker, freeReady);
    ShowObject(_rewardReadyMarker, paidReady);
    ShowObject(_rewardOrSafeReadyMarker, freeReady || paidReady);

    for (const auto& foreground : _lockForeground) ShowObject(foreground, !active);
    // Marks just the level after the player's: at level 4 the icon is on row 5, while the
    // foregrounds above cover row 5 and all later ones.
    ShowObject(_lockLevelIcon, level.level == userLevel + 1);
    ShowObject(_firstRowPadding, level.level == 0);
    ShowObject(_lastRowPadding, false);
}

void BattlePassScrollRewardItem::OnFreeRewardClicked() {
    auto* window = Window();
    if (!window || !_battlePassLevelInfo) return;
    // The same click picks up or explains: anything not reached yet, or not first in line, falls
    // through to the hint.
    if (IsActiveLevel() && IsPickable()) return window->PickupReward(_battlePassLevelInfo->level, true);
    // The hint points at the award's cell, or at the whole row when the cell is not set.
    const auto& area = _battlePassFreeSafeInteractable ? _battlePassFreeSafeInteractable->Object() : Object();
    window->ShowFreeAwardHint(_battlePassLevelInfo->level, ScreenCentre(area));
}

void BattlePassScrollRewardItem::OnPaidRewardClicked() {
    auto* window = Window();
    if (!window || !_battlePassLevelInfo) return;
    // The unlock is tested here so that a click on a locked paid award explains it with a hint,
    // and does not reach the toast in PickupReward.
    if (IsActiveLevel() && window->IsPaidBattlePassUnlocked() && IsPickable())
        return window->PickupReward(_battlePassLevelInfo->level, false);
    const auto& area = _battlePassRewardInteractable ? _battlePassRewardInteractable->Object() : Object();
    window->ShowAwardHint(_battlePassLevelInfo->level, ScreenCentre(area));
}

void BattlePassScrollRewardItem::OnBuyNextLevelClicked() {
    if (auto* window = Window(); window && _battlePassLevelInfo)
        window->OnBuyNextBattlePassLevelClicked(_battlePassLevelInfo->level);
}

// The premium preview.

bool PremiumRewardPreview::IsSpecial(arena::BattlePassAwardType type) {
    // Relies on the order of the enum: each type declared from NEW_UNIT through AVATAR_FRAME is
    // special, so a type inserted between them becomes special too.
    return int(type) >= int(arena::BattlePassAwardType::NEW_UNIT) &&
           int(type) <= int(arena::BattlePassAwardType::AVATAR_FRAME);
}

int PremiumRewardPreview::CurrentLevel() const {
    // Gives -1 while the preview is hidden or has not been decided yet.
    return _curBattlePassLevelInfo && _isVisible.value_or(false) ? _curBattlePassLevelInfo->level : -1;
}

void PremiumRewardPreview::Refresh() {
    BattlePassLevelPtr found;
    if (_trackItemsGroup) {
        const auto& children = _trackItemsGroup->Children();
        // Goes from the last child back, so the first active and visible cell met is the visible
        // one nearest the end of the list. The search ends with that cell, whether or not it holds
        // a row with a level.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            SceneObject& cell = **child;
            if (!cell.Active() || !core::IsVisible(cell, _viewport.Get())) continue;
            const auto* row = cell.Find<BattlePassScrollRewardItem>();
            if (row && row->Level() && row->Level()->level >= 0) {
                // Uses the level as an index, so the list must hold level n at position n,
                // starting from 0. With row 7 the last in view, positions 8, 9 and on are tried
                // until one has a special paid award not yet picked up.
                for (auto index = std::size_t(row->Level()->level) + 1; index < _rewardsList.size(); ++index) {
                    const auto& level = _rewardsList[index];
                    if (level && level->paidAward && !level->paidAward->isAwardPickedUp &&
                        IsSpecial(level->paidAward->awardType)) {
                        found = level;
                        break;
                    }
                }
            }
            break;
        }
    }
    // Skips the rebuild while the same record stays found. The first call goes on even with
    // nothing found, because the content's visibility has not been set yet.
    if (found == _curBattlePassLevelInfo && _isVisible.has_value()) return;
    _curBattlePassLevelInfo = found;
    if (_rewards) _rewards->DeactivateAll();
    if (!found || found->level < 0) return SetVisible(false);
    SetVisible(true);
    auto* item = _rewards ? _rewards->Init(*found->paidAward) : nullptr;
    SetText(_message, app::L10n("battle_pass_award_type_description", found->level, item ? item->Description() : ""));
}

void PremiumRewardPreview::SetVisible(bool visible) {
    // While _isVisible is empty it equals neither true nor false, so the first call always applies
    // the state to the objects.
    if (_isVisible == visible) return;
    _isVisible = visible;
    ShowObject(_content, visible);
    if (_image) _image->Object().SetActive(visible);
}

void PremiumRewardPreview::OnPreviewClicked() {
    if (_curBattlePassLevelInfo) OnClick.Raise(_curBattlePassLevelInfo->level);
}

// The window.

void BattlePassWindow::OnAwake() {
    Window::OnAwake();
    if (_appService) _gameArenaService = _appService->Find<GameArenaService>();
    // Subscribed before the service is checked, so a window without a service still has its
    // preview connected.
    if (_premiumRewardPreview) _premiumRewardPreview->OnClick.Subscribe(this, &BattlePassWindow::OnPreviewItemClick);
    if (!_gameArenaService) return LogWarning("The battle pass has no arena service to show");
    _gameArenaService->BattlePassInfoUpdated.Subscribe(this, [this] {
        if (const auto* info = _gameArenaService->BattlePassInfo()) UpdateVisuals(*info);
    });
    _gameArenaService->BattlePassLevelsUpdated.Subscribe(this, [this] {
        // The new records go to the list first; UpdateVisuals ends by redrawing the rows, which
        // should already hold them.
        UpdateRewardList(false);
        if (const auto* info = _gameArenaService->BattlePassInfo()) UpdateVisuals(*info);
    });
    _gameArenaService->OnPurchaseBattlePass.Subscribe(this, [this] { UpdateRewardsList(); });
}

void BattlePassWindow::OnEnable() {
    Window::OnEnable();
    UpdateRewardsList();
}

Routine BattlePassWindow::InitCoroutine(std::any) {
    // On a first opening there is no pass info yet, so this applies just the banner's loading
    // theme; UpdateVisuals applies the full set later.
    ApplyThemes();
    ShowObject(_emptyState, !_gameArenaService || _gameArenaService->UserBattlePassLevels().empty());
    if (_gameArenaService) {
        const auto* season = _gameArenaService->SeasonInfo();
        auto* payments = _appService ? _appService->Find<account::PaymentService>() : nullptr;
        auto* prices = payments ? payments->GetMicroService<account::PurchasingPricesMicroService>() : nullptr;
        if (season && prices) {
            // The answer comes later and the window does not wait for it. Until a price is stored
            // the buy button does nothing, and an empty list clears a price kept from before.
            prices->RequestPriceList(season->unblockBattlePassAwardContentName,
                                     Bound(this, [this](const account::PurchasingPricesMicroService::PriceList& list) {
                                         if (list.empty()) {
                                             _buyBattlePassPrice.reset();
                                         } else {
                                             _buyBattlePassPrice = list.front();
                                         }
                                     }));
        }
        if (const auto* info = _gameArenaService->BattlePassInfo()) UpdateVisuals(*info);
        // Passing true makes the list scroll to the player's place on opening, even when the
        // number of levels has not changed.
        UpdateRewardList(true);
    }
    // The one suspension point here. Without a co_await or co_return the function would not be a
    // coroutine and would have to build its Routine itself.
    co_await NextFrame();
}

bool BattlePassWindow::IsBattlePassComplete() const {
    // The service's method of the same name answers for the paid track alone, as the next method
    // shows; here both tracks must be finished.
    return _gameArenaService && _gameArenaService->IsBattlePassComplete() &&
           _gameArenaService->IsFreeBattlePassComplete();
}

bool BattlePassWindow::IsPaidBattlePassComplete() const {
    return _gameArenaService && _gameArenaService->IsBattlePassComplete();
}

bool BattlePassWindow::IsFreeBattlePassComplete() const {
    return _gameArenaService && _gameArenaService->IsFreeBattlePassComplete();
}

bool BattlePassWindow::IsPaidBattlePassUnlocked() const {
    // Reads the copy that UpdateVisuals keeps, so it is false until the first update. Rows read
    // the service's own info for their lock icons.
    return _battlePassInfo && _battlePassInfo->isPaidAwardUnblocked;
}

bool BattlePassWindow::IsFreeBattlePassCompleteButPaidNotUnlocked() const {
    return IsFreeBattlePassComplete() && !IsPaidBattlePassUnlocked();
}

app::ThemeSwitcher::Ids BattlePassWindow::BuildThemesList() const {
    app::ThemeListBuilder themes;
    // In each pair the flag selects the first theme when true and the second when false. The
    // pass's own pairs are added only after UpdateVisuals has stored the info.
    themes.AddTheme(_isLoadingBanner, ThemesList::banner_loading, ThemesList::banner_loading_complete);
    if (_battlePassInfo) {
        themes.AddTheme(_battlePassInfo->isPaidAwardUnblocked, ThemesList::paid_bp_active,
                        ThemesList::paid_bp_not_active)
            .AddTheme(IsFreeBattlePassComplete(), ThemesList::free_bp_complete, ThemesList::free_bp_active)
            .AddTheme(IsBattlePassComplete(), ThemesList::bp_complete, ThemesList::bp_active);
    }
    return themes.Build();
}

void BattlePassWindow::ApplyThemes() {
    if (_themeSwitcher) _themeSwitcher->ApplyTheme(BuildThemesList());
}

void BattlePassWindow::UpdateVisuals(const arena::UserBattlePassInfo& info) {
    if (!_gameArenaService) return;
    // Stored before anything else, because the themes, the choice of description and the banner
    // below all ask whether the paid track is unlocked, and that answer comes from this copy.
    _battlePassInfo = info;
    ApplyThemes();
    const auto* season = _gameArenaService->SeasonInfo();
    SetText(_title, app::L10n("battle_pass_window_title", season ? season->seasonNumber : 0));

    // The finished pass is tested first, though the two conditions cannot both hold unless the
    // paid track is finished while still locked. It writes to a label of its own; the other two
    // cases share _description.
    if (IsBattlePassComplete()) {
        SetText(_descriptionBattlePassComplete, app::L10n("battle_pass_window_banner_description_battle_pass_complete",
                                                          ShortDate(_gameArenaService->NextSeasonDate())));
    } else if (IsFreeBattlePassCompleteButPaidNotUnlocked()) {
        SetText(_description, app::L10n("battle_pass_window_banner_description_free_battle_pass_complete"));
    } else if (_description) {
        // The season's own words come from the server, and are shown as they are.
        _description->SetLiteral(season ? season->description : "");
    }
    ShowBanner();

    const auto nextLevelTimeout = _gameArenaService->NextLevelTimeout();
    // No countdown once both tracks are finished or when the timeout is not positive. The timer is
    // still started, with 0, so that an earlier countdown does not keep running.
    const bool countdown = !IsBattlePassComplete() && nextLevelTimeout > 0;
    if (_nextLevelTimer) _nextLevelTimer->StartTimer(countdown ? nextLevelTimeout : 0);
    ShowObject(_nextLevelTimerPlate, countdown);
    SetText(_nextLevelText, app::L10n("battle_pass_window_next_level_timer_prefix", info.level + 1));
    if (_arenaSafeProgress) _arenaSafeProgress->UpdateInfo(*_gameArenaService);
    // A season that has already ended gives a negative timeout, which is raised to 0.
    if (_endSeasonTimer) _endSeasonTimer->StartTimer(std::max<std::int64_t>(_gameArenaService->FinishSeasonTimeout(), 0));
    // The rows are redrawn last, since their plates, locks and ready marks depend on the level and
    // on the unlock that may just have changed.
    UpdateRewardsList();
}

void BattlePassWindow::ShowBanner() {
    const auto* season = _gameArenaService ? _gameArenaService->SeasonInfo() : nullptr;
    if (!season || !_bannerImage) return;
    // Chosen by the same two states as the description: the paid ending, the free ending with the
    // paid track locked, or the season's ordinary banner.
    const std::int64_t id = IsBattlePassComplete()                       ? season->endPaidBannerId
                            : IsFreeBattlePassCompleteButPaidNotUnlocked() ? season->endFreeBannerId
                                                                           : season->bannerId;
    // UpdateVisuals runs on each info update, so an unchanged id must not load the picture again
    // or bring back the loading theme.
    if (id == _bannerId) return;
    _bannerId = id;
    // Set before the load begins, so that if the image reports back at once, the flag still ends
    // up false.
    SetIsLoadingBanner(true);
    _bannerImage->Init(id, Bound(this, [this] { SetIsLoadingBanner(false); }));
}

void BattlePassWindow::SetIsLoadingBanner(bool loading) {
    _isLoadingBanner = loading;
    ApplyThemes();
}

void BattlePassWindow::UpdateRewardsList() {
    // Redraws the rows from the records they already hold. UpdateRewardList, one letter away in
    // name, gives the list new records and may scroll it.
    if (_rewardScroll) _rewardScroll->RefreshCells();
}

void BattlePassWindow::UpdateRewardList(bool refillCells) {
    if (!_gameArenaService || !_rewardScroll) return;
    // The rows keep the records, which outlive a refill of the service's list.
    std::vector<BattlePassLevelPtr> levels;
    const auto& held = _gameArenaService->UserBattlePassLevels();
    for (auto level = held.begin(); level != held.end(); ++level) levels.push_back(level.Share());
    // The preview gets the levels before they are moved into the scroll list below, and the count
    // is taken before that too, since the vector is not to be read afterwards.
    if (_premiumRewardPreview) _premiumRewardPreview->SetRewardsList(levels);
    const int count = int(levels.size());
    ShowObject(_emptyState, count == 0);
    // Taken before UpdateData, so that it compares with the number of rows in the old list.
    const bool sameCount = count == _rewardScroll->totalCount;
    ui::ScrollListExtensions::UpdateData(*_rewardScroll, std::move(levels));
    const auto* first = _gameArenaService->FirstUnreceivedReward();
    // With nothing to pick up, the same number of levels and no forced refill, the player's scroll
    // position is kept. A waiting reward scrolls the list to its level in any case.
    if (!first && !refillCells && sameCount) return UpdateRewardsList();
    const auto* info = _gameArenaService->BattlePassInfo();
    const int target = first ? first->level : info ? info->level : 0;
    // Aims one cell before the target, so level 7 scrolls to cell 6 and level 0 stays at cell 0.
    // The upper bound is kept from going below 0, because clamp needs its bounds in order even for
    // an empty list.
    _rewardScroll->ScrollToCell(std::clamp(target - 1, 0, std::max(count - 1, 0)));
}

void BattlePassWindow::PickupReward(int level, bool isFreeReward) {
    if (!_gameArenaService) return;
    const auto* levelInfo = _gameArenaService->GetBattlePassLevelInfo(level);
    if (!levelInfo) return;
    // Tested before the level, so a locked paid award on a level not yet reached gets the toast
    // about the paid track.
    if (!isFreeReward && !IsPaidBattlePassUnlocked()) {
        if (_windowsManager) _windowsManager->ShowToast(app::L10n("battle_pass_window_paid_locked_toast"));
        return;
    }
    const auto* info = _gameArenaService->BattlePassInfo();
    // Rows check this before they call, but the test here also covers other callers, who get a
    // toast instead of a request being sent.
    if (!info || level > info->level) {
        if (_windowsManager) _windowsManager->ShowToast(app::L10n("battle_pass_window_next_level_locked_toast"));
        return;
    }
    const auto& award = isFreeReward ? levelInfo->freeAward : levelInfo->paidAward;
    // Ends quietly when the level has no award on this track or it has been taken already, so a
    // repeated call after the record is updated sends no second request.
    if (!award || award->isAwardPickedUp) return;
    // The callback captures just the window. The level record and award found above are used
    // before the request and not carried into the reply, by which time the service may have
    // replaced them.
    _gameArenaService->UserBattlePassAwardPickupRequest(
        level, isFreeReward, ui::WithProgress(this, [this](const arena::UserBattlePassAward* award) {
            if (!award || !_windowsManager) return;
            _windowsManager->OpenWindow(
                ui::WindowType::Safe,
                game::SafeWindowParameters{
                    .Rewards = game::RewardsCreators::CreateRewardsList(*award),
                    .Type = game::SafeWindowParameters::SafeNameToRewardType(award->safeName)});
        }));
}

void BattlePassWindow::ShowAwardHint(int level, Vec2 screenPoint) {
    const auto* info = _gameArenaService ? _gameArenaService->GetBattlePassLevelInfo(level) : nullptr;
    // A missing level or award becomes null, which ShowHint accepts; earlier bubbles are then
    // hidden and no new one appears.
    ShowHint(info && info->paidAward ? info->paidAward.get() : nullptr, screenPoint);
}

void BattlePassWindow::ShowFreeAwardHint(int level, Vec2 screenPoint) {
    const auto* info = _gameArenaService ? _gameArenaService->GetBattlePassLevelInfo(level) : nullptr;
    ShowHint(info && info->freeAward ? info->freeAward.get() : nullptr, screenPoint);
}

void BattlePassWindow::ShowHint(const arena::UserBattlePassAwardInfo* award, Vec2 screenPoint) {
    // The bubble is placed at a fixed point on the screen, so a list still gliding would slide its
    // cell away from under it.
    if (_rewardScroll) _rewardScroll->StopMovement();
    // All bubbles are hidden first, since the next one may be of another type and two would
    // otherwise stand open together.
    HideHints();
    if (award) {
        // Takes the first bubble set for the award's type. A type without one shows nothing,
        // though the sound below plays all the same.
        const auto hint = std::ranges::find_if(
            _awardHints, [&](const auto& hint) { return hint && hint->AwardType() == award->awardType; });
        if (hint != _awardHints.end()) {
            (*hint)->Init(award->awardValue);
            (*hint)->Show(screenPoint, _battlePassHintsViewport.Get());
        }
    }
    if (_soundService) _soundService->PlaySound(app::SoundId::BattlePassWindowShowAwardHint);
}

void BattlePassWindow::HideHints() {
    for (const auto& hint : _awardHints)
        if (hint) hint->Hide();
}

void BattlePassWindow::OnBuyNextBattlePassLevelClicked(int level) {
    const auto* info = _gameArenaService ? _gameArenaService->GetBattlePassLevelInfo(level) : nullptr;
    if (!info || !_windowsManager) return;
    const bool paid = IsPaidBattlePassUnlocked();
    // The dialog shows the award of the track that the player can claim: the paid one once it is
    // unlocked, otherwise the free one. A level without that award opens the dialog with a default
    // record.
    const auto& award = paid ? info->paidAward : info->freeAward;
    _windowsManager->OpenWindow(ui::WindowType::BuyNextBattlePassLevel,
                                BattlePassBuyNextLevelDialog::WindowParameters{
                                    .info = award ? *award : arena::UserBattlePassAwardInfo{}, .isFreeReward = !paid});
}

void BattlePassWindow::OnBuyBattlePassButtonClicked() {
    // The price is copied into the dialog's parameters, so there must be one: a click before the
    // price list arrives, or after an empty one, does nothing.
    if (!_buyBattlePassPrice || !_windowsManager) return;
    const auto* season = _gameArenaService ? _gameArenaService->SeasonInfo() : nullptr;
    _windowsManager->OpenWindow(
        ui::WindowType::BattlePassPurchase,
        BattlePassPurchaseDialog::WindowParameters{
            .BattlePassPrice = *_buyBattlePassPrice,
            .ContentName = season ? season->unblockBattlePassAwardContentName : std::string()});
}

void BattlePassWindow::OnHelpButtonClicked() {
    if (!_windowsManager) return;
    _windowsManager->OpenWindow(ui::WindowType::Help,
                                ui::HelpParameters{.title = app::L10n("battle_pass_window_help_window_title"),
                                                   .message = app::L10n("battle_pass_window_help_window_message")});
}

void BattlePassWindow::OnPreviewItemClick(int level) {
    // Uses the same offset as UpdateRewardList: a preview of level 12 scrolls to cell 11, which
    // leaves one row before the award's own. Level 0 is held at cell 0.
    if (_rewardScroll) _rewardScroll->ScrollToCell(std::max(level - 1, 0), 5000);
}

}  // namespace mg::modes
