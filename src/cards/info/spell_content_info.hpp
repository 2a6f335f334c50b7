// The page that shows one spell card: its look, level, name, and the description with the values filled in.
#pragma once

#include <string>

#include "cards/model/card_records.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::ui {
class LevelProgress;
class SpellCardView;
}  // namespace mg::ui

namespace mg::cards {

// A page of a card window, told when the window moves to another card or goes.
class ContentInfo : public Component {
public:
    virtual void OnContentDestroy() {}
    virtual void OnBeforeContentSwitch() {}
    virtual void SetActive(bool active) { Object().SetActive(active); }
};

class SpellContentInfo : public ContentInfo {
public:
    // Shows the collection's own record; the look in use is the only one here.
    void Init(SpellCardPtr spellCardInfo, bool canChooseGoldSkin);
    void UpdateBackground(protocol::card::HeroClass heroClass);

private:
    void OnAwake() override;
    void InitSpellCardSkins(bool canChooseGoldSkin);
    void CheckAndNotifyNewCardViewed(const SpellCardInfo& spellCardInfo);
    void HandleSpellCardInfoChanged(const std::string& spellCardName);

    Handle<ui::SpellCardView> _cardView;
    Handle<Text> _spellName, _description;
    Handle<ui::LevelProgress> _levelProgress;       // may be absent
    Handle<Image> _background;                      // may be absent
    Handle<app::ThemeSwitcher> _classThemeSwitcher;  // may be absent

    SpellCardPtr _spellCardInfo;
    bool _canChooseSkin = false;
    Subscription _spellCardInfoChanged;
};

}  // namespace mg::cards
