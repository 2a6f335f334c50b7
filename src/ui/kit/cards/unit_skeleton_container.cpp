/*
 * Shows one pooled animated unit at a time and returns it to its pool on Clear.
 * UnitSkeletonContainer remembers what it was last asked for, so a repeated Init costs nothing,
 * and it passes each new unit on to its lock widgets, background and offset table. A new unit
 * starts unlocked, since replacing the old one goes through Clear, so SetLocked belongs after
 * Init. UnitRewardSkeletonContainer borrows anew on each Init and only picks the skin.
 */
#include "ui/kit/cards/unit_skeleton_container.hpp"

#include <algorithm>

#include "app/resources/resource_manager.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "ui/kit/cards/card_skeleton_pools.hpp"
#include "ui/kit/lock_items.hpp"
#include "ui/kit/widget_extensions.hpp"
#include "ui/units/unit_skin_switcher.hpp"

namespace mg::ui {

MG_RECORD(UnitSkeletonContainer::UnitOffset, unit, skinNumber, offset);
MG_COMPONENT(UnitSkeletonContainer, Component, _background, _lockItemManager, _lockItemUiSkeleton, _unitOffsetOverride,
             SetLocked, Clear);
MG_COMPONENT(UnitRewardSkeletonContainer, Component, _unitSkeletonPool, Prefetch, Clear);

constexpr Color kLockedTint{0.3f, 0.3f, 0.3f, 1};

UnitSkeletonUI* UnitSkeletonContainer::CurrentUnit() const {
    return _currentUnit;
}

void UnitSkeletonContainer::Init(const std::string& key, protocol::card::HeroClass heroClass, bool isAvatar,
                                 int skinNumber) {
    InitData wanted{key, heroClass, isAvatar, skinNumber};
    // Clear leaves _lastInitData as it was, so the data counts only while a unit is held. Without
    // the first test, an Init after Clear with the same values would show nothing.
    if (_currentUnit && wanted == _lastInitData) return;
    if (_currentUnit) Clear();
    _lastInitData = std::move(wanted);
    _currentUnit = &ScenePool<UnitSkeletonUIPool>().CreateUnitSkeletonUI(key, skinNumber, &Object(), isAvatar);

    if (_lockItemUiSkeleton) _lockItemUiSkeleton->Init(_currentUnit->UiSkeleton());
    if (_lockItemManager) _lockItemManager->RefreshItems();
    if (_background) {
        ImageExtensions::SetSprite(*_background, isAvatar
                                                     ? app::ResourceManager::Instance().GetAvatarBackground(heroClass)
                                                     : app::ResourceManager::Instance().GetInfoBackground(heroClass));
    }
    // Without an entry the unit keeps the position it came with.
    if (const UnitOffset* entry = FindOffset(key, skinNumber)) {
        _currentUnit->Object().position = entry->offset;
        LogInfo("OffsetOverride for key={} skinNumber={}: ({}, {})", entry->unit, entry->skinNumber, entry->offset.x,
                entry->offset.y);
    }
}

// An entry for the exact skin wins over one for every skin, wherever they stand in the list. With
// entries for skins -1 and 2 of a unit, skin 2 gets its own offset and skin 3 gets that of -1. The
// result points into _unitOffsetOverride, so it must not outlive a change to that list.
const UnitSkeletonContainer::UnitOffset* UnitSkeletonContainer::FindOffset(std::string_view key, int skinNumber) const {
    for (const int skin : {skinNumber, UnitOffset::kEverySkin}) {
        const auto found = std::ranges::find_if(_unitOffsetOverride, [&](const UnitOffset& entry) {
            return entry.skinNumber == skin && EqualsIgnoringAsciiCase(entry.unit, key);
        });
        if (found != _unitOffsetOverride.end()) return &*found;
    }
    return nullptr;
}

void UnitSkeletonContainer::Clear() {
    if (_lockItemUiSkeleton) _lockItemUiSkeleton->Clear();
    if (_lockItemManager) _lockItemManager->Clear();
    // Must come before the unit is let go, because SetLocked needs _currentUnit to take the dark
    // tint off it.
    SetLocked(false);
    if (_background) ImageExtensions::SetSprite(*_background, {});
    if (UnitSkeletonUI* unit = std::exchange(_currentUnit, nullptr)) unit->Release();
}

// The tint is only a fallback for a container that has no lock manager.
void UnitSkeletonContainer::SetLocked(bool locked) {
    if (_lockItemManager) {
        _lockItemManager->SetLocked(locked);
    } else if (_currentUnit) {
        _currentUnit->SetColor(locked ? kLockedTint : Color{});
    }
}

// Init and Prefetch both come through here, so a unit is prefetched into the pool it is later
// taken from.
SkeletonUIAnimationPool& UnitRewardSkeletonContainer::Pool() {
    return _unitSkeletonPool ? *_unitSkeletonPool : ScenePool<SkeletonUIAnimationPool>();
}

void UnitRewardSkeletonContainer::Init(const std::string& key, int skinNumber) {
    Clear();
    _currentUnit = &Pool().AllocateItem(key, &Object());
    // A unit without a switcher ignores the skin number.
    if (auto* switcher = _currentUnit->Object().FindInChildren<UiUnitSkinSwitcher>()) switcher->ChangeSkin(skinNumber);
}

void UnitRewardSkeletonContainer::Prefetch(const std::string& key) {
    Pool().PrefetchItem(key);
}

void UnitRewardSkeletonContainer::Clear() {
    if (SkeletonUIPoolItem* unit = std::exchange(_currentUnit, nullptr)) unit->Release();
}

}  // namespace mg::ui
