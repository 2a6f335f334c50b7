/*
 * Binds one unit at a time to a place of the board and passes its events on. PlaceUnit parents and
 * turns the unit, hands it to the platform and subscribes to its events. A drag sets
 * _isUnitDragAction, and a release or cancellation is passed on only if that flag was set.
 * RemoveUnitFromPlace undoes the binding but leaves the unit alive, whereas DestroyUnit does both.
 */
#include "battle/view/units/place/unit_place.hpp"

#include "engine/animation/particle_system.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::battle {

MG_COMPONENT(UnitPlace, Component, _firstPlace, _secondPlace, _flipUnit, _attackPosition, _hideParticles, _killIcon,
             OnUnitDrag, UseUnitEvent, UseUnitFailedEvent, UseUnitCanceledEvent);

void UnitPlace::OnAwake() {
    // The battle may have numbered it before it woke.
    if (_place == 0) SetPlace(_firstPlace);
}

void UnitPlace::SetPlace(int place) {
    _place = place;
    Object().name = fmt::format("Unit place {}", place);
}

Platform& UnitPlace::GetPlatform() const {
    // Searched for once and then cached. The result is used without a check, so a Platform must
    // exist below this object, active or not.
    if (!_platform) _platform = Object().FindInChildren<Platform>(Inactive::Include);
    return *_platform;
}

void UnitPlace::PlaceUnit(Unit& unit) {
    if (_unit) DestroyUnit();
    _unit = &unit;
    unit.Object().SetParent(&Object());
    unit.Flip(_flipUnit);
    GetPlatform().HandlePlaceUnit(unit);

    _unitSubscriptions.push_back(unit.OnUnitDrag.Subscribe(std::bind_front(&UnitPlace::HandleUnitDrag, this)));
    _unitSubscriptions.push_back(unit.OnUnitPointerUp.Subscribe([this](Unit&, Vec2 position) {
        // Clearing the flag while reading it ends the drag, so a mere tap raises nothing.
        if (std::exchange(_isUnitDragAction, false)) UseUnitEvent.Raise(*this, position);
    }));
    _unitSubscriptions.push_back(unit.OnUnitPointerCancel.Subscribe([this] {
        if (std::exchange(_isUnitDragAction, false)) UseUnitFailedEvent.Raise(*this);
    }));
    // A place that is being destroyed takes its unit with it, and has nobody left to tell.
    _unitSubscriptions.push_back(unit.DestroyCallback.Subscribe([this] {
        if (!Object().Doomed()) RemoveUnitFromPlace();
    }));
    OnUnitAssignedToPlace.Raise(unit);
}

void UnitPlace::HandleUnitDrag(Unit& unit, Vec2 position) {
    if (!unit.IsCurrentMoveUnit()) return;
    _isUnitDragAction = true;
    OnUnitDrag.Raise(*this, position);
}

void UnitPlace::RemoveUnitFromPlace() {
    if (!_unit) return;
    _unitSubscriptions.clear();
    _isUnitDragAction = false;
    GetPlatform().HandleUnitDestroy();
    SetKillIconActive(false);
    LogInfo("Removing unit {0} from place #{1}", _unit->ToString(), _place);
    // Raised while _unit is still set, so listeners can still reach the unit through GetUnit.
    OnUnitRemovedFromPlace.Raise(*_unit);
    _unit = nullptr;
}

void UnitPlace::DestroyUnit() {
    // A copy, because RemoveUnitFromPlace empties _unit. It also drops the subscriptions, so the
    // destruction below does not call back into this place.
    const Handle unit = _unit;
    RemoveUnitFromPlace();
    if (unit) unit->Object().DestroyNow();
}

void UnitPlace::ResetAll() {
    DestroyUnit();
    GetPlatform().ResetAll();
}

void UnitPlace::SetHideActive(bool isActive) {
    if (isActive) {
        _hideParticles->Object().SetActive(true);
        _hideParticles->Play();
    } else {
        _hideParticles->Stop();
    }
}

}  // namespace mg::battle
