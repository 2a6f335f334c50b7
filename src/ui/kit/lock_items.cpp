/*
 * Puts the locked state of items into effect on a Group, Graphic or Text. Lockable::SetLocked
 * changes the enabled flag and then calls UpdateState, which reads it back. The skeleton and
 * sprite items take hold of their target in Init and let go in Clear, and without one their
 * UpdateState does nothing. The text and interactable items look theirs up when an update first
 * needs it.
 */
#include "ui/kit/lock_items.hpp"

#include "engine/animation/skeleton.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/group.hpp"
#include "engine/text/text.hpp"

namespace mg::ui {

MG_COMPONENT(LockItem, Component, _greyWhenLocked, _customColor, _graphicsColorLocked);
MG_COMPONENT(LockItemEvent, Component, OnItemLocked, OnItemNotLocked);
MG_COMPONENT(LockItemObject, Component);
MG_COMPONENT(LockItemInteractable, Component, _group);
MG_RECORD(SkeletonMaterial, tint, grey);
MG_COMPONENT(LockItemUiSkeleton, Component, _skeleton, _materialLocked);
MG_COMPONENT(LockItemWorldSkeleton, Component);
MG_COMPONENT(LockItemSpriteRenderer, Component, _normalColor, _lockedColor);
MG_COMPONENT(LockItemText, Component, _label, _graphicsColorActive, _graphicsColorLocked);

DrawEffect LockItem::Effect() const {
    return {.tint = _customColor ? _graphicsColorLocked : Color{}, .grey = _greyWhenLocked};
}

void LockItemUiSkeleton::OnAwake() {
    // A view may have been filled before it was first shown.
    if (!_bound) Init(_skeleton ? _skeleton.Get() : Object().Find<Skeleton>());
}

void LockItemUiSkeleton::Init(Skeleton* skeleton) {
    // This must come before the new material is saved: Clear writes _materialActive to the old
    // skeleton, which would otherwise get the new one's look.
    Clear();
    if (!skeleton) return;
    _bound = skeleton->Object().Find<Group>();
    if (!_bound) _bound = &skeleton->Object().Add<Group>();
    // Saved before UpdateState can write the locked material over it, since this is what unlocking
    // and Clear put back.
    _materialActive = {_bound->tint, _bound->grey};
    UpdateState();
}

void LockItemUiSkeleton::Clear() {
    Apply(_materialActive);
    _bound = nullptr;
}

void LockItemUiSkeleton::UpdateState() {
    Apply(IsLocked() ? _materialLocked : _materialActive);
}

void LockItemUiSkeleton::Apply(const SkeletonMaterial& material) const {
    if (!_bound) return;
    _bound->tint = material.tint;
    _bound->grey = material.grey;
}

void LockItemWorldSkeleton::Init() {
    Clear();
    _customMaterials = Object().Find<Group>();
    UpdateState();
}

void LockItemWorldSkeleton::Clear() {
    // The handle is emptied too, so later updates leave the group alone until the next Init.
    if (Group* materials = std::exchange(_customMaterials, nullptr)) materials->SetEnabled(false);
}

void LockItemWorldSkeleton::UpdateState() {
    if (_customMaterials) _customMaterials->SetEnabled(IsLocked());
}

void LockItemSpriteRenderer::Init() {
    Clear();
    _sprite = Object().Find<Graphic>();
    UpdateState();
}

void LockItemSpriteRenderer::Clear() {
    // The sprite gets the configured normal colour, not the one it had before Init.
    if (Graphic* sprite = std::exchange(_sprite, nullptr)) sprite->color = _normalColor;
}

void LockItemSpriteRenderer::UpdateState() {
    if (_sprite) _sprite->color = IsLocked() ? _lockedColor : _normalColor;
}

void LockItemText::UpdateTextState() {
    if (!_label) _label = Object().Find<Text>();
    if (!_label) return;
    _label->overrideColorTags = IsLocked();
    _label->color = IsLocked() ? _graphicsColorLocked : _graphicsColorActive;
}

void LockItemInteractable::UpdateState() {
    if (!_group) _group = Object().Find<Group>();
    // An object without a group gets one at the first update, whether that locks or unlocks.
    if (!_group) _group = &Object().Add<Group>();
    _group->interactable = !IsLocked();
}

}  // namespace mg::ui
