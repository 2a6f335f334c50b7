/*
 * Collects the items that answer to this manager on first use or on a refresh, and passes each
 * change of the lock on to them.
 */
#include "ui/kit/lock_item_manager.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::ui {

MG_COMPONENT(LockItemManager, Component, _isLocked, SetLocked, Lock, UnLock, RefreshItems);

void LockItemManager::SetLocked(bool locked) {
    if (std::exchange(_isLocked, locked) != locked) UpdateItems(false);
}

void LockItemManager::UpdateItems(bool refresh) {
    if (!std::exchange(_isInitialized, true) || refresh) {
        // Items that have since moved elsewhere are unlocked here, as the new list may no longer
        // hold them.
        Clear();
        for (ILockableItem* item : Object().FindAllInChildren<ILockableItem>(Inactive::Include)) {
            if (item->IsChildOf(*this)) _items.emplace_back(item);
        }
    }
    // Over a copy, as an item's event may lead back here.
    for (ILockableItem* item : std::vector(_items)) {
        if (item) item->SetLocked(_isLocked);
    }
}

void LockItemManager::Clear() {
    for (ILockableItem* item : std::exchange(_items, {})) {
        if (item) item->SetLocked(false);
    }
}

}  // namespace mg::ui
