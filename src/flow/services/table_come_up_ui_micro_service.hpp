// Opens the battle on a table that the player has come up to, or brings the open one back in step with it.
#pragma once

#include "flow/services/simple_ui_micro_service.hpp"
#include "protocol/table/table_fwd.hpp"

namespace mg::flow {

class TableComeUpUiMicroService : public SimpleUiMicroService {
public:
    using SimpleUiMicroService::SimpleUiMicroService;

    // Either record may be null.
    void HandleComeUp(const protocol::table::TableInfo* tableInfo, const protocol::table::GameStateInfo* gameStateInfo);

private:
    void SubscribeToEvents() override;
};

}  // namespace mg::flow
