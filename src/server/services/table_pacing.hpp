// The client tells when it has played a move out only on auto move. Otherwise the server has to guess, so that a turn's
// timer does not run while the player is still watching the turn before it.
#pragma once

#include "server/rules/action.hpp"
#include "server/store/time.hpp"

namespace mg::server {

// At normal speed. It errs on the short side: the client queues a move that is early, but stands idle for a late one.
Duration TimeToShow(const rules::Actions& actions);

}  // namespace mg::server
