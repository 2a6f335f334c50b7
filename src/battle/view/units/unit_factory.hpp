// Makes units from the templates that bear their names.
#pragma once

#include <map>
#include <string>

#include "battle/view/units/unit.hpp"
#include "ui/windows/asset_reference.hpp"

namespace mg::battle {

using UnitAssetReference = ui::AssetReferenceGeneric<Unit>;

class UnitFactory : public Component {
public:
    // Both throw std::invalid_argument for a name without a template.
    Unit& CreateUnit(const UnitCardStateModel& model);
    // Also places the unit and gives it its model.
    Unit& CreateUnit(const UnitStatePtr& model, UnitPlace& unitPlace);

private:
    // A unit's instance goes with its object, so there is nothing left to do but say so.
    static void OnUnitDestroyed(Unit& unit);

    std::string _folder = "battle/units";
    std::map<std::string, UnitAssetReference> _unitsAssetReferenceMap;
};

}  // namespace mg::battle
