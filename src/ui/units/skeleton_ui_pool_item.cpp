/*
 * Resets a borrowed figure and reports its release or destruction to the pool that owns it. The
 * setters reach the skeleton through UiSkeleton, which looks it up once and does nothing for items
 * without one.
 */
#include "ui/units/skeleton_ui_pool_item.hpp"

#include "engine/animation/skeleton.hpp"
#include "engine/reflection/describe.hpp"
#include "ui/units/unit_skin_switcher.hpp"

namespace mg::ui {

MG_COMPONENT(SkeletonUIPoolItem, Component, _key);

void SkeletonUIPoolItem::Become(const std::string& key) {
    _key = key;
    Object().FindInChildren<Skeleton>(Inactive::Include)->SetFigure(Figure::Parse(key));
    // Must follow SetFigure, since the switcher counts the skins of the skeleton's current figure.
    if (auto* switcher = Object().FindInChildren<UiUnitSkinSwitcher>(Inactive::Include)) switcher->AddFigureSkins();
}

Skeleton* SkeletonUIPoolItem::UiSkeleton() {
    if (!_uiSkeleton) _uiSkeleton = Object().FindInChildren<Skeleton>(Inactive::Include);
    return _uiSkeleton;
}

void SkeletonUIPoolItem::SetIsActive(bool active) {
    if (active) {
        Object().SetActive(true);
    } else {
        Release();
    }
}

// Undoes what a borrower may have changed, so the next one starts afresh; the position becomes
// zero, not originalPosition. The object must be inactive before the pool is told, because the
// pool counts idle items by that, and it may destroy this one in response.
void SkeletonUIPoolItem::Release() {
    SceneObject& object = Object();
    object.position = {};
    object.scale = Vec2(1);
    SetFlipped(false);
    SetFreeze(false);
    SetColor({});
    object.SetActive(false);
    if (_baseTransform) object.SetParent(_baseTransform);
    if (skeletonUIPool) skeletonUIPool->OnItemReleased(*this);
    _uiSkeleton = nullptr;
}

void SkeletonUIPoolItem::SetFreeze(bool frozen) {
    if (Skeleton* skeleton = UiSkeleton()) skeleton->frozen = frozen;
}

void SkeletonUIPoolItem::SetFlipped(bool flipped) {
    if (Skeleton* skeleton = UiSkeleton()) skeleton->flipped = flipped;
}

void SkeletonUIPoolItem::SetColor(Color color) {
    if (Skeleton* skeleton = UiSkeleton()) skeleton->color = color;
}

void SkeletonUIPoolItem::OnDestroy() {
    // The link is cleared before the call, so the owner is told once at most.
    if (ISkeletonUIPool* owner = std::exchange(skeletonUIPool, nullptr)) owner->OnItemDestroyed(*this);
}

}  // namespace mg::ui
