// The scene's pools of animated units and of animated spell icons, keyed by card name.
#pragma once

#include "ui/units/skeleton_ui_pool.hpp"

namespace mg::ui {

class UiUnitSkinSwitcher;

class UnitSkeletonUI : public SkeletonUIPoolItem {
public:
    void Become(const std::string& key) override;
    Skeleton* UiSkeleton() override;
    UiUnitSkinSwitcher& SkinSwitcher() const;
    void ChangeSkin(int skinNumber);
    // Where the feet stand when the unit is shown as an avatar.
    Vec2 AvatarPosition() const { return _avatarPosition; }

private:
    Vec2 _avatarPosition{};
};

class UnitSkeletonUIPool : public SkeletonUIPool<UnitSkeletonUI> {
public:
    // An avatar stands still. Throws for an unknown unit.
    UnitSkeletonUI& CreateUnitSkeletonUI(std::string_view key, int skinNumber, SceneObject* parent, bool isAvatar);
};

class SpellCardSkeletonUI : public SkeletonUIPoolItem {
public:
    // Hangs the spell's picture on the slot "icon".
    void Become(const std::string& key) override;
};

class SpellCardSkeletonUIPool : public SkeletonUIPool<SpellCardSkeletonUI> {
public:
    void InitPool() override;

    bool disabled = false;  // gold cards then show their still icons

private:
    SkeletonUIPoolItem* TryAllocate(std::string_view key, SceneObject* parent) override;
    std::vector<std::string> SharedKeys() const override;
};

}  // namespace mg::ui
