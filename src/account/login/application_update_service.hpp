// Asks the server, before every login, whether this build may still play.
#pragma once

#include "net/service/base_service.hpp"
#include "protocol/net/update.hpp"

namespace mg::account {

class ApplicationUpdateService : public net::BaseService<protocol::update::ApplicationUpdateMessage> {
public:
    explicit ApplicationUpdateService(net::AppService& appService)
        : BaseService(appService, "Application Update Service") {}

    // For a regular or a critical update, ahead of the callback.
    Event<const protocol::update::ApplicationUpdateResponse&> UpdateAvailable;

    // A status that this build does not know counts as an error.
    void CheckApplicationUpdate(net::Callback<protocol::update::ApplicationUpdateResponse> callback,
                                net::ErrorCallback onError = {});
};

}  // namespace mg::account
