// Answers what the battle asks of the game modes that come after it.
#pragma once

#include "net/hub/service_factories.hpp"

namespace mg::client {

void BindModesSeams();
// The hub's arena, with its battle results passed on to the battle.
net::ServiceFactory ArenaServiceFactory();
// The hub's challenge, with each battle result passed on to the battle once the run's state has taken it.
net::ServiceFactory ChallengeServiceFactory();

}  // namespace mg::client
