#include "client/network_services.hpp"

#include "battle/engine/table/game_service.hpp"
#include "net/hub/network_service.hpp"

namespace mg::client {

// In the order in which the hub makes them: net::kServiceOrder.
net::ServiceFactories NetworkServices() {
    return {{
        net::FactoryOf<net::NetworkService>(),
        net::FactoryOf<battle::GameService>(),
    }};
}

}  // namespace mg::client
