// One team at a glance: its title, the hero standing tall, a row of units (the hero first) and a row of spells.
#pragma once

#include <string>
#include <vector>

#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"
#include "modes/adventure/service/adventure_records.hpp"
#include "protocol/cards/cards_fwd.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::cards {
class Deck;
}

namespace mg::ui {
class LevelProgress;
class UnitAvatar;
class UnitSkeletonContainer;
}  // namespace mg::ui

namespace mg::modes {

// A click on a filled slot opens the card's info window.
class UnitPreview : public Component, public IPointerClickHandler {
public:
    int Place() const { return _place; }
    void Init(const std::string& cardName, int level, int skinNumber);
    void Clear();
    const std::string& CardName() const { return _cardName; }
    void OnPointerClick(const PointerEvent& event) override;

private:
    int _place = 0;
    protocol::cards::CardType _cardType{};
    Handle<ui::UnitAvatar> _avatar;
    Handle<ui::LevelProgress> _level;
    std::string _cardName;
    int _cardLevel = 0;
};

class SpellPreview : public Component, public IPointerClickHandler {
public:
    int Place() const { return _place; }
    // The player's own spells are shown from the collection; another's are asked of the server.
    void Init(const std::string& cardName, int level, bool isHumanDeck);
    void Clear();
    const std::string& CardName() const { return _cardName; }
    void OnPointerClick(const PointerEvent& event) override;
    void OpenInfoWindow();

private:
    int _place = 0;
    Handle<Image> _cardIcon;
    Handle<ui::LevelProgress> _level;
    std::string _cardName;
    int _cardLevel = 0;
    bool _isHumanDeck = false;
};

class DeckPreview : public Component {
public:
    // A player's deck. The player's own shows the skins of the collection; another's shows every card plain.
    void Init(const cards::Deck& deck, bool isHumanOwned, const std::string& title = "");
    // An adventure battle's enemy team. It does not clear what it does not fill.
    void Init(const BattleInfo& battleInfo);
    void Clear();

    bool IsActive() const { return Object().Active(); }
    void SetActive(bool active) { Object().SetActive(active); }

private:
    void OnDestroy() override { Clear(); }
    void ShowMainUnit(const std::string& cardName, int skinNumber);
    // Null for a name that the collection lacks: that slot stays empty.
    UnitPreview* SlotAt(int place) const;

    Handle<Text> _title;
    Handle<ui::UnitSkeletonContainer> _mainUnit;
    std::vector<Handle<UnitPreview>> _unitsPreview;
    std::vector<Handle<SpellPreview>> _spellsPreview;
    Handle<app::ThemeSwitcher> _classThemeSwitcher;
};

}  // namespace mg::modes
