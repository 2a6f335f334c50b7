// One team at a glance: its title, the hero standing tall, a row of units (the hero first) and a row of spells.
// A preview of the player's own team may carry a carousel of the created decks, whose middle one is the active deck.
#pragma once

#include <string>
#include <vector>

#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"
#include "modes/adventure/service/adventure_records.hpp"
#include "protocol/cards/cards_fwd.hpp"
#include "protocol/table/battle_fwd.hpp"
#include "ui/kit/lists/carousel.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::game {
class Deck;
}

namespace mg::ui {
class LevelProgress;
class UnitAvatar;
class UnitSkeletonContainer;
class UnitStats;
}  // namespace mg::ui

namespace mg::modes {

// A click on a filled slot opens the card's info window.
class UnitPreview : public Component, public IPointerClickHandler {
public:
    int Place() const { return _place; }
    void Init(const std::string& cardName, int level, int skinNumber);
    void Clear();
    const std::string& CardName() const { return _cardName; }
    int SkinNumber() const { return _skinNumber; }
    void OnPointerClick(const PointerEvent& event) override;

private:
    int _place = 0;
    protocol::cards::CardType _cardType{};
    Handle<ui::UnitAvatar> _avatar;
    Handle<ui::LevelProgress> _level;
    std::string _cardName;
    int _cardLevel = 0;
    int _skinNumber = 0;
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

struct DeckScrollItemData {
    const game::Deck* deck = nullptr;  // one of the manager's slots, which outlive every window
};

// Shared by the cells: the active deck, or null.
using DeckScrollCellContext = ui::CellContextBase<const game::Deck*>;

// A created deck in the carousel: its hero, still unless it is in the middle.
class DeckScrollCell : public ui::CellBase<DeckScrollItemData, DeckScrollCellContext, const game::Deck*> {
public:
    void UpdateContent(const DeckScrollItemData& itemData) override;
};

class DeckScrollView : public ui::ScrollViewBase<DeckScrollItemData, DeckScrollCellContext, const game::Deck*> {};

class DeckPreview : public Component {
public:
    // A player's deck. The player's own shows the skins of the collection; another's shows every card plain.
    // A slot without a hero is no deck yet, and leaves the preview empty.
    void Init(const game::Deck& deck, bool isHumanOwned, const std::string& title = "");
    // An adventure battle's enemy team. It does not clear what it does not fill.
    void Init(const BattleInfo& battleInfo);
    // An opponent as the battle has it. It does not clear what it does not fill.
    void Init(const protocol::battle::PlayerState& playerState, const std::string& title = "");
    void Clear();

    bool IsActive() const { return Object().Active(); }
    void SetActive(bool active) { Object().SetActive(active); }

private:
    void OnAwake() override;
    void OnDestroy() override { Clear(); }
    // With report off the carousel only follows the active deck, and asks for nothing.
    void UpdateDecksCarousel(bool report);
    void OnSelectionChanged(int index);
    void ShowMainUnit(const std::string& cardName, int skinNumber);
    // Null for a name that the collection lacks: that slot stays empty.
    UnitPreview* SlotAt(int place) const;

    Handle<Text> _title;
    Handle<ui::UnitSkeletonContainer> _mainUnit;
    std::vector<Handle<UnitPreview>> _unitsPreview;
    std::vector<Handle<SpellPreview>> _spellsPreview;
    Handle<app::ThemeSwitcher> _classThemeSwitcher;
    Handle<DeckScrollView> _decksScrollView;
};

// One unit card on its own: portrait, numbers and, if the player owns it, its level and experience.
class UnitCardView : public Component {
public:
    void Init(const protocol::cards::UnitCardInfo& unitCardInfo);
    const std::string& CardName() const { return _cardName; }
    bool IsLocked() const { return _isLocked; }

private:
    Handle<ui::UnitAvatar> _avatar;
    Handle<ui::UnitStats> _unitStats;
    Handle<ui::LevelProgress> _level;
    std::string _cardName;
    bool _isLocked = false;
};

}  // namespace mg::modes
