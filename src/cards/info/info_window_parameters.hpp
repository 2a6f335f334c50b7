// What the card info window opens on: one hero, unit or spell record, and whether its page offers level-ups and
// skins.
#pragma once

#include <variant>

#include "cards/model/card_records.hpp"

namespace mg::cards {

struct InfoWindowParameters {
    std::variant<HeroCardInfo, UnitCardInfo, SpellCardInfo> card;
    bool isInteractableContent = false;

    static InfoWindowParameters Create(auto info, bool isInteractableContent) {
        return {.card = std::move(info), .isInteractableContent = isInteractableContent};
    }
};

}  // namespace mg::cards
