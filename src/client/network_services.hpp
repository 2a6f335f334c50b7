// The one list of the game's network services.
#pragma once

#include "net/hub/service_factories.hpp"

namespace mg::client {

net::ServiceFactories NetworkServices();

}  // namespace mg::client
