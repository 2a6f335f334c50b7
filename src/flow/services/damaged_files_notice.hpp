// Tells the player, once the lobby is up, of the saved files that could not be read and were set aside.
#pragma once

#include "flow/services/simple_ui_micro_service.hpp"

namespace mg::flow {

class DamagedFilesNoticeUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

private:
    void SubscribeToEvents() override;
};

}  // namespace mg::flow
