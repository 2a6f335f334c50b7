// Where a long press on a card of the hand asks for the card's full description. The card information window is
// bound here by whoever builds it; without it a long press shows nothing.
#pragma once

#include "app/services/all_services.hpp"
#include "battle/engine/core/card_models.hpp"

namespace mg::battle {

class ICardInformation : public app::IService {
public:
    // Null while nobody shows card information.
    static ICardInformation* Instance() { return app::AllServices::Find<ICardInformation>(); }

    virtual void ShowSpellCardInformation(const SpellCardStateModel& card) = 0;
};

}  // namespace mg::battle
