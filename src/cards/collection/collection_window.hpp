// The player's whole collection: heroes, units and spells in three tabbed lists, and the created decks. From it a
// card's page opens, a deck opens in the constructor, and a new deck is begun by choosing its hero.
#pragma once

#include "cards/constructor/collection_item.hpp"
#include "cards/model/card_records.hpp"
#include "engine/assets/template.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::ui {
class ToggleButton;
class ToggleButtonGroup;
}  // namespace mg::ui

namespace mg::cards {

class AnimatedScroll;
class CardsManager;
class ChooseHeroPlate;
class Deck;
class CollectionWindow : public ui::Window, public IHeroChooser {
public:
    // A hero item asks first: true if the window took the click for the hero plate.
    bool OnChooseHero(HeroCollectionItem& heroCollectionItem) override;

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
    void OnDeckItemClick(Deck& deck);
    void OnCollectionUpdated(const UpdateCardCollectionNotify& notify);
    void RefillHeroesScroll(const std::vector<HeroCardPtr>& cards, bool updateScroll, bool scrollToNew);
    void RefillUnitsScroll(const std::vector<UnitCardPtr>& cards, bool updateScroll, bool scrollToNew);
    void RefillSpellsScroll(const std::vector<SpellCardPtr>& cards, bool updateScroll, bool scrollToNew);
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
    Deck* _choosedDeck = nullptr;  // one of the manager's slots, which outlive every window
    CardsManager* _cardsManager = nullptr;
};

}  // namespace mg::cards
