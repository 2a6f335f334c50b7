/*
 * Keeps the registered services in a flat list and passes traffic between them and the connection.
 * Outgoing bytes are tagged with the sender's service id, and an incoming message goes to the
 * service whose id it carries. Registration has to come first, since lookups, notices and walks
 * see just what is in the list by then. Destruction empties that list but leaves the objects alive
 * in the owning one, so a message that arrives afterwards finds no service.
 */
#include "net/hub/service_manager.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/logging/logger.hpp"
#include "engine/device/log.hpp"
#include "net/socket/connection.hpp"
#include "protocol/net/transport.hpp"

namespace mg::net {
namespace {

namespace Logger = core::Logger;

// A null service is skipped, so a notice for an id that nobody registered does nothing. A
// std::exception from the handler ends here as a warning and does not reach whoever passed the
// notice on.
void Dispatch(IBaseService* service, void (IBaseService::*notice)(), std::string_view noticeName) {
    if (!service) return;
    try {
        (service->*notice)();
    } catch (const std::exception& error) {
        Logger::LogWarning(Logger::LogComponents::Network,
                           {fmt::format("dispatch {}() to {}", noticeName, service->ServiceName()), error.what()});
    }
}

}  // namespace

ServiceManager::ServiceManager(Connection& connection) : _connection(&connection) {
    connection.Disconnected.Subscribe(this, [this] {
        // The list is swapped for an empty one before the first call. A callback that calls
        // PrepareForDisconnect again therefore adds to the new list, not to the one being walked.
        for (const auto& onDisconnected : std::exchange(_awaitingDisconnect, {})) Guarded(onDisconnected);
    });
}

void ServiceManager::RegisterService(std::unique_ptr<IBaseService> service) {
    if (GetService(service->ServiceId())) {
        throw std::logic_error(fmt::format("A service with id {} is already registered", service->ServiceId()));
    }
    // The raw pointer has to be taken before the move below, which leaves service null.
    _services.push_back(service.get());
    _owned.push_back(std::move(service));
}

void ServiceManager::NotifyAllServicesRegistered() {
    for (IBaseService* service : _services) service->OnAllServicesRegistered();
}

void ServiceManager::DestroyAllServices() {
    for (IBaseService* service : _services) Guarded([&] { service->OnDestroy(); });
    // Cleared after the walk, so that a service can still look up the others while its OnDestroy
    // runs.
    _services.clear();
    _awaitingDisconnect.clear();
}

IBaseService* ServiceManager::GetService(int serviceId) const {
    const auto found = std::ranges::find(_services, serviceId, &IBaseService::ServiceId);
    return found == _services.end() ? nullptr : *found;
}

void ServiceManager::ServiceAvailable(int serviceId) const {
    Dispatch(GetService(serviceId), &IBaseService::OnServiceAvailable, "onServiceAvailable");
}

void ServiceManager::ServiceUnavailable(int serviceId) const {
    Dispatch(GetService(serviceId), &IBaseService::OnServiceUnavailable, "onServiceUnavailable");
}

void ServiceManager::InitAllServicesData() {
    for (IBaseService* service : _services) {
        if (service->IsAvailable()) {
            Guarded([&] { service->InitServiceData(); });
        } else {
            Logger::LogWarning({fmt::format("Service {} not available (#{}), skipping initialization",
                                            service->ServiceName(), service->ServiceId())});
        }
    }
}

bool ServiceManager::IsAllServicesDataInited() const {
    // With one service loaded and another neither loaded nor available, the list holds just the
    // second, none in it is available, and the result is true.
    return std::ranges::none_of(UnInitializedServices(), &IBaseService::IsAvailable);
}

std::vector<IBaseService*> ServiceManager::UnInitializedServices() const {
    std::vector<IBaseService*> services = _services;
    std::erase_if(services, std::mem_fn(&IBaseService::IsServiceDataInited));
    return services;
}

bool ServiceManager::SendServiceMessage(const IBaseService& service, protocol::Bytes data) const {
    try {
        _connection->SendMessage({.serviceId = service.ServiceId(), .messageData = std::move(data)});
        return true;
    } catch (const std::exception&) {
        // ServiceCore::Submit reports this false as REQUEST_SEND_FAILED.
        return false;
    }
}

void ServiceManager::OnTransportMessageReceived(const protocol::transport::NetworkTransportMessage& message) const {
    IBaseService* service = GetService(message.serviceId);
    if (!service || !message.messageData) {
        return LogInfo("Data for unknown service with id {} is received", message.serviceId);
    }
    service->OnMessageReceived(*message.messageData);
}

void ServiceManager::OnFrameTooLarge(const OversizedFrame& frame) const {
    IBaseService* service = frame.serviceId ? GetService(*frame.serviceId) : nullptr;
    if (!service) return LogInfo("A frame too large to read was for no service that there is");
    service->OnMessageTooLarge(frame.containerHead);
}

void ServiceManager::PrepareForDisconnect(std::function<void()> onDisconnected) {
    // With no open connection there is no close to wait for, so the callback runs before this
    // returns.
    if (!_connection || !_connection->IsConnected()) return onDisconnected();
    // Queued before the close is asked for, so that it is already in the list whenever
    // Disconnected is raised.
    _awaitingDisconnect.push_back(std::move(onDisconnected));
    _connection->ExpectClose();
}

}  // namespace mg::net
