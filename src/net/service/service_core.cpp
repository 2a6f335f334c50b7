/*
 * Pairs answers with the requests of one service. Submit sends a container and files the request
 * under its response type. An answer, a time-out or an oversized frame then takes it out through
 * TakeRequest, so the first of them settles the request and the others no longer find it. Incoming
 * bytes go to the subclass through HandleContainer, and Deliver offers the container to the
 * micro-services before the waiting requests. The answer cache is separate, keyed by type and then
 * by string.
 */
#include "net/service/service_core.hpp"

#include <protozero/exception.hpp>
#include <protozero/types.hpp>
#include <protozero/varint.hpp>

#include <algorithm>

#include "core/logging/logger.hpp"
#include "core/logging/proto_extensions.hpp"
#include "core/text/type_extensions.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/enum_names.hpp"
#include "net/hub/app_service.hpp"
#include "net/hub/sequel_requests_micro_service.hpp"
#include "net/service/network_micro_service.hpp"
#include "protocol/codec/proto_helper.hpp"

namespace mg::net {
namespace {

// An empty error callback does nothing when called, so the log line is then the one trace of the
// failure.
void ReportFailure(const AnyRequest& request, RequestErrorType error) {
    LogError("Request error ({}): {}", EnumName(error), core::ProtoToString(request.container.View()));
    request.errorCallback(error);
}

// The type of the message that the container's first field holds, if its key is in the head.
const protocol::MessageType* FirstMessageType(const protocol::MessageType& container, std::string_view head) {
    const char* at = head.data();
    std::uint64_t key = 0;
    try {
        // Throws if the head is empty or ends in the middle of the key, and the type then counts
        // as unknown.
        key = protozero::decode_varint(&at, head.data() + head.size());
    } catch (const protozero::exception&) {
        return nullptr;
    }
    // A protobuf key keeps the wire type in its low three bits and the field number above them. A
    // key of 18, for example, gives 18 >> 3 = 2, so field 2 is looked up.
    const auto field = std::ranges::find(container.fields, key >> 3, [](const protocol::FieldInfo& each) {
        return std::uint64_t(each.number);
    });
    if (field == container.fields.end() || field->kind != protocol::FieldKind::Message) return nullptr;
    return &static_cast<const protocol::MessageType&>(field->type());
}

}  // namespace

ServiceCore::ServiceCore(AppService& appService, int id, std::string name, const protocol::MessageType& containerType)
    : _appService(appService), _serviceId(id), _serviceName(std::move(name)), _containerType(containerType) {}

ServiceCore::~ServiceCore() {
    // The time-out routines run on the hub but use this object, so they must end with it. The
    // requests still waiting are dropped without a callback.
    for (auto& [type, filter] : _messageFilters) filter.timeout.Stop();
}

void ServiceCore::InitServiceData() {
    // Set before the walk, so that the micro-services already see their owner as loaded.
    _isServiceDataInited = true;
    for (auto* microService : GetMicroServices<INetworkMicroService>()) microService->InitServiceData();
}

void ServiceCore::OnDestroy() {
    _isServiceDataInited = false;
    _microServicesContainer.DestroyMicroServices();
    LogInfo("Service {} has been destroyed", _serviceName);
}

void ServiceCore::OnServiceUnavailable() {
    LogWarning("Service {} NOT available now", _serviceName);
    _isAvailable = false;
}

void ServiceCore::ExecuteAfterServicesInitialized(std::function<void()> action,
                                                  std::vector<const ServiceCore*> services) {
    _appService.StartRoutine([action = std::move(action), services = std::move(services)]() -> Routine {
        // An empty list of services meets the condition at the first check.
        co_await Until([&] { return std::ranges::all_of(services, &ServiceCore::IsServiceDataInited); });
        if (action) action();
    });
}

void ServiceCore::Submit(AnyRequest request) {
    // This is only a warning: the request goes on and is sent if it can be.
    if (!IsAvailable()) LogWarning("Service {} disabled", core::SimplifiedTypeName(typeid(*this)));
    const protocol::MessageType& responseType = *request.responseType;
    if (_messageFilters.contains(&responseType)) return ReportFailure(request, RequestErrorType::CHANNEL_BUSY);

    bool sent = false;
    try {
        // An exception here can come from serializing the container. It is both reported to the
        // error callback and rethrown. A std::exception from the connection arrives as false
        // instead, because the manager catches it.
        sent = SendContainer(request.container);
    } catch (...) {
        ReportFailure(request, RequestErrorType::EXCEPTION);
        throw;
    }
    if (!sent) return ReportFailure(request, RequestErrorType::REQUEST_SEND_FAILED);

    RoutineHandle timeout;
    // NO_TIMEOUT is -1 and starts no routine, so such a request holds its response type until
    // something else takes it out.
    if (request.timeout > 0) timeout = _appService.StartRoutine(TimeOut(responseType, request.timeout));
    // Filed only after a successful send, so a request that failed does not make the next one for
    // the same type fail as CHANNEL_BUSY.
    _messageFilters.emplace(&responseType, MessageFilter{std::move(request), timeout});
}

void ServiceCore::SubmitInTurn(AnyRequest request) {
    // A hub that is being destroyed has no queues any more, and answers nobody.
    if (auto* queues = _appService.GetMicroService<SequelRequestsMicroService>()) {
        queues->Request(*this, std::move(request));
    }
}

bool ServiceCore::SendContainer(protocol::MessageView container) {
    return _appService.Manager().SendServiceMessage(*this, protocol::ProtoHelper::Serialize(container));
}

Routine ServiceCore::TimeOut(const protocol::MessageType& responseType, float seconds) {
    co_await RealSeconds(seconds);
    // The value is there because TakeRequest stops this routine whenever something else takes the
    // request first.
    ReportFailure(TakeRequest(responseType).value(), RequestErrorType::TIMEOUT);
}

std::optional<AnyRequest> ServiceCore::TakeRequest(const protocol::MessageType& responseType) {
    // The request leaves the table before its callback is run, so that callback may at once submit
    // another request for the same response type.
    auto entry = _messageFilters.extract(&responseType);
    if (!entry) return std::nullopt;
    entry.mapped().timeout.Stop();
    return std::move(entry.mapped().request);
}

void ServiceCore::RemoveMessageFilter(const protocol::MessageType& responseType) {
    // The request is dropped with neither of its callbacks run, and its response type is free
    // again.
    TakeRequest(responseType);
}

void ServiceCore::OnMessageReceived(std::string_view data) {
    const protocol::AnyMessage container = protocol::ProtoHelper::Deserialize(_containerType, data);
    if (!HandleContainer(container.Data())) core::Logger::LogProto(container, _serviceName + " Unhandled message ");
}

// The answer will never come, so its request fails now rather than when it would time out.
void ServiceCore::OnMessageTooLarge(std::string_view containerHead) {
    const protocol::MessageType* type = FirstMessageType(_containerType, containerHead);
    const auto request = type ? TakeRequest(*type) : std::nullopt;
    if (!request) return LogWarning("{} lost a message too large to read, which no request awaited", _serviceName);
    ReportFailure(*request, RequestErrorType::ANSWER_TOO_LARGE);
    // The flags are read after the error callback has run, so a service that it marked as loaded
    // is not reported to the hub as lacking its data.
    if (!_isServiceDataInited && _isAvailable) _appService.OnServiceDataLost(*this);
}

bool ServiceCore::Deliver(protocol::MessageView container) {
    bool handled = false;
    for (auto* microService : GetMicroServices<INetworkMicroService>()) {
        // The |= does not short-circuit, so each micro-service sees the container even if an
        // earlier one has handled it.
        handled |= microService->HandleContainer(container);
    }
    for (const auto& message : protocol::PresentFields(container)) handled |= DeliverToMessageFilter(message);
    return handled;
}

bool ServiceCore::DeliverToMessageFilter(const protocol::AnyMessage& message) {
    const auto request = TakeRequest(message.Type());
    if (request) request->responseCallback.CallWith(message.Data());
    // A request with an empty response callback still counts as having handled the message.
    return request.has_value();
}

bool ServiceCore::ReadCache(const protocol::MessageType& type, const std::string& key,
                            const AnyCallback& callback) const {
    const auto responses = _cache.find(&type);
    // The type may have no entry at all or may lack this key. Both are a miss, and the callback is
    // not run.
    if (responses == _cache.end() || !responses->second.contains(key)) {
        LogInfo("Key {} not found in cache", key);
        return false;
    }
    // Shared, because the callback may invalidate the entry.
    const protocol::AnyMessage response = responses->second.at(key);
    LogInfo("Key {} found in cache, value={}", key, core::ProtoToString(response.View()));
    callback.CallWith(response.Data());
    return true;
}

void ServiceCore::WriteCache(const std::string& key, protocol::AnyMessage response) {
    // The type is read from the response here, before the next line moves it away. A second write
    // under the same type and key replaces the first.
    auto& responses = _cache[&response.Type()];
    responses.insert_or_assign(key, std::move(response));
}

}  // namespace mg::net
