// The service that speaks for the connection itself: which services are up, kicks, and leaving.
#pragma once

#include <functional>
#include <vector>

#include "net/service/base_service.hpp"
#include "protocol/net/connection.hpp"

namespace mg::net {

class Connection;

class NetworkService : public BaseService<protocol::connection::NetworkServiceMessage> {
public:
    explicit NetworkService(AppService& appService);

    // The connection is marked as kicked by then.
    Event<const protocol::connection::Kick&> Kick;

    bool IsAvailable() const override { return _isRequestingAvailableServices || BaseService::IsAvailable(); }
    bool IsServiceAvailable(int serviceId) const;

    // A server that does not answer counts as a broken socket.
    void RequestAvailableServices(std::function<void()> onResponse);
    // Asks the server to close the socket. Calls back exactly once, within a few seconds even if it never does.
    void Disconnect(std::function<void()> onComplete);

private:
    void ApplyAvailableServices(const std::vector<std::int32_t>& serviceIds);
    void SetServiceAvailability(int serviceId, bool isAvailable);

    Handle<Connection> _connection;
    std::vector<int> _availableServicesIds;
    bool _isRequestingAvailableServices = false;
};

}  // namespace mg::net
