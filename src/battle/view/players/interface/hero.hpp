// A player's hero: the portrait, and the button from which the human drags the hero's ability onto a unit.
#pragma once

#include "battle/engine/core/battle_types.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::battle {

struct HeroModel;

class Hero : public Component {
public:
    // Every start has exactly one end, which comes before the use.
    Event<> OnAbilityStart;
    Event<> OnAbilityEnd;
    Event<Vec2> OnAbilityDrag;
    Event<Vec2> OnAbilityUse;

    void Init(const HeroModel& hero);
    HeroClass GetHeroClass() const { return _heroClass; }
    bool CanUse() const { return _canUse; }
    void SetCanUse(bool canUse);
    void OnMoveCanceled() { DeliverAbilityEndIfNeeded(); }
    Vec2 AbilityPosition() const;

    // The pointer handler's calls, with points in the world.
    void OnPointerDown(Vec2 position);
    void OnDrag(Vec2 position);
    void OnPointerUp(Vec2 position);
    void OnPointerClick() { DeliverAbilityEndIfNeeded(); }
    void OnPointerCanceled() { DeliverAbilityEndIfNeeded(); }

private:
    void OnAwake() override { SetCanUse(false); }
    bool CanAim() const { return _isPlayer && _canUse; }
    void DeliverAbilityEndIfNeeded();

    bool _isPlayer = false;  // the human's
    Handle<Image> _portrait;
    Handle<Text> _abilityCost;
    Handle<Image> _abilityIcon;
    Handle<SceneObject> _ability;
    Handle<SceneObject> _selection;

    HeroClass _heroClass{};
    bool _canUse = false;
    bool _wasAbilityStart = false;
};

}  // namespace mg::battle
