// What the action service's micro-services share: each sends through the service and sees its containers first.
#pragma once

#include "net/service/app_service_reactive_property.hpp"
#include "net/service/network_micro_service.hpp"
#include "protocol/account/action.hpp"
#include "protocol/codec/container.hpp"

namespace mg::store {

namespace action = protocol::action;

using ActionMicroService = net::NetworkMicroService<action::ActionMessage>;

// The answer to a take that makes what is held stale: on success it is asked for again before the caller hears.
template <class Response, class Refresh>
auto RefreshingFirst(Refresh refresh, net::Callback<Response> callback) {
    return [refresh = std::move(refresh), callback = std::move(callback)](const Response& response) {
        if (protocol::IsOk(response)) refresh();
        callback(response);
    };
}

}  // namespace mg::store
