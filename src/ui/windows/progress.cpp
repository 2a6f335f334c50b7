/*
 * Lists each hold with the current manager, which keeps the overlay up until the last one is
 * released.
 */
#include "ui/windows/progress.hpp"

#include "ui/windows/windows_manager.hpp"

namespace mg::ui {

ProgressHold::ProgressHold() : _manager(&WindowsManager::Current()) {
    _manager->_progressHolds.push_back(this);
    _manager->SetProgressActivity(true);
}

void ProgressHold::Release() {
    // Clearing the handle makes a repeated release, such as the destructor's after an explicit
    // one, do nothing.
    WindowsManager* manager = std::exchange(_manager, nullptr);
    if (manager && std::erase(manager->_progressHolds, this) > 0) manager->HideProgressUnlessHeld();
}

}  // namespace mg::ui
