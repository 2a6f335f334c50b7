/*
 * Keeps lists of callbacks by window type and runs a list when such a window is shown, or becomes
 * the top one after another has closed.
 */
#include "flow/services/window_activity_binder.hpp"

namespace mg::flow {

void WindowActivityBinderUiMicroService::BindAction(ui::WindowType windowType, std::function<void()> action) {
    _actionsListsByWindowType[windowType].push_back(std::move(action));
    const ui::Window* window = _windowsManager.GetOpenedWindow(windowType);
    // The new action is already in the list, so any that waited before it run first.
    if (window && window->Active()) TryExecuteRegisteredActions(windowType);
}

void WindowActivityBinderUiMicroService::SubscribeToEvents() {
    _windowsManager.OnWindowShown.Subscribe(this,
                                            [this](ui::Window& window) { TryExecuteRegisteredActions(window.Type()); });
    _windowsManager.OnWindowClosed.Subscribe(this, [this] {
        if (const ui::Window* top = _windowsManager.GetTopWindow()) TryExecuteRegisteredActions(top->Type());
    });
}

void WindowActivityBinderUiMicroService::TryExecuteRegisteredActions(ui::WindowType windowType) {
    // The list is emptied before it runs, so each action runs once, and one that binds another
    // does not change the list being walked.
    for (const auto& action : std::exchange(_actionsListsByWindowType[windowType], {})) {
        if (action) action();
    }
}

}  // namespace mg::flow
