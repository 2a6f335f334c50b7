// A player's hero: the portrait, and the button from which the human drags the hero's ability onto a unit.
#pragma once

#include "battle/engine/core/battle_types.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::ui {
class LockItemManager;
class PointerHandler;
class UnitSkeletonContainer;
}  // namespace mg::ui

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
    // Drops an aim that is under way.
    void OnMoveCanceled();
    void OnClose() { SetAbilityIconShown(false); }
    void OnOpen() { SetAbilityIconShown(true); }
    Vec2 AbilityPosition() const;

    // The pointer handler's calls, with points in the world.
    void OnPointerDown(Vec2 position);
    void OnDrag(Vec2 position);
    void OnPointerUp(Vec2 position);
    void OnPointerClick() { DeliverAbilityEndIfNeeded(); }
    void OnPointerCanceled() { DeliverAbilityEndIfNeeded(); }
    void DeliverAbilityEndIfNeeded();

private:
    void OnAwake() override { SetCanUse(false); }
    bool CanAim() const { return _isPlayer && _canUse; }
    void SetAbilityIconShown(bool isShown);

    bool _isPlayer = false;  // the human's
    Handle<SceneObject> _heroAvatarPlace;
    Handle<Text> _abilityCost;
    Handle<Text> _abilityInfo;
    Handle<Image> _abilityIcon;
    Handle<ui::LockItemManager> _abilityButtonLockManager;
    Handle<SceneObject> _selection;
    Handle<ui::PointerHandler> _abilityPointerHandler;
    Handle<ui::UnitSkeletonContainer> _heroSkeletonContainer;

    HeroClass _heroClass{};
    bool _canUse = false;
    bool _wasAbilityStart = false;
};

}  // namespace mg::battle
