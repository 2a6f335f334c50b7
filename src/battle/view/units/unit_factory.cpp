/*
 * Creates units by looking up a template under the name their model gives, and can also place and
 * initialise them.
 */
#include "battle/view/units/unit_factory.hpp"

#include <stdexcept>

#include "battle/view/units/place/unit_place.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(UnitFactory, Component, _folder);

Unit& UnitFactory::CreateUnit(const UnitCardStateModel& model) {
    // The folder is read at the first creation, and later calls reuse the map.
    if (_unitsAssetReferenceMap.empty()) _unitsAssetReferenceMap = UnitAssetReference::InFolder(_folder);

    // Hiding is tested first, so a hidden unit gets the "Hidden" template even if its model has a
    // card.
    const std::string name = model.isHide ? "Hidden" : model.unitCardModel ? model.unitCardModel->name : "";
    LogInfo("Create unit {}", name);
    const auto reference = _unitsAssetReferenceMap.find(name);
    if (reference == _unitsAssetReferenceMap.end()) throw std::invalid_argument("Can't create unit with name " + name);
    Unit& unit = reference->second.Instantiate(nullptr);
    unit.DestroyCallback.Subscribe(this, &UnitFactory::OnUnitDestroyed);
    return unit;
}

void UnitFactory::OnUnitDestroyed(Unit& unit) {
    LogInfo("[OnUnitDestroyed]: {0}, Releasing Instance {1}", unit.ToString(), unit.Object().Path());
}

Unit& UnitFactory::CreateUnit(const UnitStatePtr& model, UnitPlace& unitPlace) {
    Unit& unit = CreateUnit(*model);
    // Placing comes first, because Init searches the unit's parents for the battle controller.
    unitPlace.PlaceUnit(unit);
    unit.Init(model);
    return unit;
}

}  // namespace mg::battle
