/*
 * Shows or hides one look by switching the skin's own object and its skeleton together. UiUnitSkin
 * enables only the skeleton component, while BattleUnitSkin activates the skeleton's whole object.
 */
#include "ui/units/unit_skin.hpp"

#include "engine/animation/animator.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(UnitSkin, Component, skeleton);
MG_RECORD(UiUnitSkinData, skin);
MG_COMPONENT(UiUnitSkin, UnitSkin, skinData);
MG_RECORD(BattleUnitSkinData, skin, hitPoint, projectiles, abilityVFX, abilityVFXDelay);
MG_COMPONENT(BattleUnitSkin, UnitSkin, skinData);

void UiUnitSkin::LoadSkin() {
    Object().SetActive(true);
    skeleton->SetEnabled(true);
    skeleton->SetSkin(skinData.skin);
    skeleton->SetToSetupPose();
    LogInfo("Skin to set: {} ({})", skeleton->SkinName(), skeleton->GetFigure().Name());
}

// Skins may share a skeleton, so the old skin has to be unloaded before the new one is loaded. The
// other way round, this would switch off the skeleton that was just dressed.
void UiUnitSkin::UnloadSkin() {
    Object().SetActive(false);
    skeleton->SetEnabled(false);
}

void BattleUnitSkin::LoadSkin() {
    Object().SetActive(true);
    skeleton->Object().SetActive(true);
    skeleton->SetSkin(skinData.skin);
    skeleton->SetToSetupPose();
}

void BattleUnitSkin::UnloadSkin() {
    Object().SetActive(false);
    skeleton->Object().SetActive(false);
}

std::optional<int> BattleUnitSkin::CenterBone() const {
    return skeleton->FindBone(skinData.hitPoint);
}

Vec2 BattleUnitSkin::CenterPosition() const {
    return skeleton->BoneWorldPosition(skinData.hitPoint);
}

Animator* BattleUnitSkin::GetAnimator() {
    // Looked up on the skeleton's object at first use, and again at each call while none is found.
    if (!_animator) _animator = skeleton->Object().Find<Animator>();
    return _animator;
}

}  // namespace mg::ui
