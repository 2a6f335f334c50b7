/*
 * Keeps the list of services that the server has up and passes each change on to the service
 * manager. The whole list comes as the answer to RequestAvailableServices, and single changes come
 * later as notices; both go through SetServiceAvailability, which drops repeats. This service also
 * reports kicks and asks the server to close the connection.
 */
#include "net/hub/network_service.hpp"

#include <algorithm>

#include "engine/device/log.hpp"
#include "net/hub/app_service.hpp"
#include "net/socket/connection.hpp"

namespace mg::net {

namespace messages = protocol::connection;

NetworkService::NetworkService(AppService& appService)
    : BaseService(appService, "Connection Service"), _connection(&appService.GetConnection()) {
    Listen<messages::ServiceAvailable>([this](const auto& notice) { SetServiceAvailability(notice.serviceId, true); });
    Listen<messages::ServiceUnavailable>(
        [this](const auto& notice) { SetServiceAvailability(notice.serviceId, false); });
    Listen<messages::Kick>([this](const messages::Kick& kick) {
        _connection->MarkKicked();
        Kick.Raise(kick);
    });
    // The next socket must be free to ask again.
    _connection->SocketEnded.Subscribe(this,
                                       [this] { RemoveMessageFilter(messages::AvailableServicesResponse::kType); });
}

bool NetworkService::IsServiceAvailable(int serviceId) const {
    return std::ranges::count(_availableServicesIds, serviceId) != 0;
}

void NetworkService::RequestAvailableServices(std::function<void()> onResponse) {
    // Makes IsAvailable true just while the request is being sent, since this service cannot be
    // known as available before the first list has come. It is lowered when Request returns, not
    // when the answer arrives.
    _isRequestingAvailableServices = true;
    Request(
        messages::AvailableServicesRequest{},
        [this, onResponse = std::move(onResponse)](const messages::AvailableServicesResponse& response) {
            ApplyAvailableServices(response.serviceId);
            if (onResponse) onResponse();
        },
        [this](RequestErrorType error) {
            // Without the list nothing can go on, so the server counts as broken.
            using enum RequestErrorType;
            // Just these two errors break the socket; any other leaves it as it is.
            if (error == TIMEOUT) _connection->FailSocket("the server does not answer");
            if (error == ANSWER_TOO_LARGE) _connection->FailSocket("its list of services is too large");
        });
    _isRequestingAvailableServices = false;
}

void NetworkService::ApplyAvailableServices(const std::vector<std::int32_t>& serviceIds) {
    auto sorted = serviceIds;
    // Sorted for the log only; the services are announced in the server's order.
    std::ranges::sort(sorted);
    LogInfo("Available services list: {}", fmt::join(sorted, ", "));
    // Emptied first, so that each id in the new list counts as a change and is announced again,
    // even if it was up before.
    _availableServicesIds.clear();
    for (const int serviceId : serviceIds) SetServiceAvailability(serviceId, true);
}

void NetworkService::SetServiceAvailability(int serviceId, bool isAvailable) {
    // An id that appears twice, as in 4, 4, is announced and stored once, because the second finds
    // it already up.
    if (isAvailable == IsServiceAvailable(serviceId)) return;
    if (isAvailable) {
        // The manager hears first, so during this call IsServiceAvailable still gives the old
        // answer.
        Hub().Manager().ServiceAvailable(serviceId);
        _availableServicesIds.push_back(serviceId);
    } else {
        Hub().Manager().ServiceUnavailable(serviceId);
        std::erase(_availableServicesIds, serviceId);
    }
}

void NetworkService::Disconnect(std::function<void()> onComplete) {
    // The send fails only on a closed socket, and then the manager has called back already.
    Hub().Manager().PrepareForDisconnect(std::move(onComplete));
    // Sent after the callback has been handed over, so that it is in place before the server can
    // close the socket.
    SendServiceMessage(messages::Disconnect{});
}

}  // namespace mg::net
