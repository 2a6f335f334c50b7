// The base of the small objects that turn the services' events into windows and dialogs.
#pragma once

#include "core/tasks/micro_services_container.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {

// It lives with the window manager, and its subscriptions and callbacks end with it.
class SimpleUiMicroService : public core::SimpleMicroService {
public:
    explicit SimpleUiMicroService(ui::WindowsManager& windowsManager)
        : _windowsManager(windowsManager), _appService(windowsManager.AppService()) {}

protected:
    virtual void SubscribeToEvents() = 0;
    // Only for what a subscription's owner cannot end by itself.
    virtual void UnsubscribeFromEvents() {}

    ui::WindowsManager& _windowsManager;
    Handle<net::AppService> _appService;  // may be destroyed first

private:
    void OnRegistered() final { SubscribeToEvents(); }
    void OnUnregistered() final { UnsubscribeFromEvents(); }
};

}  // namespace mg::flow
