// A badge on a unit place that shows one kind of lasting effect on whatever unit stands there: whether it has any,
// and their values added up. It keeps its own list from the unit's effect events, and its animator decides when a
// change shows: the animation calls UpdateVisuals at that moment.
#pragma once

#include <vector>

#include "battle/view/units/unit.hpp"

namespace mg::inline engine {
class Animator;
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::battle {

class UnitPlace;

class UnitEffectPresenter : public Component {
public:
    static constexpr char EffectAddedTrigger[] = "EffectAdded";
    static constexpr char EffectChangedTrigger[] = "EffectChanged";
    static constexpr char EffectRemovedTrigger[] = "EffectRemoved";
    static constexpr char UpdateVisualsTrigger[] = "UpdateVisuals";

    bool HasActiveEffect() const { return !_unitEffects.empty(); }
    const std::vector<UnitEffect>& UnitEffects() const { return _unitEffects; }
    Unit* CurrentUnit() const { return _unit; }

    void Present(Unit* unit);
    void SetUnit(Unit* unit);
    void UpdateVisuals();

    void HandleUnitAssignedToPlace(Unit& unit);
    void HandleUnitDestroy(Unit& unit);
    void HandleAddEffectAction(const UnitEffect& unitEffect, bool isInitState);
    void HandleChangeEffectAction(const UnitEffect& unitEffect);
    void HandleRemoveEffectAction(const UnitEffect& unitEffect);
    void HandleUnitUpdateStats() { SetUpdateVisualsTrigger(); }
    void HandleUnitSetHealth(int, int, int, bool) { SetUpdateVisualsTrigger(); }
    void HandleUnitUpdateHealth() { SetUpdateVisualsTrigger(); }

private:
    enum class Change { Added, Changed, Removed };

    void OnAwake() override;
    void OnDestroy() override;
    void TrySetUnitEffect(const UnitEffect& unitEffect, Change change, bool animate);
    void OnUnitEffectStateChanged(const char* trigger, bool animate);
    void SetUpdateVisualsTrigger();
    void UpdateUnitEffectsFromCurrentUnit();
    void SubscribeToUnitEffectEvents();
    void UnsubscribeFromUnitEffectEvents() { _unitSubscriptions.clear(); }

    UnitEffectType _unitEffectType = UnitEffectType{};
    Handle<Image> _effectIcon;
    Handle<Text> _effectAmountLabel;
    Handle<app::ThemeSwitcher> _themeSwitcher;
    Handle<Animator> _stateAnimator;

    Handle<UnitPlace> _unitPlace;
    Subscription _placeSubscription;
    Handle<Unit> _unit;
    std::vector<Subscription> _unitSubscriptions;
    std::vector<UnitEffect> _unitEffects;
};

}  // namespace mg::battle
