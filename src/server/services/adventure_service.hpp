#pragma once

#include "server/services/table_service.hpp"

namespace mg::server {

// A battle of the road as it would be started for this team.
Match AdventureMatch(const AdventureZone& zone, const AdventureBattle& battle, Team human);

}  // namespace mg::server
