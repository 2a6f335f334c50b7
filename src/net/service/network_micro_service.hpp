// One concern of a network service. It sends through that service, and sees its containers before the requests do.
#pragma once

#include "net/service/send_request_provider.hpp"

namespace mg::net {

class INetworkMicroService : public core::SimpleMicroService, protected PushHandlers {
public:
    // Once the owning service has its own data.
    virtual void InitServiceData() {}

private:
    friend class ServiceCore;

    virtual bool HandleContainer(protocol::MessageView container) = 0;
};

template <class T>
class NetworkMicroService : public INetworkMicroService, public ISendRequestProvider<T> {
public:
    explicit NetworkMicroService(const ISendRequestProvider<T>& service) : ISendRequestProvider<T>(service) {}

    AppService& Hub() const { return this->OwningService().Hub(); }

protected:
    // For what Listen and Relay cannot express. Tells whether it handled something.
    virtual bool HandleServerMessage(const T&) { return false; }

private:
    bool HandleContainer(protocol::MessageView container) final {
        return HandlePush(container) || HandleServerMessage(*static_cast<const T*>(container.Data()));
    }
};

}  // namespace mg::net
