// Runs callbacks once, as soon as a window of their type is in front of the player.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "flow/services/simple_ui_micro_service.hpp"

namespace mg::flow {

class WindowActivityBinderUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    // At once if such a window is open and active.
    void BindAction(ui::WindowType windowType, std::function<void()> action);

private:
    void SubscribeToEvents() override;
    void TryExecuteRegisteredActions(ui::WindowType windowType);

    std::map<ui::WindowType, std::vector<std::function<void()>>> _actionsListsByWindowType;
};

}  // namespace mg::flow
