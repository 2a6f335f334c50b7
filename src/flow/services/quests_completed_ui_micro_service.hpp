// Opens the safe with a story chapter's artifact as soon as the chapter is completed, even over a battle.
#pragma once

#include "flow/services/simple_ui_micro_service.hpp"
#include "protocol/modes/quest_fwd.hpp"

namespace mg::flow {

class QuestsCompletedUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    void HandleNewArtifactReceived(const protocol::quest::StoryQuestsCompletedNotification& notification);

private:
    void SubscribeToEvents() override;
};

}  // namespace mg::flow
