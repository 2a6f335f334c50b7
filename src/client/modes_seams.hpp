// Answers what the battle asks of the game modes that come after it.
#pragma once

#include "net/hub/service_factories.hpp"

namespace mg::client {

void BindModesSeams();
// The hub's arena, with its battle results passed on to the battle.
net::ServiceFactory ArenaServiceFactory();

}  // namespace mg::client
