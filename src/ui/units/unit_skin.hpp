// One look of a unit. Several skins may dress the same skeleton, as long as each has an object of its own.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/assets/template.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Animator;
class Skeleton;
}  // namespace mg::inline engine

namespace mg::ui {

class UnitSkin : public Component {
public:
    virtual void LoadSkin() = 0;
    virtual void UnloadSkin() = 0;

    Handle<Skeleton> skeleton;
};

struct UiUnitSkinData {
    std::string skin;  // a name that the skeleton lacks gives its default skin
};

class UiUnitSkin : public UnitSkin {
public:
    void LoadSkin() override;
    void UnloadSkin() override;

    UiUnitSkinData skinData;
};

struct BattleUnitSkinData {
    std::string skin;
    std::string hitPoint = "HitPoint";
    // The battle knows what these are: projectiles[i].Instantiate<Projectile>(), abilityVFX->Get<AbilityVFXEffect>().
    std::vector<Template> projectiles;
    Handle<SceneObject> abilityVFX;
    float abilityVFXDelay = 0;
};

class BattleUnitSkin : public UnitSkin {
public:
    void LoadSkin() override;
    void UnloadSkin() override;

    std::optional<int> CenterBone() const;
    // In the world; the feet if the figure has no such bone.
    Vec2 CenterPosition() const;
    Animator* GetAnimator();

    BattleUnitSkinData skinData;

private:
    Handle<Animator> _animator;
};

}  // namespace mg::ui
