// Sends the queued requests that expect the same response type one at a time.
#pragma once

#include <map>

#include "core/tasks/micro_services_container.hpp"
#include "core/tasks/sequel_task_processor.hpp"
#include "net/service/request.hpp"

namespace mg::net {

class ServiceCore;

class SequelRequestsMicroService : public core::SimpleMicroService {
public:
    // The time-out counts from the moment the request is sent.
    void Request(ServiceCore& service, AnyRequest request);
    void OnUnregistered() override;

private:
    std::map<const protocol::MessageType*, core::SequelTaskProcessor> _requestSequelTaskProcessorsByResponseType;
};

}  // namespace mg::net
