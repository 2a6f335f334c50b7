// The player's whole collection: heroes, units and spells in three tabbed lists, and the created decks. From it a
// card's page opens, a deck opens in the constructor, and a new deck is begun by choosing its hero.
#pragma once

#include "engine/assets/template.hpp"
#include "game/card_views/collection_item.hpp"
#include "game/cards/card_records.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {
class ToggleButton;
class ToggleButtonGroup;
}  // namespace mg::ui

namespace mg::game {
class CardsManager;
class Deck;
}  // namespace mg::game

namespace mg::cards {

class AnimatedScroll;
class ChooseHeroPlate;
class CollectionWindow : public ui::Window, public game::IHeroChooser {
public:
    // A hero item asks first: true if the window took the click for the hero plate.
    bool OnChooseHero(game::HeroCollectionItem& heroCollectionItem) override;

    void OnCollectionSwitched(ui::ToggleButton& toggle);
    void OnUnitFilterChoosed(ui::ToggleButton& toggle);
    void OnSpellFilterChoosed(ui::ToggleButton& toggle);
    void OnUnitFilterSwitchedOff();
    void OnSpellFilterSwitchedOff();
    void OnCreateDeckButtonClicked();
    void OnChooseHeroButtonClick();
    void OnCollectionHided();
    void OnCollectionShown();
    void UpdateDecks();

    void OnBackButtonPressed() override;

    Event<> CollectionShownEvent;
    Event<> onLockedHeroCardClick;
    Event<> onLockedUnitCardClick;
    Event<> onLockedSpellCardClick;

    AnimatedScroll* CurrentScroll() const { return _currentScroll.Get(); }
    bool IsChoosingHero() const;

protected:
    void OnAwake() override;
    Routine InitCoroutine(std::any parameters) override;

private:
    void UpdateTutorialMemory();
    void OnDeckItemClick(game::Deck& deck);
    void OnCollectionUpdated(const game::UpdateCardCollectionNotify& notify);
    void RefillHeroesScroll(const std::vector<game::HeroCardPtr>& cards, bool updateScroll, bool scrollToNew);
    void RefillUnitsScroll(const std::vector<game::UnitCardPtr>& cards, bool updateScroll, bool scrollToNew);
    void RefillSpellsScroll(const std::vector<game::SpellCardPtr>& cards, bool updateScroll, bool scrollToNew);
    template <class Info>
    void OnCardClick(const std::shared_ptr<Info>& card);
    // Plays the clip if the window has it, and says whether it did.
    bool Play(const char* clip);

    Template _deckScrollItemPrefab;
    Handle<SceneObject> _deckScrollContent;
    Handle<Text> _decksCountText;
    Handle<ui::ToggleButtonGroup> _toggleGroup;
    Handle<AnimatedScroll> _heroes;
    Handle<AnimatedScroll> _units;
    Handle<AnimatedScroll> _spells;
    Handle<ChooseHeroPlate> _chooseHeroPlate;
    Handle<SceneObject> _newDeckButton;
    bool _moveNewDeckButtonToListStart = false;
    bool _customClickHandler = false;

    Handle<AnimatedScroll> _currentScroll;
    game::Deck* _choosedDeck = nullptr;  // one of the manager's slots, which outlive every window
    game::CardsManager* _cardsManager = nullptr;
};

}  // namespace mg::cards
