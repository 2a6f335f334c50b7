// Opens the safe with a story chapter's artifact as soon as the chapter is completed, even over a battle. Only a safe
// that is already open goes first, as one opened over it would cut its rewards short.
#pragma once

#include <deque>

#include "flow/services/simple_ui_micro_service.hpp"
#include "game/rewards/safe_window_parameters.hpp"
#include "protocol/modes/quest_fwd.hpp"

namespace mg::flow {

class QuestsCompletedUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    void HandleNewArtifactReceived(const protocol::quest::StoryQuestsCompletedNotification& notification);

private:
    void SubscribeToEvents() override;
    void OpenWaitingSafe();

    std::deque<game::SafeWindowParameters> _waiting;
};

}  // namespace mg::flow
