/*
 * Builds a clickable list entry for each hero of the collection and turns a click on an owned hero
 * into a request for a new deck. A click on a hero the player lacks ends in a toast. For an owned
 * one, listeners of the event are told first, then the first slot without a created deck is looked
 * up and the hero is sent to it. The constructor opens from the callback of that request.
 */
#include "cards/collection/create_new_deck.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "cards/collection/animated_scroll.hpp"
#include "engine/reflection/describe.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::cards {

MG_COMPONENT(CreateNewDeck, Component, _heroes, OnHeroChoosedEvent);

// The heroes are listed once: later changes of the collection do not reach this list.
void CreateNewDeck::OnStart() {
    _cardsManager = net::Service<game::GameCardService>().CardsManager();
    std::vector<game::CollectionItem::ItemDataPtr> items;
    for (const game::HeroCardPtr& hero : std::vector(_cardsManager->HeroCards()))
        items.push_back(CreateNewDeckHeroItemData(hero));
    _heroes->RefillScroll(std::move(items), true);
}

game::CollectionItem::ItemDataPtr CreateNewDeck::CreateNewDeckHeroItemData(const game::HeroCardPtr& hero) {
    auto item = std::make_shared<game::CollectionItem::ItemData>();
    item->CardName = game::CardName(*hero);
    item->Data = hero;
    item->IsChoosed = false;
    item->IsDraggable = false;
    // The entry keeps its own share of the hero's record, and ownership is read from it at the
    // click, not when the list is built.
    item->OnClickAction = Bound(this, [this, hero] { OnHeroClick(hero); });
    return item;
}

void CreateNewDeck::OnHeroClick(const game::HeroCardPtr& hero) {
    if (hero->isUserOwned) return OnHeroChoosed(hero);
    ui::WindowsManager::Current().ShowToast(app::L10n("collection_toast_cant_choose_this_hero"));
}

void CreateNewDeck::OnHeroChoosed(const game::HeroCardPtr& hero) {
    // Raised before a slot is looked for, so it tells of the choice and does not promise that a
    // deck exists.
    OnHeroChoosedEvent.Raise();
    DoCreateNewDeck(hero);
}

void CreateNewDeck::DoCreateNewDeck(const game::HeroCardPtr& hero) {
    const auto& decks = _cardsManager->Decks();
    const auto free = std::ranges::find_if(decks, [](const game::Deck* deck) { return !deck->IsCreated(); });
    // With every slot taken no request is sent and nothing opens.
    if (free == decks.end()) return;
    game::Deck* deck = *free;
    // Only the server's yes makes the deck, and only then does it open.
    _cardsManager->AddCardToDeck(*deck, game::CardType::HERO, game::CardName(*hero), 0, Bound(this, [deck] {
                                     ui::WindowsManager::Current().OpenWindow(ui::WindowType::DeckConstructor, deck);
                                 }));
}

}  // namespace mg::cards
