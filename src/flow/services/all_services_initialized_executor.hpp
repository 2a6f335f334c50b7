// Holds work back until every network service has loaded its data.
#pragma once

#include <functional>
#include <vector>

#include "flow/services/simple_ui_micro_service.hpp"

namespace mg::flow {

class AllNetworkServicesInitializedEventExecutorMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    // At once if they have already.
    void ExecuteActionWhenAllAppServiceServicesInitialized(std::function<void()> action);

private:
    void SubscribeToEvents() override;
    void HandleAllAppServiceServicesInitializedEvent();

    std::vector<std::function<void()>> _queued;
    bool _allInitialized = false;
};

}  // namespace mg::flow
