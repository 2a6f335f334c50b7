// One switch at the root of a view that gives all the lockable items below it their locked or their normal look.
#pragma once

#include <vector>

#include "engine/scene/component.hpp"

namespace mg::ui {

class LockItemManager;

struct ILockableItem {
    virtual ~ILockableItem() = default;
    // Whether that is the nearest manager at or above the item.
    virtual bool IsChildOf(const LockItemManager& manager) const = 0;
    virtual bool IsLocked() const = 0;
    virtual void SetLocked(bool locked) = 0;
};

class LockItemManager : public Component {
public:
    bool Locked() const { return _isLocked; }
    void SetLocked(bool locked);
    void Lock() { SetLocked(true); }
    void UnLock() { SetLocked(false); }

    // For when items were added below the manager.
    void RefreshItems() { UpdateItems(true); }
    void UpdateItems(bool refresh);
    // Unlocks and forgets the items: nothing reaches them until RefreshItems.
    void Clear();

private:
    void OnAwake() override { RefreshItems(); }

    bool _isLocked = false;
    bool _isInitialized = false;
    std::vector<Handle<ILockableItem>> _items;
};

}  // namespace mg::ui
