// A list of every hero of the collection, in which a tap on an owned one begins a new deck for it: the hero goes into
// the first free slot, and once the server has made the deck it opens in the constructor.
#pragma once

#include "engine/scene/component.hpp"
#include "game/card_views/collection_item.hpp"
#include "game/cards/card_records.hpp"

namespace mg::game {
class CardsManager;
}

namespace mg::cards {

class AnimatedScroll;

class CreateNewDeck : public Component {
public:
    game::CollectionItem::ItemDataPtr CreateNewDeckHeroItemData(const game::HeroCardPtr& hero);
    void OnHeroChoosed(const game::HeroCardPtr& hero);
    void DoCreateNewDeck(const game::HeroCardPtr& hero);

    Event<> OnHeroChoosedEvent;

private:
    void OnStart() override;
    void OnHeroClick(const game::HeroCardPtr& hero);

    Handle<AnimatedScroll> _heroes;
    game::CardsManager* _cardsManager = nullptr;
};

}  // namespace mg::cards
