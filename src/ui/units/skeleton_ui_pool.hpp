// Lends out animated figures by key, whatever its letter case, and keeps the returned ones for the next request.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/resources/resource_manager.hpp"
#include "engine/assets/template.hpp"
#include "engine/scene/world.hpp"
#include "ui/units/skeleton_ui_pool_item.hpp"

namespace mg::ui {

struct SkeletonUIPoolItemAssetReference {
    std::string key;
    Template asset;
};

class SkeletonUIPoolBase : public Component, public ISkeletonUIPool {
public:
    // Loads one item of every key, or of one, ahead of its use.
    virtual void InitPool();
    void PrefetchItem(std::string_view key);
    // Whether a template serves the key.
    bool Serves(std::string_view key);

    void OnItemReleased(SkeletonUIPoolItem& item) override;
    void OnItemDestroyed(SkeletonUIPoolItem& item) override;

    int maxItemsCount = -1;  // of released items; any number if negative

protected:
    virtual SkeletonUIPoolItem* TryAllocate(std::string_view key, SceneObject* parent);
    SkeletonUIPoolItem& Allocate(std::string_view key, SceneObject* parent);
    // The keys that the shared template serves: here, every baked unit and hero.
    virtual std::vector<std::string> SharedKeys() const;

    void OnDestroy() override;

private:
    const std::vector<SkeletonUIPoolItemAssetReference>& References();
    SkeletonUIPoolItem* FindReleased(std::string_view key) const;
    SkeletonUIPoolItem* Create(std::string_view key, SceneObject* parent);
    std::vector<SkeletonUIPoolItem*> ReleasedExcept(const SkeletonUIPoolItem& item) const;
    bool CanReleaseItemToPool(const SkeletonUIPoolItem& item) const;
    SkeletonUIPoolItem* GetReleasedPoolItemEligibleForDestroy(const SkeletonUIPoolItem& exceptItem) const;
    bool Forget(const SkeletonUIPoolItem& item);
    void DestroyItem(SkeletonUIPoolItem& item);

    std::vector<Template> _items;  // each with a key of its own
    Template _sharedItem;          // for the keys that have none of those

    std::optional<std::vector<SkeletonUIPoolItemAssetReference>> _references;
    std::vector<Handle<SkeletonUIPoolItem>> _pool;  // lent or not, the oldest first
};

// Describe a pool as MG_COMPONENT(MyPool, SkeletonUIPoolBase).
template <class T>
class SkeletonUIPool : public SkeletonUIPoolBase {
public:
    // An unknown key is logged, and gives null.
    T* TryAllocateItem(std::string_view key, SceneObject* parent) {
        SkeletonUIPoolItem* item = TryAllocate(key, parent);
        return item ? &dynamic_cast<T&>(*item) : nullptr;
    }
    // Throws std::invalid_argument for an unknown key.
    T& AllocateItem(std::string_view key, SceneObject* parent) { return dynamic_cast<T&>(Allocate(key, parent)); }
};

// The resource manager's pool, for reward screens and animated icons.
class SkeletonUIAnimationPool : public SkeletonUIPool<SkeletonUIPoolItem>, public app::IAnimationPool {
public:
    SceneObject& AllocateAnimation(std::string_view key, SceneObject& parent) override {
        return AllocateItem(key, &parent).Object();
    }
    bool HasAnimation(std::string_view key) override { return Serves(key); }
};

// The scene's first pool of a kind. A scene without one is given the usual pools, "skeletons/pools".
template <class Pool>
Pool& ScenePool() {
    World& world = World::Current();
    Handle<Pool>& pool = world.Local<Handle<Pool>>();
    if (!pool) pool = world.Find<Pool>(Inactive::Include);
    if (!pool) pool = Template("skeletons/pools").Instantiate().FindInChildren<Pool>();
    return *pool;
}

}  // namespace mg::ui
