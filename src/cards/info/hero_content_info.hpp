// The page of the card info window that shows one hero: its level, ability, description and skins.
#pragma once

#include "cards/info/skin_choice.hpp"
#include "game/card_views/content_info.hpp"

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class LockItemManager;
}

namespace mg::cards {

class HeroContentInfo : public game::ContentInfo {
public:
    HeroContentInfo();

    void Init(game::HeroCardPtr heroCardInfo, bool canChooseSkin, bool forceSnapToCurrentSkin);
    void SetActive(bool isActive) override;
    void OnContentDestroy() override { _skins.SelectCurrentSkinIfChanged(); }
    void OnBeforeContentSwitch() override { _skins.SelectCurrentSkinIfChanged(); }

    const game::HeroCardPtr& Record() const { return _heroCardInfo; }
    SkinChoice& Skins() { return _skins; }

    // Bound on the template.
    void RefreshHeroSkins();
    void OnSelectSkinButtonPressed() { _skins.SelectCurrentSkin(false); }

private:
    void OnAwake() override;
    void UpdateInfo();
    void CheckAndNotifyNewCardViewed(const game::HeroCardInfo& heroCardInfo);
    void HandleHeroCardInfoChanged(const std::string& heroCardName);

    Handle<Text> _heroName;
    Handle<Text> _description;
    Handle<SceneObject> _skinInfoFrame;  // may be absent
    Handle<Text> _skinInfoText;          // may be absent
    Handle<Text> _abilityType;
    Handle<Image> _abilityIcon;
    Handle<ui::UnitSkeletonContainer> _unitSkeletonContainer;
    Handle<ui::LockItemManager> _lockItemManager;
    Handle<app::ThemeSwitcher> _classThemeSwitcher;
    Handle<game::HeroSkinSwitcherScrollView> _scrollView;  // may be absent
    Handle<Button> _selectSkinButton;                // may be absent
    Handle<Image> _background;                       // may be absent

    game::HeroCardPtr _heroCardInfo;
    bool _canChooseSkin = false;
    bool _snapToCurrentSkin = true;
    SkinChoice _skins;
    Subscription _heroCardInfoChanged;
};

}  // namespace mg::cards
