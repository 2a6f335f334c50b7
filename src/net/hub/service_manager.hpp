// The table of network services, between them and the connection. Every walk is in the order of registration.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "net/service/service_core.hpp"
#include "protocol/net/transport_fwd.hpp"

namespace mg::net {

class Connection;
struct OversizedFrame;

class ServiceManager : public Tracked {
public:
    explicit ServiceManager(Connection& connection);

    // Throws if the id is taken.
    void RegisterService(std::unique_ptr<IBaseService> service);
    void NotifyAllServicesRegistered();
    void DestroyAllServices();

    const std::vector<IBaseService*>& Services() const { return _services; }
    // Null if there is none.
    IBaseService* GetService(int serviceId) const;
    template <class T>
    T* GetService() const {
        for (IBaseService* service : _services) {
            if (T* found = dynamic_cast<T*>(service)) return found;
        }
        return nullptr;
    }

    void ServiceAvailable(int serviceId) const;
    void ServiceUnavailable(int serviceId) const;

    void InitAllServicesData();
    // Services that are not available hold nobody up, although UnInitializedServices lists them.
    bool IsAllServicesDataInited() const;
    std::vector<IBaseService*> UnInitializedServices() const;

    bool SendServiceMessage(const IBaseService& service, protocol::Bytes data) const;
    void OnTransportMessageReceived(const protocol::transport::NetworkTransportMessage& message) const;
    void OnFrameTooLarge(const OversizedFrame& frame) const;
    // Calls back once, when the socket has closed.
    void PrepareForDisconnect(std::function<void()> onDisconnected);

private:
    Handle<Connection> _connection;
    std::vector<IBaseService*> _services;
    // Outlasts the table, so that the rest of the scene can still touch a service while it is being destroyed.
    std::vector<std::unique_ptr<IBaseService>> _owned;
    std::vector<std::function<void()>> _awaitingDisconnect;
};

}  // namespace mg::net
