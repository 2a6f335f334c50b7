// One place of the board. It holds at most one unit, and passes the drags of that unit on to the scene.
#pragma once

#include <vector>

#include "battle/view/units/unit.hpp"

namespace mg::inline engine {
class ParticleSystem;
}

namespace mg::battle {

class UnitPlace : public Component, public IUnitPlace {
public:
    Event<Unit&> OnUnitAssignedToPlace;
    Event<Unit&> OnUnitRemovedFromPlace;

    // The drag of the unit that was chosen to act, its release and its cancellation.
    Event<UnitPlace&, Vec2> OnUnitDrag;
    Event<UnitPlace&, Vec2> UseUnitEvent;
    Event<UnitPlace&> UseUnitFailedEvent;
    Event<UnitPlace&> UseUnitCanceledEvent;  // never raised

    int Place() const override { return _place; }
    // Also names the object "Unit place N".
    void SetPlace(int place);
    // The order is normal when the human has the table's first seat.
    void UpdatePlace(bool isNormalOrder) { SetPlace(isNormalOrder ? _firstPlace : _secondPlace); }

    Unit* GetUnit() const { return _unit; }
    IUnitPresenter* UnitPresenter() const override { return GetUnit(); }
    bool IsVacant() const { return !_unit; }
    Platform& GetPlatform() const;
    // Where a melee attacker stands to strike this place, in the world.
    Vec2 AttackPosition() const { return _attackPosition->WorldPosition(); }

    // Destroys the unit that stood here.
    void PlaceUnit(Unit& unit);
    void DestroyUnit();
    void RemoveUnitFromPlace();
    void ResetAll();

    void SetHideActive(bool isActive);
    void SetKillIconActive(bool isActive) { _killIcon->SetActive(isActive); }

private:
    void OnAwake() override;
    void HandleUnitDrag(Unit& unit, Vec2 position);

    int _firstPlace = 0;
    int _secondPlace = 0;
    bool _flipUnit = false;
    Handle<SceneObject> _attackPosition;
    Handle<ParticleSystem> _hideParticles;
    Handle<SceneObject> _killIcon;

    int _place = 0;
    mutable Handle<Platform> _platform;
    Handle<Unit> _unit;
    std::vector<Subscription> _unitSubscriptions;
    bool _isUnitDragAction = false;
};

}  // namespace mg::battle
