// Lets the clip of a badge or an effect bring the look of the unit on its place up to date, at the frame of its choice.
#include "battle/view/units/place/unit_place.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

class AbstractUnitPropertyApplier : public Component {
public:
    virtual void Apply() = 0;

protected:
    // Null if the place is empty, or its unit is placed but not bound to the battle yet.
    Unit* GetUnit() const {
        const auto* place = Object().FindInParents<UnitPlace>();
        Unit* unit = place ? place->GetUnit() : nullptr;
        return unit && unit->UnitCardStateModel() ? unit : nullptr;
    }
};

class StunningEffectUnitPropertyApplier : public AbstractUnitPropertyApplier {
public:
    void Apply() override {
        if (Unit* unit = GetUnit()) unit->ForceUpdateUnitAbleToMakeMoveVisuals();
    }
};

MG_COMPONENT(AbstractUnitPropertyApplier, Component, Apply);
MG_COMPONENT(StunningEffectUnitPropertyApplier, AbstractUnitPropertyApplier);

}  // namespace mg::battle
