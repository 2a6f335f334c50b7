// Shows the result of a finished arena season once the arena has taken its awards, through the launch sequence, so
// that it never comes over a battle and keeps its rank among the other windows of the start.
#pragma once

#include <vector>

#include "flow/services/simple_ui_micro_service.hpp"
#include "protocol/codec/fields.hpp"
#include "protocol/modes/arena_fwd.hpp"

namespace mg::flow {

class GameArenaSeasonFinishedUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    void HandleGameArenaSeasonFinished(const protocol::arena::GameArenaInfo& gameArenaInfo,
                                       const protocol::List<protocol::arena::UserBattlePassAward>* battlePassAwards);

private:
    void SubscribeToEvents() override;
};

}  // namespace mg::flow
