// The base of the client's network services. Container is the one message type that carries all of a service's traffic.
//
//     class MoneyService : public BaseService<money::MoneyMessage> {
//     public:
//         explicit MoneyService(AppService& hub) : BaseService(hub, "Money Service") { Relay(OnChanged); }
//         Event<const money::UserCashNotification&> OnChanged;
//     };
//
// A service drops its waiting requests when it goes, so its own callbacks may capture `this`. Anybody else's are Bound.
#pragma once

#include "net/service/send_request_provider.hpp"

namespace mg::net {

// Who gets a container that holds both a push and an answer. The other one loses it.
enum class Precedence { Pushes, Requests };

template <class T>
class BaseService : public ServiceCore, public ISendRequestProvider<T> {
public:
    using Container = T;

protected:
    BaseService(AppService& appService, std::string name, Precedence precedence = Precedence::Pushes)
        : ServiceCore(appService, T::kServiceId, std::move(name), T::kType),
          ISendRequestProvider<T>(static_cast<ServiceCore&>(*this)),
          _precedence(precedence) {}

    // Tells whether anybody took the container. For most services Listen and Relay are enough.
    virtual bool HandleServerMessage(const T& message) {
        const protocol::MessageView container(ContainerType(), &message);
        if (_precedence == Precedence::Pushes) return HandlePush(container) || Deliver(container);
        return Deliver(container) || HandlePush(container);
    }

    // Answers are cached by type and key, and never expire. A request that fails calls nobody back.
    template <protocol::Message Response>
    bool RequestFromCache(const std::string& cacheKey, const Callback<Response>& responseCallback = {}) const {
        return ReadCache(Response::kType, cacheKey, responseCallback);
    }
    template <protocol::Message R>
    void RequestAndCache(std::string cacheKey, R request, Callback<ResponseOf<R>> responseCallback = {}) {
        this->Request(std::move(request), Caching(std::move(cacheKey), std::move(responseCallback)));
    }
    template <protocol::Message R>
    void RequestSequelAndCache(std::string cacheKey, R request, Callback<ResponseOf<R>> responseCallback = {}) {
        this->SequelRequest(std::move(request), Caching(std::move(cacheKey), std::move(responseCallback)));
    }
    void PutResponseToCache(const std::string& cacheKey, protocol::AnyMessage response) {
        WriteCache(cacheKey, std::move(response));
    }
    template <protocol::Message Response>
    void InvalidateResponseCache() {
        EraseFromCache(Response::kType);
    }
    template <protocol::Message Response>
    void InvalidateResponseCacheItem(const std::string& cacheKey) {
        EraseFromCache(Response::kType, cacheKey);
    }

private:
    bool HandleContainer(const void* container) final { return HandleServerMessage(*static_cast<const T*>(container)); }

    // The first caller is handed the stored object too, as every later one will be.
    template <class Response>
    Callback<Response> Caching(std::string cacheKey, Callback<Response> responseCallback) {
        return [=, this](const Response& response) {
            const protocol::AnyMessage stored = response;
            WriteCache(cacheKey, stored);
            responseCallback.CallWith(stored.Data());
        };
    }

    Precedence _precedence;
};

}  // namespace mg::net
