// The deck constructor's sliding list of the unit or the spell cards that a deck may take, with three filters and a
// mark on each card that the deck holds.
#pragma once

#include <vector>

#include "cards/constructor/deck_panel.hpp"

namespace mg::ui {
class ScrollList;
class ToggleButton;
}  // namespace mg::ui

namespace mg::game {
class CardsManager;
}

namespace mg::cards {

class CollectionPanel : public DeckPanel {
public:
    using ItemDataPtr = game::CollectionItem::ItemDataPtr;

    using DeckPanel::Show;
    void Show(std::vector<ItemDataPtr> items);
    using DeckPanel::Hide;
    void Hide(bool silent) override;
    void OnHided() override;
    // The whole list, whatever filter is on.
    void UpdateItems(std::vector<ItemDataPtr> items, bool keepScrollPosition);
    void RefillScroll(std::vector<ItemDataPtr> items, bool keepScrollPosition);
    void RefreshItemsSelection();
    void SetScrollVisible(bool isVisible);

    // The filter group's handlers.
    void OnUnitFilterChoosed(ui::ToggleButton& toggle);
    void OnSpellFilterChoosed(ui::ToggleButton& toggle);
    void OnFilterSwitchedOff();

    const std::vector<ItemDataPtr>& Items() const { return _items; }

private:
    void OnStart() override;
    // Those of the panel's items that are in the list.
    template <class Card>
    void ShowFiltered(const std::vector<std::shared_ptr<Card>>& cards);

    Handle<ui::ScrollList> _scroll;
    std::vector<ItemDataPtr> _items;
    game::CardsManager* _cardsManager = nullptr;
};

}  // namespace mg::cards
