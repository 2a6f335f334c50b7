/*
 * Sends requests with the same response type one after another, while different types do not wait
 * for each other. Each type has its own queue of tasks, and a task reports itself complete on
 * either an answer or an error, so a failed request does not hold up the next.
 */
#include "net/hub/sequel_requests_micro_service.hpp"

#include "engine/device/log.hpp"
#include "net/service/service_core.hpp"

namespace mg::net {
namespace {

// The next request goes out before the caller hears of this one. If it cannot be written, the caller hears all the
// same.
AnyCallback After(std::function<void()> onComplete, AnyCallback callback) {
    return AnyCallback([onComplete = std::move(onComplete), callback = std::move(callback)](const void* outcome) {
        Guarded(onComplete);
        callback.CallWith(outcome);
    });
}

core::SequelTask ServiceRequestSequelTask(ServiceCore& service, AnyRequest request) {
    return [&service, request = std::move(request)](const std::function<void()>& onComplete) {
        AnyRequest turn = request;
        turn.responseCallback = After(onComplete, request.responseCallback);
        // After passes outcomes on as untyped pointers, so the error goes by address and is valid
        // only during the call.
        turn.errorCallback = [failed = After(onComplete, request.errorCallback)](RequestErrorType error) {
            failed.CallWith(&error);
        };
        service.Submit(std::move(turn));
    };
}

}  // namespace

void SequelRequestsMicroService::Request(ServiceCore& service, AnyRequest request) {
    // The type is read here, before the request is moved into its task.
    core::SequelTaskProcessor& processor = _requestSequelTaskProcessorsByResponseType[request.responseType];
    processor.EnqueueTask(ServiceRequestSequelTask(service, std::move(request)));
    processor.TryProcessNextTask();
}

void SequelRequestsMicroService::OnUnregistered() {
    // Waiting tasks hold their service by reference and are dropped with the queues.
    _requestSequelTaskProcessorsByResponseType.clear();
}

}  // namespace mg::net
