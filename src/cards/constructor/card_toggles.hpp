// The toggles of the card windows: a tab that stands for a kind of card, a filter of units or spells, and a deck's
// number with the group that picks a deck by it.
#pragma once

#include "protocol/cards/cards_fwd.hpp"
#include "ui/kit/toggle_button.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::cards {

enum class UnitFilterType { Melee, Range, Support };
enum class SpellFilterType { Attack, Heal, Effect };

class CollectionToggleButton : public ui::SpriteToggleButton {
public:
    protocol::cards::CardType Type{};
};

class UnitFilterToggle : public ui::SpriteToggleButton {
public:
    UnitFilterType Type = UnitFilterType::Melee;
};

class SpellFilterToggle : public ui::SpriteToggleButton {
public:
    SpellFilterType Type = SpellFilterType::Attack;
};

class DeckToggleButton : public ui::ColorToggleButton {
public:
    int DeckNumber = 0;
    Handle<Text> NumberText;
};

class DeckToggleButtonGroup : public ui::ToggleButtonGroup {
public:
    // As a click on the first toggle of that deck; nothing if there is none.
    void SetActiveDeck(int deckNumber);
};

}  // namespace mg::cards
