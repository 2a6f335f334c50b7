// What entering a battle needs to know of the battle window.
#pragma once

#include <cstdint>

#include "protocol/table/table.hpp"

namespace mg::battle {

// What WindowType::Battle is opened with.
struct BattleWindowParameters {
    protocol::table::TableInfo tableInfo;
    protocol::Ref<protocol::table::GameStateInfo> gameStateInfo;  // the server may have left it out
};

class ITableWindow {
public:
    virtual ~ITableWindow() = default;
    virtual std::int64_t TableId() const = 0;
    virtual void RestoreGameState(const protocol::table::TableInfo& tableInfo,
                                  const protocol::table::GameStateInfo* gameStateInfo) = 0;
};

}  // namespace mg::battle
