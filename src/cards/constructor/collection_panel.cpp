/*
 * Fills a scroll list with card entries, narrows it by the chosen filter and marks the cards that
 * the window's deck contains. The full set of entries is kept apart from what the list shows, so
 * filters start from the full set and switching them off restores it. Every refill ends with a
 * pass over the cells that sets the marks.
 */
#include "cards/constructor/collection_panel.hpp"

#include <algorithm>

#include "app/sound/sound_service.hpp"
#include "cards/constructor/card_toggles.hpp"
#include "cards/constructor/deck_window.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/scene_object.hpp"
#include "game/cards/cards_manager.hpp"
#include "ui/kit/lists/scroll_list.hpp"

namespace mg::cards {

MG_COMPONENT(CollectionPanel, DeckPanel, _scroll, OnUnitFilterChoosed, OnSpellFilterChoosed, OnFilterSwitchedOff);

void CollectionPanel::OnStart() {
    _cardsManager = app::AllServices::Find<game::CardsManager>();
}

void CollectionPanel::Show(std::vector<ItemDataPtr> items) {
    DeckPanel::Show();
    if (IsVisible()) UpdateItems(std::move(items), false);
}

void CollectionPanel::UpdateItems(std::vector<ItemDataPtr> items, bool keepScrollPosition) {
    _items = std::move(items);
    RefillScroll(_items, keepScrollPosition);
}

void CollectionPanel::RefillScroll(std::vector<ItemDataPtr> items, bool keepScrollPosition) {
    const int count = int(items.size());
    // The list's adapter holds this vector jointly with the function, which returns long before
    // later cells are asked for.
    const auto shared = std::make_shared<const std::vector<ItemDataPtr>>(std::move(items));
    _scroll->totalCount = count;
    _scroll->adapter = {.itemAt = [shared](int index) { return std::any(shared->at(std::size_t(index))); }};
    if (keepScrollPosition) {
        _scroll->RefreshCells();
    } else {
        _scroll->RefillCells(0);
    }
    // Has to follow the refill, since the marks are set on the cells that exist at that moment.
    RefreshItemsSelection();
}

void CollectionPanel::RefreshItemsSelection() {
    const game::Deck* deck = Window().GetDeck();
    for (SceneObject* cell : _scroll->content->Children()) {
        auto* item = cell->Find<game::CollectionItem>();
        // Without a deck the marks stay as they are.
        if (item && deck) item->SetChoosed(deck->ContainsCard(item->Name()));
    }
}

void CollectionPanel::SetScrollVisible(bool isVisible) {
    _scroll->Object().SetActive(isVisible);
}

void CollectionPanel::Hide(bool silent) {
    if (IsVisible()) SetScrollVisible(true);
    DeckPanel::Hide(silent);
}

void CollectionPanel::OnHided() {
    DeckPanel::OnHided();
    // Cells go only once the hide has ended, so a panel with a hide clip keeps its cards while the
    // clip plays.
    _scroll->ClearCells();
}

// Matches by card name and keeps the panel's order: entries A, B, C with the cards C and A give A,
// C. An entry whose card is not among those given is dropped from view but stays in the full set.
template <class Card>
void CollectionPanel::ShowFiltered(const std::vector<std::shared_ptr<Card>>& cards) {
    std::vector<ItemDataPtr> kept;
    for (const ItemDataPtr& item : _items) {
        const bool listed =
            std::ranges::any_of(cards, [&](const auto& card) { return game::CardName(*card) == item->CardName; });
        if (listed) kept.push_back(item);
    }
    RefillScroll(std::move(kept), false);
}

void CollectionPanel::OnUnitFilterChoosed(ui::ToggleButton& toggle) {
    const auto* filter = dynamic_cast<const UnitFilterToggle*>(&toggle);
    // A toggle of another kind is ignored, without even the sound.
    if (!filter) return;
    if (_soundService) _soundService->PlaySound(app::SoundId::CollectionItemsFilterClick);
    if (!_cardsManager) return;
    switch (filter->Type) {
    case UnitFilterType::Melee: return ShowFiltered(_cardsManager->MeleeUnits());
    case UnitFilterType::Range: return ShowFiltered(_cardsManager->RangeUnits());
    case UnitFilterType::Support: return ShowFiltered(_cardsManager->SupportsUnits());
    }
}

void CollectionPanel::OnSpellFilterChoosed(ui::ToggleButton& toggle) {
    const auto* filter = dynamic_cast<const SpellFilterToggle*>(&toggle);
    if (!filter) return;
    if (_soundService) _soundService->PlaySound(app::SoundId::CollectionItemsFilterClick);
    if (!_cardsManager) return;
    switch (filter->Type) {
    case SpellFilterType::Attack: return ShowFiltered(_cardsManager->AttackCards());
    case SpellFilterType::Heal: return ShowFiltered(_cardsManager->HealCards());
    case SpellFilterType::Effect: return ShowFiltered(_cardsManager->BuffCards());
    }
}

void CollectionPanel::OnFilterSwitchedOff() {
    if (_soundService) _soundService->PlaySound(app::SoundId::CollectionItemsFilterOffClick);
    RefillScroll(_items, false);
}

}  // namespace mg::cards
