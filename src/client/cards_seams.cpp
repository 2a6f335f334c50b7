/*
 * Opens the card info window for the battle by turning battle state into the window's parameters.
 * A spell of the hand is looked up by name in the collection and shown at once, while for a unit
 * only the parameters are built and the caller opens the window. BindCardsSeams registers both
 * adapters.
 */
#include "client/cards_seams.hpp"

#include <memory>

#include "battle/view/players/hand/card_information.hpp"
#include "battle/view/units/unit.hpp"
#include "battle/view/window/battle_window.hpp"
#include "engine/device/log.hpp"
#include "engine/scene/world.hpp"
#include "game/cards/cards_manager.hpp"
#include "game/cards/info_window_parameters.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::client {
namespace {

// A spell of the hand is shown as the collection has it, with nothing to choose.
struct CardInformation : battle::ICardInformation {
    void ShowSpellCardInformation(const battle::SpellCardStateModel& card) override {
        const auto* spell = card.SpellCard();
        const auto* collection = app::AllServices::Find<game::CardsManager>();
        // A card without a spell, or a scene without a collection, is passed over silently; only a
        // name that the collection does not know is worth a warning.
        if (!spell || !collection) return;
        auto record = collection->GetSpellCardInfo(spell->name);
        if (!record) return LogWarning("The collection has no spell \"{}\" to show", spell->name);
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::Info,
                                                 game::InfoWindowParameters::Create(record, false));
    }
};

struct UnitInfoWindow : battle::IUnitInfoWindow {
    std::any CreateParameters(const battle::Unit& unit, int attackBuff, int maxHealthBuff) override {
        const auto& state = unit.UnitCardStateModel();
        // A unit without a card state still gets a card, at level 0 with skin 0 and a default
        // unitCard.
        game::BattleUnitCard card{.level = state ? state->level : 0, .skinNumber = state ? state->skinNumber : 0};
        if (state && state->unitCardModel) card.unitCard = *state->unitCardModel;
        // Only the effects are kept, in the map's own order; their ids are dropped.
        for (const auto& [id, effect] : unit.ActiveEffects()) card.activeEffects.push_back(effect);
        auto parameters = game::InfoWindowParameters::Create(std::move(card), false);
        parameters.AttackBuff = attackBuff;
        parameters.MaxHealthBuff = maxHealthBuff;
        return parameters;
    }
};

}  // namespace

// The two go to different registries: the spell window to AllServices, the unit window to the
// current world.
void BindCardsSeams() {
    app::AllServices::RegisterSingle<battle::ICardInformation>(std::make_shared<CardInformation>());
    World::Current().Provide<battle::IUnitInfoWindow>(std::make_shared<UnitInfoWindow>());
}

}  // namespace mg::client
