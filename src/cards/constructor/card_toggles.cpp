/*
 * Registers the toggles of the card windows and lets code pick a deck by number. The pick goes
 * through the group's own click handler, so it takes the same path as a click.
 */
#include "cards/constructor/card_toggles.hpp"

#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "protocol/cards/cards.hpp"

namespace mg::cards {

MG_COMPONENT(CollectionToggleButton, ui::SpriteToggleButton, Type);
MG_COMPONENT(UnitFilterToggle, ui::SpriteToggleButton, Type);
MG_COMPONENT(SpellFilterToggle, ui::SpriteToggleButton, Type);
MG_COMPONENT(DeckToggleButton, ui::ColorToggleButton, DeckNumber, NumberText);
MG_COMPONENT(DeckToggleButtonGroup, ui::ToggleButtonGroup, SetActiveDeck);

void DeckToggleButtonGroup::SetActiveDeck(int deckNumber) {
    for (const Handle<ui::ToggleButton>& toggle : Toggles()) {
        // Toggles of other kinds give null here and are passed over.
        auto* deckToggle = dynamic_cast<DeckToggleButton*>(toggle.Get());
        if (deckToggle && deckToggle->DeckNumber == deckNumber) return OnToggleClicked(*deckToggle);
    }
}

}  // namespace mg::cards
