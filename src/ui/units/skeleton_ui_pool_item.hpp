// An animated figure that a view borrows from a pool, and gives back with SetIsActive(false).
#pragma once

#include <string>

#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Skeleton;
}

namespace mg::ui {

class SkeletonUIPoolItem;

struct ISkeletonUIPool {
    virtual ~ISkeletonUIPool() = default;
    virtual void OnItemReleased(SkeletonUIPoolItem& item) = 0;
    virtual void OnItemDestroyed(SkeletonUIPoolItem& item) = 0;
};

class SkeletonUIPoolItem : public Component {
public:
    const std::string& Key() const { return _key; }
    // Turns a template that serves many keys into the item for one: here, the baked figure of that name.
    virtual void Become(const std::string& key);
    // Null for an item that is animated by other means.
    virtual Skeleton* UiSkeleton();

    bool IsActive() const { return Object().Active(); }
    void SetIsActive(bool active);
    void Release();

    void SetFreeze(bool frozen);
    void SetFlipped(bool flipped);
    void SetColor(Color color);

    // Where the item returns when it is released.
    void SetBaseTransform(SceneObject* base) { _baseTransform = base; }

    Vec2 originalPosition{};
    double creationTime = 0;
    Handle<ISkeletonUIPool> skeletonUIPool;

protected:
    void OnAwake() override { originalPosition = Object().position; }
    void OnDestroy() override;

    std::string _key;

private:
    Handle<Skeleton> _uiSkeleton;
    Handle<SceneObject> _baseTransform;
};

}  // namespace mg::ui
