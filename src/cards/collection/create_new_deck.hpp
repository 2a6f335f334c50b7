// A list of every hero of the collection, in which a tap on an owned one begins a new deck for it: the hero goes into
// the first free slot, and once the server has made the deck it opens in the constructor.
#pragma once

#include "cards/constructor/collection_item.hpp"
#include "cards/model/card_records.hpp"
#include "engine/scene/component.hpp"

namespace mg::cards {

class AnimatedScroll;
class CardsManager;

class CreateNewDeck : public Component {
public:
    CollectionItem::ItemDataPtr CreateNewDeckHeroItemData(const HeroCardPtr& hero);
    void OnHeroChoosed(const HeroCardPtr& hero);
    void DoCreateNewDeck(const HeroCardPtr& hero);

    Event<> OnHeroChoosedEvent;

private:
    void OnStart() override;
    void OnHeroClick(const HeroCardPtr& hero);

    Handle<AnimatedScroll> _heroes;
    CardsManager* _cardsManager = nullptr;
};

}  // namespace mg::cards
