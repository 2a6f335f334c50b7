#include "cards/collection/lvl_up_units_count.hpp"

#include <string>

#include "cards/model/cards_manager.hpp"
#include "cards/service/game_card_service.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "net/hub/app_service.hpp"

namespace mg::cards {

MG_COMPONENT(LvlUpUnitsCount, Component, _countText, _countHeroes, _countUnits, _countSpells);

void LvlUpUnitsCount::OnAwake() {
    net::Service<GameCardService>().CardCollectionUpdated.Subscribe(
        this, [this](const UpdateCardCollectionNotify&) { SetCount(Count()); });
    SetCount(Count());
}

// A new unit that may also level up counts twice.
int LvlUpUnitsCount::Count() const {
    const CardsManager& cards = CardsManager::Current();
    int count = 0;
    if (_countHeroes) count += cards.NewCardsCount(CardType::HERO);
    if (_countUnits) count += cards.NewCardsCount(CardType::UNIT) + cards.LvlUpUnitCardsCount();
    if (_countSpells) count += cards.NewCardsCount(CardType::SPELL);
    return count;
}

// An inactive badge is still subscribed, as its own object is the one that goes.
void LvlUpUnitsCount::SetCount(int count) {
    _countText->SetText(std::to_string(count));
    Object().SetActive(count != 0);
}

}  // namespace mg::cards
