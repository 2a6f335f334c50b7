#include "client/network_services.hpp"

#include "net/hub/network_service.hpp"

namespace mg::client {

// In the order in which the hub makes them: net::kServiceOrder.
net::ServiceFactories NetworkServices() {
    return {{
        net::FactoryOf<net::NetworkService>(),
    }};
}

}  // namespace mg::client
