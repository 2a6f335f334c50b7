// The part of a network service that is the same for every container type. Services derive from BaseService.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "core/tasks/micro_services_container.hpp"
#include "engine/async/routine.hpp"
#include "net/service/push_handlers.hpp"
#include "net/service/request.hpp"

namespace mg::net {

class AppService;

class ServiceCore : public Tracked, protected PushHandlers {
public:
    ServiceCore(const ServiceCore&) = delete;
    ~ServiceCore() override;

    AppService& Hub() const { return _appService; }
    int ServiceId() const { return _serviceId; }
    const std::string& ServiceName() const { return _serviceName; }
    virtual bool IsAvailable() const { return _isAvailable; }
    bool IsServiceDataInited() const { return _isServiceDataInited; }

    // The first that is a T, or null.
    template <class T>
    T* GetMicroService() const {
        return _microServicesContainer.GetMicroService<T>();
    }
    template <class T>
    std::vector<T*> GetMicroServices() const {
        return _microServicesContainer.GetMicroServices<T>();
    }

    // Every other service exists by now: the place to register micro-services and to subscribe.
    virtual void OnAllServicesRegistered() {}
    // After login. This form counts the data as loaded and starts the micro-services, so a service that has data to
    // load calls it when the last answer is in.
    virtual void InitServiceData();
    virtual void OnDestroy();
    void OnServiceAvailable() { _isAvailable = true; }
    void OnServiceUnavailable();
    // Throws what the decoding or a handler throws.
    void OnMessageReceived(std::string_view data);
    // For a container that was too long to read, of which only the first bytes are known.
    void OnMessageTooLarge(std::string_view containerHead);

    // The untyped forms of what ISendRequestProvider offers.
    void Submit(AnyRequest request);
    void SubmitInTurn(AnyRequest request);
    bool SendContainer(protocol::MessageView container);

protected:
    ServiceCore(AppService& appService, int id, std::string name, const protocol::MessageType& containerType);

    const protocol::MessageType& ContainerType() const { return _containerType; }
    void SetServiceDataInited(bool inited = true) { _isServiceDataInited = inited; }
    // At once if their data is loaded already.
    void ExecuteAfterServicesInitialized(std::function<void()> action, std::vector<const ServiceCore*> services);

    void RegisterMicroService(std::shared_ptr<core::ISimpleMicroService> microService) {
        _microServicesContainer.RegisterMicroService(std::move(microService));
    }
    template <class T, class... Args>
    T& RegisterMicroService(Args&&... args) {
        return _microServicesContainer.RegisterMicroService<T>(std::forward<Args>(args)...);
    }

    // Offers the container to every micro-service, and then each of its messages to the request that waits for it.
    bool Deliver(protocol::MessageView container);
    // Forgets the request that waits for this type, and calls none of its callbacks.
    void RemoveMessageFilter(const protocol::MessageType& responseType);

    bool ReadCache(const protocol::MessageType& type, const std::string& key, const AnyCallback& callback) const;
    void WriteCache(const std::string& key, protocol::AnyMessage response);
    void EraseFromCache(const protocol::MessageType& type) { _cache.erase(&type); }
    void EraseFromCache(const protocol::MessageType& type, const std::string& key) { _cache[&type].erase(key); }

private:
    // A request that waits for its answer. Its time-out ends with it, and so can never hit a later one.
    struct MessageFilter {
        AnyRequest request;
        RoutineHandle timeout;
    };

    virtual bool HandleContainer(const void* container) = 0;

    std::optional<AnyRequest> TakeRequest(const protocol::MessageType& responseType);
    bool DeliverToMessageFilter(const protocol::AnyMessage& message);
    Routine TimeOut(const protocol::MessageType& responseType, float seconds);

    AppService& _appService;
    int _serviceId;
    std::string _serviceName;
    const protocol::MessageType& _containerType;
    bool _isAvailable = false;
    bool _isServiceDataInited = false;
    core::MicroServicesContainer _microServicesContainer;
    std::map<const protocol::MessageType*, MessageFilter> _messageFilters;
    std::map<const protocol::MessageType*, std::map<std::string, protocol::AnyMessage>> _cache;
};
using IBaseService = ServiceCore;

}  // namespace mg::net
