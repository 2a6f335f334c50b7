// The page that shows one unit: its level and experience, attack and ability, its numbers with the next level's gains,
// a table of every level, its skins, and for a unit of the battle board the effects on it. An owned unit is levelled
// up here.
#pragma once

#include <string>
#include <vector>

#include "cards/info/skin_choice.hpp"
#include "engine/assets/template.hpp"
#include "game/card_views/content_info.hpp"
#include "game/cards/info_window_parameters.hpp"

namespace mg::inline engine {
class ClipPlayer;
class ScrollView;
class TimelinePlayer;
}  // namespace mg::inline engine

namespace mg::app {
class ISoundService;
class ThemeSwitcher;
}  // namespace mg::app

namespace mg::ui {
class LevelUpButton;
class LockItemManager;
class TimeMachineMemory;
class UnitStats;
}  // namespace mg::ui

namespace mg::game {
class UnitAbilitiesInfo;
}

namespace mg::cards {

// One row of the level table.
class UnitLevelStatItem : public Component {
public:
    void Init(const protocol::cards::UnitLevelTableRecord& record, bool isCurrentLevel);

private:
    Handle<Text> _level, _attack, _ability, _health;
    Handle<ui::LockItemManager> _abilityLockItemManager;  // may be absent
    Handle<ui::LockItemManager> _lockItemManager;         // the row's own; found on first use
};

namespace UnitEffectsInfoBuilder {

inline constexpr std::string_view UnitEffectInfoLocalizationPrefix = "unit_effect_info_";

std::string BuildUnitEffectInfo(const std::vector<protocol::battle::UnitEffect>& unitEffects);
std::string BuildUnitEffectInfo(const protocol::battle::UnitEffect& unitEffect);
// One effect of each kind, where the first of it came, with the values of its kind added up and the longest of
// their durations: a unit poisoned three times reads as poisoned once, for all three.
std::vector<protocol::battle::UnitEffect> OnePerKind(const std::vector<protocol::battle::UnitEffect>& effects);
// The unit's own effects, one of each kind, with the bonuses merged in: a bonus adds to the effect of its kind, or
// comes first.
std::vector<protocol::battle::UnitEffect> WithBuffs(std::vector<protocol::battle::UnitEffect> effects, int attackBuff,
                                                    int maxHealthBuff);

}  // namespace UnitEffectsInfoBuilder

class UnitContentInfo : public game::ContentInfo {
public:
    UnitContentInfo();

    // `showNextLevelStats` decides whether other skins are offered; an owned unit shows its gains anyway.
    void Init(game::UnitCardPtr unitCardInfo, bool showNextLevelStats, bool forceSnapToCurrentSkin);
    // These two show nothing for a card that the collection lacks.
    void Init(const game::BattleUnitCard& unit, int attackBuff, int maxHealthBuff);
    void Init(const game::ChallengeCardData& challengeCardData);
    void Clear();

    void SetActive(bool isActive) override;
    void OnContentDestroy() override { _skins.SelectCurrentSkinIfChanged(); }
    void OnBeforeContentSwitch() override { _skins.SelectCurrentSkinIfChanged(); }

    // Empty while it shows nothing.
    std::string CardName() const;
    const game::UnitCardPtr& Record() const { return _unitCardInfo; }
    SkinChoice& Skins() { return _skins; }
    ui::TimeMachineMemory* TimeMachineMemory();

    // Bound on the template.
    void OnUnitLevelUpButtonClicked();
    void SwitchInfoAndStats();
    void OnUnitUpgradeLevelChangedInTimeline();
    void OnUnitUpgradeTimelineFinished();
    void RefreshUnitSkins();
    void OnSelectSkinButtonPressed() { _skins.SelectCurrentSkin(false); }

    Event<> OnLevelUp;
    // The player, short of money, took the offer to buy some.
    Event<> OnTrainFailed;
    bool IsLevelStatsShown = false;  // the two clips set it

private:
    // What a level-up was asked with: the answer is read against it, whatever the page shows by then.
    struct LevelUpClick {
        std::string cardName;
        std::string currency;
        int price = 0;
        protocol::card::UnitCard oldCard;
    };

    void OnAwake() override;
    void HookSkins();
    void OnStart() override;
    void ShowCard(const game::UnitCardInfo& info, bool showNextLevelStats);
    void OnLevelUpAnswer(const LevelUpClick& click, const protocol::cards::LevelUpCardResponse& response);
    void StartUnitUpgradeTimeline(game::UnitCardPtr newCardInfo, const protocol::card::UnitCard& oldCard);
    game::UnitCardPtr TimelineRecord(std::string_view handler);
    void UpdateLevelStatsTable(const game::UnitCardInfo& unitCardInfo, bool force);
    void UpdateLevelStats(const protocol::List<protocol::cards::UnitLevelTableRecord>& records, int currLevel);
    void ShowLevelStatsActiveLevel();
    void ShowUnitEffectsInfo(const std::vector<protocol::battle::UnitEffect>& effects, int attackBuff,
                             int maxHealthBuff);
    void HideBattleControls();
    void HandleUnitCardInfoChanged(const std::string& unitCardName);

    Handle<Text> _unitName;
    Handle<Text> _infoText;              // may be absent
    Handle<SceneObject> _skinInfoFrame;  // may be absent
    Handle<Text> _skinInfoText;          // may be absent
    Handle<game::UnitAbilitiesInfo> _unitAbilitiesInfo;
    Handle<ui::UnitSkeletonContainer> _unitSkeletonContainer;
    Handle<ui::UnitStats> _unitStats;
    Handle<ScrollView> _levelStatsScroll;  // may be absent
    Template _unitLevelStatItemPrefab;
    Handle<SceneObject> _levelStatsButton;
    Handle<ui::LevelUpButton> _levelUpButton;
    Handle<Button> _selectSkinButton;                // may be absent
    Handle<ui::LockItemManager> _lockItemManager;    // may be absent
    Handle<game::UnitSkinSwitcherScrollView> _scrollView;  // may be absent
    Handle<TimelinePlayer> _levelUpTimeline;
    Handle<app::ThemeSwitcher> _classThemeSwitcher;  // may be absent
    Handle<SceneObject> _unitEffectsInfoFrame;
    Handle<Text> _unitEffectsInfo;
    Handle<Image> _background;  // may be absent
    Handle<ClipPlayer> _animation;

    game::UnitCardPtr _unitCardInfo;
    bool _canChooseSkin = false;
    bool _snapToCurrentSkin = true;
    int _currentLevel = 0;
    bool _isUnitUpgradeAllowed = false;
    Handle<ui::TimeMachineMemory> _timeMachineMemory;
    Handle<UnitLevelStatItem> _currLevelStatsItem;
    app::ISoundService* _soundService = nullptr;
    SkinChoice _skins;
    bool _skinsHooked = false;
};

}  // namespace mg::cards
