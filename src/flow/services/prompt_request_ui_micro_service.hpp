// Asks the player the yes-or-no questions of code that knows no windows.
#pragma once

#include "flow/services/simple_ui_micro_service.hpp"

namespace mg::net {
struct PromptRequest;
}

namespace mg::flow {

class PromptRequestUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    // A label left empty leaves its button out. Cancel, the close button and the back key all answer no.
    void HandlePromptRequestRequested(const net::PromptRequest& request);

private:
    void SubscribeToEvents() override;
};

}  // namespace mg::flow
