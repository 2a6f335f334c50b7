// What the window manager asks of the features that are built on top of it.
#pragma once

#include <any>
#include <string>

#include "ui/windows/window_type.hpp"

namespace mg::ui {

class WindowsManager;

// A component beside the manager, which calls it as it wakes.
class IUiServicesInstaller {
public:
    virtual ~IUiServicesInstaller() = default;
    virtual void InstallServices(WindowsManager& windowsManager) = 0;
};

// The UI micro-service that orders the windows of the launch sequence.
class ILaunchScheduler {
public:
    virtual ~ILaunchScheduler() = default;
    virtual void ScheduleWindowShow(WindowType type, std::any parameters) = 0;
};

// The parameter of WindowType::MiniStore.
enum class PurchasableContentType { GOLD, GEM };

struct StoreWindowParameters {
    std::string scrollToContentWithId;  // empty for the start of the store
};

// The window of WindowType::Store.
class IStoreWindow {
public:
    virtual ~IStoreWindow() = default;
    virtual void ScrollToContentWithId(const std::string& contentId) = 0;
};

}  // namespace mg::ui
