// The page that shows one spell card: its look, level, name and the description with the values filled in. Where it
// may, it offers the gold look beside the plain one and saves the choice when the window moves on or goes.
#pragma once

#include <string>

#include "game/card_views/content_info.hpp"
#include "game/card_views/skin_switchers.hpp"
#include "game/cards/info_window_parameters.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class SpellCardView;
}

namespace mg::game {

class SpellContentInfo : public ContentInfo {
public:
    // Shows the collection's own record. Without choice, only the look in use.
    void Init(SpellCardPtr spellCardInfo, bool canChooseGoldSkin);
    // Nothing for a card that the collection lacks.
    void Init(const ChallengeCardData& spellChallengeCardData);
    void UpdateBackground(protocol::card::HeroClass heroClass);

    void OnContentDestroy() override { SelectCurrentSkinIfChanged(); }
    void OnBeforeContentSwitch() override { SelectCurrentSkinIfChanged(); }

    const SpellCardPtr& Record() const { return _spellCardInfo; }
    bool IsSelectedSkinChanged() const;

    // Bound on the template.
    void RefreshSpellCardSkins() { InitSpellCardSkins(_canChooseSkin); }

    int selectedSkinNumber = 0;  // an index into the carousel's items

private:
    void OnAwake() override;
    void InitSpellCardSkins(bool canChooseGoldSkin);
    void OnSelectionChanged(int idx);
    void UpdateInfoFromSkin(const SpellCardSkinSwitcherItemData* skinData);
    void SelectCurrentSkinIfChanged();
    void SelectCurrentSkin(bool isQuittingWindow);
    void CheckAndNotifyNewCardViewed(const SpellCardInfo& spellCardInfo);
    void HandleSpellCardInfoChanged(const std::string& spellCardName);

    Handle<ui::SpellCardView> _cardView;
    Handle<SpellCardSkinSwitcherScrollView> _scrollView;  // may be absent
    Handle<Text> _spellName, _description;
    Handle<Text> _skinUnblockInfoText;               // may be absent
    Handle<Image> _background;                       // may be absent
    Handle<app::ThemeSwitcher> _classThemeSwitcher;  // may be absent

    SpellCardPtr _spellCardInfo;
    bool _canChooseSkin = false;
};

}  // namespace mg::game
