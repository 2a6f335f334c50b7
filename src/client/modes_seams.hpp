// Hands the battle the results of the game modes built on it, and a challenge run's bonuses.
#pragma once

#include "net/hub/service_factories.hpp"

namespace mg::client {

void BindModesSeams();
// The hub's services of the modes, with their battle results passed on to the battle.
net::ServiceFactory AdventureServiceFactory();
net::ServiceFactory ArenaServiceFactory();
net::ServiceFactory TrialServiceFactory();
// The hub's challenge, with each battle result passed on to the battle once the run's state has taken it.
net::ServiceFactory ChallengeServiceFactory();

}  // namespace mg::client
