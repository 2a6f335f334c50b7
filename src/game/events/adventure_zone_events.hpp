// What the adventure tells the store and the offers: the player has moved to another zone level. The adventure service
// implements it; the store's lists and the login awards follow it.
#pragma once

#include "engine/scene/event.hpp"
#include "protocol/modes/adventure_fwd.hpp"

namespace mg::game {

class IAdventureZoneEvents {
public:
    virtual ~IAdventureZoneEvents() = default;

    // Not raised for the first progress that the server sends.
    Event<const protocol::adventure::UserProgress&> OnAdventureZoneChanged;
};

}  // namespace mg::game
