// Anything that takes its turn in a battle's queue.
#pragma once

#include <memory>
#include <string>

#include "battle/engine/core/battle_types.hpp"
#include "core/text/type_extensions.hpp"

namespace mg::battle {

// Shared, because an item that waits keeps itself alive after the queue has forgotten it.
class IPendingGameEvent : public std::enable_shared_from_this<IPendingGameEvent> {
public:
    virtual ~IPendingGameEvent() = default;

    // Calls back when it is done, inside this call or frames later.
    virtual void Execute(Completion onComplete) = 0;
    virtual std::string ToString() const { return core::SimplifiedTypeName(typeid(*this)); }

    double when = 0;  // the real time at which it was queued
};

using PendingGameEventPtr = std::shared_ptr<IPendingGameEvent>;

// Marks an item that stays queued through a state restore.
class INotClearableGameEvent {};

}  // namespace mg::battle
