// What the action service's micro-services share: each sends through the service and sees its containers first.
#pragma once

#include "net/service/app_service_reactive_property.hpp"
#include "net/service/network_micro_service.hpp"
#include "protocol/account/action.hpp"

namespace mg::store {

namespace action = protocol::action;

using ActionMicroService = net::NetworkMicroService<action::ActionMessage>;

}  // namespace mg::store
