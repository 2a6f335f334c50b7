#include "cards/collection/create_new_deck.hpp"

#include <algorithm>

#include "app/localization/l10n.hpp"
#include "cards/collection/animated_scroll.hpp"
#include "cards/model/cards_manager.hpp"
#include "cards/service/game_card_service.hpp"
#include "engine/reflection/describe.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::cards {

MG_COMPONENT(CreateNewDeck, Component, _heroes, OnHeroChoosedEvent);

// The heroes are listed once: later changes of the collection do not reach this list.
void CreateNewDeck::OnStart() {
    _cardsManager = net::Service<GameCardService>().CardsManager();
    std::vector<CollectionItem::ItemDataPtr> items;
    for (const HeroCardPtr& hero : std::vector(_cardsManager->HeroCards())) items.push_back(CreateNewDeckHeroItemData(hero));
    _heroes->RefillScroll(std::move(items), true);
}

CollectionItem::ItemDataPtr CreateNewDeck::CreateNewDeckHeroItemData(const HeroCardPtr& hero) {
    auto item = std::make_shared<CollectionItem::ItemData>();
    item->CardName = CardName(*hero);
    item->Data = hero;
    item->IsChoosed = false;
    item->IsDraggable = false;
    item->OnClickAction = Bound(this, [this, hero] { OnHeroClick(hero); });
    return item;
}

void CreateNewDeck::OnHeroClick(const HeroCardPtr& hero) {
    if (hero->isUserOwned) return OnHeroChoosed(hero);
    ui::WindowsManager::Current().ShowToast(app::L10n("collection_toast_cant_choose_this_hero"));
}

void CreateNewDeck::OnHeroChoosed(const HeroCardPtr& hero) {
    OnHeroChoosedEvent.Raise();
    DoCreateNewDeck(hero);
}

void CreateNewDeck::DoCreateNewDeck(const HeroCardPtr& hero) {
    const auto& decks = _cardsManager->Decks();
    const auto free = std::ranges::find_if(decks, [](const Deck* deck) { return !deck->IsCreated(); });
    if (free == decks.end()) return;
    Deck* deck = *free;
    // Only the server's yes makes the deck, and only then does it open.
    _cardsManager->AddCardToDeck(*deck, CardType::HERO, CardName(*hero), 0, Bound(this, [deck] {
                                     ui::WindowsManager::Current().OpenWindow(ui::WindowType::DeckConstructor, deck);
                                 }));
}

}  // namespace mg::cards
