// The season's battle pass: a row for each level with its free and its paid award, the player's level and points,
// the countdowns to the next level and to the season's end, and a banner. Awards are picked up in order, a level can
// be bought for gold, and the paid track can be bought. All of it comes from the arena service.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/scene/component.hpp"
#include "protocol/account/payment.hpp"
#include "protocol/modes/arena.hpp"
#include "ui/kit/lists/scroll_list.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Button;
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class ProgressBar;
class ServerImage;
class TextTimer;
}  // namespace mg::ui

namespace mg::modes {

class BattlePassRewardHint;
class BattlePassRewardSet;
class BattlePassWindow;
class GameArenaService;

namespace arena = protocol::arena;
using BattlePassLevelPtr = std::shared_ptr<const arena::UserBattlePassLevelInfo>;

// The plate of the player's level: points toward the next one, or a call to pick up what is waiting.
class ArenaSafeProgress : public Component {
public:
    void UpdateInfo(const GameArenaService& service);

private:
    Handle<ui::ProgressBar> _levelProgress;
    Handle<Text> _nextLevel;
    Handle<SceneObject> _shiny;
};

// One level's row: its number, the free award on one side and the paid award on the other.
class BattlePassScrollRewardItem : public Component, public ui::IScrollItem {
public:
    void ScrollCellContent(const std::any& item) override;
    void ScrollCellReturn() override;
    void Refresh();

    void OnFreeRewardClicked();
    void OnPaidRewardClicked();
    void OnBuyNextLevelClicked();

    const BattlePassLevelPtr& Level() const { return _battlePassLevelInfo; }
    bool IsActiveLevel() const;
    bool IsPickable() const;

private:
    BattlePassWindow* Window() const;
    const GameArenaService* Service() const;

    Handle<Text> _level;
    Handle<Image> _levelBg;
    Sprite _levelBgZeroLevel;
    Sprite _levelBgCurrentLevel;
    Sprite _levelBgDefault;
    Sprite _levelBgDisabled;
    Handle<Button> _battlePassRewardInteractable;
    Handle<Button> _battlePassFreeSafeInteractable;
    Handle<BattlePassRewardSet> _rewards;
    Handle<BattlePassRewardSet> _freeRewards;
    Handle<SceneObject> _regularSafeReceivedIcon;
    Handle<SceneObject> _battlePassAwardReceivedIcon;
    Handle<SceneObject> _battlePassLockIcon;
    Handle<SceneObject> _lockLevelIcon;
    Handle<SceneObject> _currentItemMarker;
    Handle<SceneObject> _freeSafeReadyMarker;
    Handle<SceneObject> _rewardReadyMarker;
    Handle<SceneObject> _rewardOrSafeReadyMarker;
    std::vector<Handle<SceneObject>> _lockForeground;
    Handle<SceneObject> _firstRowPadding;
    Handle<SceneObject> _lastRowPadding;

    BattlePassLevelPtr _battlePassLevelInfo;
    mutable Handle<BattlePassWindow> _window;  // found among the parents on first use
};

// The next special paid award beyond the rows in view, which scrolls to its level when clicked.
class PremiumRewardPreview : public Component {
public:
    static bool IsSpecial(arena::BattlePassAwardType type);

    void SetRewardsList(std::vector<BattlePassLevelPtr> levels) { _rewardsList = std::move(levels); }
    // The level shown, or -1 when the preview is hidden.
    int CurrentLevel() const;
    void OnPreviewClicked();
    // Looks at what is in view again; the preview does it after each frame's updates.
    void Refresh();

    Event<int> OnClick;

private:
    void OnLateUpdate() override { Refresh(); }
    void SetVisible(bool visible);

    Handle<SceneObject> _content;
    Handle<Text> _message;
    Handle<BattlePassRewardSet> _rewards;
    Handle<SceneObject> _trackItemsGroup;
    Handle<SceneObject> _viewport;
    Handle<Image> _image;

    std::vector<BattlePassLevelPtr> _rewardsList;
    BattlePassLevelPtr _curBattlePassLevelInfo;
    std::optional<bool> _isVisible;
};

class BattlePassWindow : public ui::Window {
public:
    enum class ThemesList {
        banner_loading,
        banner_loading_complete,
        paid_bp_active,
        paid_bp_not_active,
        free_bp_complete,
        free_bp_active,
        bp_complete,
        bp_active,
    };

    bool IsBattlePassComplete() const;
    bool IsPaidBattlePassComplete() const;
    bool IsFreeBattlePassComplete() const;
    bool IsPaidBattlePassUnlocked() const;
    bool IsPaidBattlePassEligibleToUnlock() const { return !IsPaidBattlePassUnlocked(); }
    bool IsFreeBattlePassCompleteButPaidNotUnlocked() const;

    void PickupReward(int level, bool isFreeReward);
    void ShowAwardHint(int level, Vec2 screenPoint);
    void ShowFreeAwardHint(int level, Vec2 screenPoint);
    void OnBuyNextBattlePassLevelClicked(int level);
    void OnBuyBattlePassButtonClicked();
    void OnHelpButtonClicked();
    void HideHints();
    void OnPreviewItemClick(int level);
    void UpdateRewardsList();
    void SetIsLoadingBanner(bool loading);

    GameArenaService* Service() const { return _gameArenaService; }
    const std::optional<protocol::payment::PaymentSystemPrice>& BuyBattlePassPrice() const {
        return _buyBattlePassPrice;
    }

private:
    void OnAwake() override;
    void OnEnable() override;
    Routine InitCoroutine(std::any parameters) override;

    void UpdateVisuals(const arena::UserBattlePassInfo& info);
    std::vector<std::string> BuildThemesList() const;
    void ApplyThemes();
    void UpdateRewardList(bool refillCells);
    void ShowHint(const arena::UserBattlePassAwardInfo* award, Vec2 screenPoint);
    void ShowBanner();

    Handle<Text> _title;
    Handle<Text> _description;
    Handle<Text> _descriptionBattlePassComplete;
    Handle<Text> _nextLevelText;
    Handle<ui::ServerImage> _bannerImage;
    Handle<ui::TextTimer> _endSeasonTimer;
    Handle<ui::TextTimer> _nextLevelTimer;
    Handle<SceneObject> _nextLevelTimerPlate;
    Handle<ArenaSafeProgress> _arenaSafeProgress;
    Handle<ui::ScrollList> _rewardScroll;
    Handle<PremiumRewardPreview> _premiumRewardPreview;
    Handle<SceneObject> _battlePassHintsViewport;
    std::vector<Handle<BattlePassRewardHint>> _awardHints;
    Handle<app::ThemeSwitcher> _themeSwitcher;
    Handle<SceneObject> _emptyState;  // while there are no levels to show

    std::optional<protocol::payment::PaymentSystemPrice> _buyBattlePassPrice;
    std::optional<arena::UserBattlePassInfo> _battlePassInfo;
    bool _isLoadingBanner = false;
    std::int64_t _bannerId = -1;
    Handle<GameArenaService> _gameArenaService;
};

}  // namespace mg::modes
