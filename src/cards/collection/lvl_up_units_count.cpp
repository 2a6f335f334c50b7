#include "cards/collection/lvl_up_units_count.hpp"

#include <string>

#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/game_card_service.hpp"
#include "net/hub/app_service.hpp"

namespace mg::cards {

MG_COMPONENT(LvlUpUnitsCount, Component, _countText, _countHeroes, _countUnits, _countSpells);

void LvlUpUnitsCount::OnAwake() {
    net::Service<game::GameCardService>().CardCollectionUpdated.Subscribe(
        this, [this](const game::UpdateCardCollectionNotify&) { SetCount(Count()); });
    SetCount(Count());
}

// A new unit that may also level up counts twice.
int LvlUpUnitsCount::Count() const {
    const game::CardsManager& cards = game::CardsManager::Current();
    int count = 0;
    if (_countHeroes) count += cards.NewCardsCount(game::CardType::HERO);
    if (_countUnits) count += cards.NewCardsCount(game::CardType::UNIT) + cards.LvlUpUnitCardsCount();
    if (_countSpells) count += cards.NewCardsCount(game::CardType::SPELL);
    return count;
}

// An inactive badge is still subscribed, as its own object is the one that goes.
void LvlUpUnitsCount::SetCount(int count) {
    _countText->SetText(std::to_string(count));
    Object().SetActive(count != 0);
}

}  // namespace mg::cards
