/*
 * Keeps lent and idle items in one list, _pool, where only the active state of an item's object
 * tells them apart. A request takes an idle item with the key, or else instantiates the template
 * that References has for it. Items report back through skeletonUIPool: a release may destroy idle
 * items to stay within maxItemsCount, and a destruction takes the item off the list.
 */
#include "ui/units/skeleton_ui_pool.hpp"

#include <algorithm>

#include "core/collections/extensions.hpp"
#include "core/text/string_extensions.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/assets/figure.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(SkeletonUIPoolBase, Component, _items, _sharedItem, maxItemsCount, InitPool);
MG_COMPONENT(SkeletonUIAnimationPool, SkeletonUIPoolBase);

namespace {

using Reference = SkeletonUIPoolItemAssetReference;

// The pointer leads into the vector, so it must not be kept while the vector grows. The list in
// _references is not changed once it is filled.
const Reference* FindReference(const std::vector<Reference>& references, std::string_view key) {
    const auto found =
        std::ranges::find_if(references, [&](const Reference& each) { return EqualsIgnoringAsciiCase(each.key, key); });
    return found != references.end() ? &*found : nullptr;
}

}  // namespace

std::vector<std::string> SkeletonUIPoolBase::SharedKeys() const {
    auto names = Figure::Names();
    // Props, such as the safe, cannot be hit.
    std::erase_if(names, [](const std::string& name) { return !Figure::Find(name).IndexOf("HitPoint"); });
    return names;
}

// Built on first use and then kept, so later changes to _items or _sharedItem have no effect. The
// list is stored only when complete: if a duplicate key throws, the next call starts over.
const std::vector<Reference>& SkeletonUIPoolBase::References() {
    if (_references) return *_references;
    std::vector<Reference> references;
    for (const Template& item : _items) {
        const std::string& key = item.Prototype().Get<SkeletonUIPoolItem>().Key();
        if (FindReference(references, key)) {
            throw AssetError(fmt::format("{}: the pool {} has the key '{}' twice", item.File(), Object().name, key));
        }
        references.push_back({key, item});
    }
    if (_sharedItem) {
        for (std::string& key : SharedKeys()) {
            // A template from _items wins over the shared one: with an item "Orc", the shared key
            // "orc" is skipped without an error.
            if (!FindReference(references, key)) references.push_back({std::move(key), _sharedItem});
        }
    }
    return _references.emplace(std::move(references));
}

void SkeletonUIPoolBase::InitPool() {
    for (const Reference& reference : References()) PrefetchItem(reference.key);
}

void SkeletonUIPoolBase::PrefetchItem(std::string_view key) {
    // Releasing the item at once leaves it idle in the pool. If an idle one with the key is there
    // already, that one is taken and returned, and nothing new is made.
    Allocate(key, &Object()).Release();
}

bool SkeletonUIPoolBase::Serves(std::string_view key) {
    return FindReference(References(), key) != nullptr;
}

SkeletonUIPoolItem* SkeletonUIPoolBase::TryAllocate(std::string_view key, SceneObject* parent) {
    if (SkeletonUIPoolItem* item = FindReleased(key)) {
        item->Object().SetParent(parent);
        item->SetIsActive(true);
        return item;
    }
    if (SkeletonUIPoolItem* item = Create(key, parent)) return item;
    LogError("Item with the given key={} not allocated, cuz not found in pool's list", core::ToLower(key));
    return nullptr;
}

SkeletonUIPoolItem& SkeletonUIPoolBase::Allocate(std::string_view key, SceneObject* parent) {
    if (SkeletonUIPoolItem* item = TryAllocate(key, parent)) return *item;
    throw std::invalid_argument(fmt::format("There is no PoolItem with key {}", key));
}

SkeletonUIPoolItem* SkeletonUIPoolBase::FindReleased(std::string_view key) const {
    const auto found = std::ranges::find_if(_pool, [&](const SkeletonUIPoolItem* item) {
        // Whatever deactivates an item's object, even without Release, makes the item available to
        // the next borrower. One that is already doomed is passed over, as it would vanish from
        // under its new owner.
        return item && !item->IsActive() && !item->Object().Doomed() && EqualsIgnoringAsciiCase(item->Key(), key);
    });
    return found != _pool.end() ? found->Get() : nullptr;
}

SkeletonUIPoolItem* SkeletonUIPoolBase::Create(std::string_view key, SceneObject* parent) {
    const Reference* reference = FindReference(References(), key);
    if (!reference) return nullptr;

    auto& item = reference->asset.Instantiate<SkeletonUIPoolItem>(parent, [&](SceneObject& object) {
        object.name = reference->key;
        // Items from _items bring their own key; only the shared template has to be told which one
        // it stands for.
        if (reference->asset == _sharedItem) object.Get<SkeletonUIPoolItem>().Become(reference->key);
    });
    item.SetBaseTransform(&Object());
    item.skeletonUIPool = this;
    item.creationTime = Clock::Current().RealTime();
    item.SetIsActive(true);
    // An item that never woke is destroyed without a word.
    std::erase_if(_pool, [](const SkeletonUIPoolItem* each) { return !each; });
    // Appending keeps the list in order of creation, so FindReleased picks the oldest idle match.
    _pool.emplace_back(&item);
    return &item;
}

// The given item is left out because it is already inactive when its release is reported, and
// would otherwise be counted, or chosen for destruction, itself.
std::vector<SkeletonUIPoolItem*> SkeletonUIPoolBase::ReleasedExcept(const SkeletonUIPoolItem& item) const {
    std::vector<SkeletonUIPoolItem*> released;
    for (SkeletonUIPoolItem* other : _pool) {
        if (other && other != &item && !other->IsActive()) released.push_back(other);
    }
    return released;
}

bool SkeletonUIPoolBase::CanReleaseItemToPool(const SkeletonUIPoolItem& item) const {
    return maxItemsCount < 0 || std::ssize(ReleasedExcept(item)) < maxItemsCount;
}

SkeletonUIPoolItem* SkeletonUIPoolBase::GetReleasedPoolItemEligibleForDestroy(
    const SkeletonUIPoolItem& exceptItem) const {
    return core::GetMin(ReleasedExcept(exceptItem), &SkeletonUIPoolItem::creationTime);
}

// Makes room for the item among the idle ones. With maxItemsCount 2 and two others idle, 2 < 2
// fails, the one created first is destroyed, and 1 < 2 lets this item stay. With 0 there is no
// other to give up, so the item itself is destroyed.
void SkeletonUIPoolBase::OnItemReleased(SkeletonUIPoolItem& item) {
    while (!CanReleaseItemToPool(item)) {
        SkeletonUIPoolItem* victim = GetReleasedPoolItemEligibleForDestroy(item);
        if (!victim) {
            LogInfo("[ReleaseItem] There is no items eligible for destroy to free up the pool");
            LogInfo("[ReleaseItem] Can't release item {} to pool, cuz it's full", item.Key());
            return DestroyItem(item);
        }
        LogInfo("[ReleaseItem] Destroying item {} to free up the pools", victim->Key());
        DestroyItem(*victim);
    }
}

bool SkeletonUIPoolBase::Forget(const SkeletonUIPoolItem& item) {
    return std::erase_if(_pool, [&](const SkeletonUIPoolItem* each) { return each == &item; }) > 0;
}

void SkeletonUIPoolBase::DestroyItem(SkeletonUIPoolItem& item) {
    // Taken off the list before it is destroyed, so the count in OnItemReleased drops at once and
    // its loop moves on, whenever the item's own OnDestroy runs.
    if (!Forget(item)) return LogInfo("[DestroyItem]: Can't find the given item in pool {}", item.Key());
    LogInfo("[DestroyItem]: Item has been removed from pool, Destroying it {}", item.Key());
    item.Object().Destroy();
}

void SkeletonUIPoolBase::OnItemDestroyed(SkeletonUIPoolItem& item) {
    LogInfo("[OnItemDestroyed]: {}, Releasing Instance {}", item.Key(), item.Object().Path());
    Forget(item);
}

void SkeletonUIPoolBase::OnDestroy() {
    // Lent items are destroyed along with the idle ones. The list is emptied first and each item's
    // link to the pool is cut, so that no item calls back into a pool that is going away.
    for (SkeletonUIPoolItem* item : std::exchange(_pool, {})) {
        if (!item) continue;
        LogInfo("[DestroyItem]: Destroying item {}", item->Key());
        item->skeletonUIPool = nullptr;
        item->Object().Destroy();
    }
}

}  // namespace mg::ui
