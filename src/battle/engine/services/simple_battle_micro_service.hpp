// The base of the micro-services that need to know which table and party they serve.
#pragma once

#include <cstdint>

#include "core/tasks/micro_services_container.hpp"

namespace mg::battle {

class SimpleBattleMicroService : public core::SimpleMicroService {
public:
    // Only the first call counts.
    void Init(std::int64_t tableId, std::int64_t partyId) {
        if (std::exchange(_isInitialized, true)) return;
        _tableId = tableId;
        _partyId = partyId;
        SubscribeToEvents();
    }
    // Ends its subscriptions and drops the answers that it still waits for.
    void OnUnregistered() override { Expire(); }

    std::int64_t TableId() const { return _tableId; }
    std::int64_t PartyId() const { return _partyId; }

private:
    virtual void SubscribeToEvents() = 0;

    std::int64_t _tableId = 0;
    std::int64_t _partyId = 0;
    bool _isInitialized = false;
};

}  // namespace mg::battle
