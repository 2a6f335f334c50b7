// Places that show one animated unit or hero, borrowed from a pool. Its feet stand on the object's middle.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "protocol/table/card_model_fwd.hpp"

namespace mg::inline engine {
class Image;
}

namespace mg::ui {

class LockItemManager;
class LockItemUiSkeleton;
class SkeletonUIAnimationPool;
class SkeletonUIPoolItem;
class UnitSkeletonUI;

class UnitSkeletonContainer : public Component {
public:
    struct UnitOffset {
        static constexpr int kEverySkin = -1;

        std::string unit;
        int skinNumber = kEverySkin;
        Vec2 offset{};
    };

    // Does nothing if that is what it shows already. Throws for an unknown unit.
    void Init(const std::string& key, protocol::card::HeroClass heroClass, bool isAvatar, int skinNumber);
    void Clear();
    void SetLocked(bool locked);
    UnitSkeletonUI* CurrentUnit() const;

private:
    struct InitData {
        std::string key;
        protocol::card::HeroClass heroClass{};
        bool isAvatar = false;
        int skinNumber = 0;

        bool operator==(const InitData&) const = default;
    };

    const UnitOffset* FindOffset(std::string_view key, int skinNumber) const;

    Handle<Image> _background;
    Handle<LockItemManager> _lockItemManager;
    Handle<LockItemUiSkeleton> _lockItemUiSkeleton;
    std::vector<UnitOffset> _unitOffsetOverride;

    Handle<UnitSkeletonUI> _currentUnit;
    InitData _lastInitData;
};

// The lighter kind for reward screens: no background, placement or lock.
class UnitRewardSkeletonContainer : public Component {
public:
    void Init(const std::string& key, int skinNumber);
    // Loads the unit ahead of the timeline that shows it.
    void Prefetch(const std::string& key);
    void Clear();

private:
    SkeletonUIAnimationPool& Pool();

    Handle<SkeletonUIAnimationPool> _unitSkeletonPool;  // the scene's if empty
    Handle<SkeletonUIPoolItem> _currentUnit;
};

}  // namespace mg::ui
