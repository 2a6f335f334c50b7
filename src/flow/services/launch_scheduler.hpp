// Shows what the services have to report after login one window at a time, most important first, once the lobby is up.
#pragma once

#include <any>

#include "core/collections/editable_queue.hpp"
#include "flow/services/simple_ui_micro_service.hpp"
#include "ui/windows/seams.hpp"

namespace mg::flow {

class PendingWindowsOnApplicationLaunchSchedulerUiMicroService : public SimpleUiMicroService,
                                                                 public ui::ILaunchScheduler {
public:
    explicit PendingWindowsOnApplicationLaunchSchedulerUiMicroService(ui::WindowsManager& windowsManager);

    void ScheduleWindowShow(ui::WindowType type, std::any parameters) override;
    // Whether it has opened a window of this type since the player logged in or reconnected. A change of language
    // builds the main scene, and this service with it, anew, but is neither.
    bool HasShown(ui::WindowType type) const;

private:
    struct WindowMetadata {
        ui::WindowType type{};
        std::any parameters;
        double when = 0;
    };

    static core::Comparer<WindowMetadata> WindowsOrderOnApplicationLaunchComparer();

    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override { _routine.Stop(); }
    Routine Run();
    bool IsLobbyShowing() const;
    bool CanProcessNextPendingWindow() const;
    void TryProcessNextPendingWindow();
    void FinishWindow();

    core::OrderedEditableQueue<WindowMetadata> _pendingWindowsQueue;
    RoutineHandle _routine;
    bool _isReadyToProcessPendingWindows = false;
    bool _isProcessingWindowShow = false;
};

}  // namespace mg::flow
