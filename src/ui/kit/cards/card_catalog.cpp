/*
 * Gives the card views a catalogue to ask even where none has been provided, so callers of Current
 * need no null check.
 */
#include "ui/kit/cards/card_catalog.hpp"

#include "engine/scene/world.hpp"

namespace mg::ui {
namespace {

struct EmptyCatalog : ICardCatalog {
    const protocol::cards::SpellCardInfo* GetSpellCardInfo(std::string_view) const override { return nullptr; }
    protocol::card::HeroClass GetCardHeroClass(std::string_view) const override {
        return protocol::card::HeroClass::COMMON;
    }
};

}  // namespace

const ICardCatalog& ICardCatalog::Current() {
    static const EmptyCatalog kEmpty;
    // Looked up on each call, so a catalogue provided later takes the place of the empty one.
    const auto* provided = World::Current().FindLocal<ICardCatalog>();
    return provided ? *provided : kEmpty;
}

}  // namespace mg::ui
