// The plate that says how a unit attacks and what else it can do, or what a hero's ability does.
#pragma once

#include <string>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/math/geometry.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::battle {

class Unit;
struct HeroModel;

class AttackTypePlate : public Component {
public:
    // It stands at the first of its places that lies over none of the units that the chosen one may target now, or
    // else at the one that hides the least of them.
    void Show(const Unit& unit, const std::vector<const Unit*>& targets = {});
    void Show(const HeroModel& heroModel);
    void Hide();

private:
    // Without an icon the plate keeps its own, which is that of melee.
    void Show(const std::string& text, Sprite icon, bool hasAbility);
    void PlaceClearOf(const std::vector<const Unit*>& targets);

    std::vector<Handle<Text>> _attackTypeText;
    std::vector<Handle<Image>> _attackTypeIcons;
    Sprite _rangeSprite;
    Handle<Text> _abilityTypeText;
    Handle<SceneObject> _attackPlate;
    Handle<SceneObject> _attackWithAbilityPlate;

    // Where it may stand, the first one first; none keeps it where the template puts it.
    std::vector<Vec2> _places;

    bool _isShowing = false;
};

}  // namespace mg::battle
