/*
 * Keeps the copied ability's effect and uses its alias and skin number to choose a face, a death
 * effect and a custom target effect. An ability copied during play changes the face only when the
 * ability animation ends, while one set up with the battle's state does so at once. The effects
 * are swapped in just before RangeUnit starts the ability.
 */
#include "battle/view/units/kinds/mirror.hpp"

#include "app/resources/resource_manager.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/animation/animator.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "ui/units/unit_skin.hpp"

namespace mg::battle {

MG_RECORD(MirrorDeathAbilityInfo, unitAlias, deathAbility);
MG_RECORD(MirrorCopiedAbilityCustomVfxInfo, unitAlias, vfxKey, isMultiTargetVfx);
MG_COMPONENT(Mirror, RangeUnit, _mirrorFace, _deathAbilityInfos, _copiedAbilityCustomVfxInfos);

namespace {

// The first entry with the alias wins, whatever its upper and lower case. Null means that the
// copied unit needs no special treatment.
template <class Info>
const Info* InfoFor(const std::vector<Info>& infos, const UnitEffect& copiedAbility) {
    for (const Info& info : infos) {
        if (core::EqualsIgnoreCase(info.unitAlias, copiedAbility.effectValueStr)) return &info;
    }
    return nullptr;
}

}  // namespace

void Mirror::OnAwake() {
    RangeUnit::OnAwake();
    // A later copy goes the same way and replaces the earlier one.
    ActionAddEffect.Subscribe(this, [this](const UnitEffect& effect, bool isInitState) {
        if (effect.effectType == UnitEffectType::UE_COPY_ABILITY) ChangeCopiedAbility(effect, isInitState);
    });
    ActionOnAnimAbilityEnded.Subscribe(this, &Mirror::UpdateAvatar);
    // The faces that it may wear are read with its own, from the one atlas of the units' faces.
    _faces.Add(app::ResourceManager::Instance().GetUnitAvatar(Alias(), 0));
}

void Mirror::ChangeCopiedAbility(const UnitEffect& copiedAbility, bool isInitialization) {
    // Stored first, because UpdateAvatar reads it from here, both in the next line and when the
    // ability animation ends.
    _copyAbilityUnitEffect = copiedAbility;
    if (isInitialization) UpdateAvatar();
    if (!InfoFor(_deathAbilityInfos, copiedAbility)) return;
    // The animator's flag is also read back in OnAnimAbilityStarted, to tell an ability used at
    // death from an ordinary one.
    GetAnimator().SetBool(IsDeathWithAbilityKey, true);
    CurrentSkinData().abilityVFXDelay = 0;
}

void Mirror::UpdateAvatar() {
    // Runs after each ability animation, also when nothing has been copied yet.
    if (!_copyAbilityUnitEffect) return;
    const Sprite avatar = app::ResourceManager::Instance().GetUnitAvatar(_copyAbilityUnitEffect->effectValueStr,
                                                                         _copyAbilityUnitEffect->effectValue);
    // Without a picture for that alias and skin, the face stays as it was.
    if (!avatar) return;
    _mirrorFace->sprite = avatar;
    _mirrorFace->Object().SetActive(true);
}

void Mirror::OnAnimAbilityStarted() {
    if (_copyAbilityUnitEffect) {
        // Both are needed: with health left, the mirror is only performing its copying and keeps
        // the skin's own effect.
        if (Health() == 0 && GetAnimator().GetBool(IsDeathWithAbilityKey)) {
            const auto* death = InfoFor(_deathAbilityInfos, *_copyAbilityUnitEffect);
            // The flag is not taken back when a unit without an entry is copied later. In that
            // case death is null, and the skin's effect is emptied.
            CurrentSkinData().abilityVFX = death ? death->deathAbility : nullptr;
        }
        const auto* custom = InfoFor(_copiedAbilityCustomVfxInfos, *_copyAbilityUnitEffect);
        if (custom && AbilityEffect()) AbilityEffect()->ChangeTargetVfx(custom->vfxKey, custom->isMultiTargetVfx);
    }
    // Comes last, so that the base works with the effects chosen above.
    RangeUnit::OnAnimAbilityStarted();
}

void Mirror::OnAnimAbilityEnded() {
    // The targets' figures are left to the copied effect, which may take longer than the mirror's own animation.
    _abilityTargets.clear();
    RangeUnit::OnAnimAbilityEnded();
}

}  // namespace mg::battle
