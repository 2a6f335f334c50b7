// Puts units on the places of the gallery's bench, where there is no battle to make them.
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/units/unit_factory.hpp"
#include "drive/driver.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"

namespace mg::drive {

using namespace battle;

// Beside a place.
struct SampleUnit : Component {
    void OnStart() override { Stand(); }

    void Stand() const {
        auto& place = Object().Get<UnitPlace>();
        // The figures are fixed samples: attack 4 and health 20, with current and maximum health
        // both taken from the card, so the unit stands unhurt.
        const UnitCardModel card{.name = figure, .attackValue = 4, .abilityValue = ability, .healthValue = 20};
        const UnitCardState state{.unitCard = card,
                                  .placeNum = place.Place(),
                                  .currAttackValue = card.attackValue,
                                  .currMaxHealthValue = card.healthValue,
                                  .currHealthValue = card.healthValue};
        const auto model = std::make_shared<UnitCardStateModel>(1, state);
        // The name "Hidden" does double duty: it is the card's name and also turns the unit face
        // down, both in the model and on the place.
        model->isHide = figure == "Hidden";
        model->skinNumber = skin;
        model->SetMovedInRound(moved);

        // Clears the place before the new unit is made, as Stand may run many times on one place:
        // once at the start and again for each stand command.
        place.ResetAll();
        place.SetHideActive(model->isHide);
        Unit& unit = Handle(Object().FindInParents<UnitFactory>())->CreateUnit(model, place);
        unit.InitStats();
        unit.SetSelection(selection);
        for (const UnitEffectType type : effects) {
            // The effect is put into the model's list first and the unit is given that same entry,
            // so that the model and the view agree on what is active.
            unit.AddEffect(model->activeEffects.emplace_back(UnitEffect{int(type), type, 2}), true);
        }
    }

    std::string figure;
    int skin = 0;
    int ability = 0;
    bool moved = false;
    Platform::Selection selection{};
    std::vector<UnitEffectType> effects;
};

MG_COMPONENT(SampleUnit, Component, figure, skin, ability, moved, selection, effects);

namespace {

// Changes only the figure and the selection. Skin, ability, the moved mark and the effects stay as
// the bench has them. The first bench with this place number is used, and the unit's name is read
// only once it is found.
const Command kStand("stand PLACE UNIT", "put a fresh unit on a place of gallery/units", [](Driver&, Words& words) {
    const int place = words.Integer();
    for (SampleUnit* sample : World::Current().FindAll<SampleUnit>()) {
        if (sample->Object().Get<UnitPlace>().Place() != place) continue;
        sample->figure = words.Word();
        sample->selection = Platform::Selection::None;
        return sample->Stand();
    }
    throw Failure("no bench has this place");
});

}  // namespace
}  // namespace mg::drive
