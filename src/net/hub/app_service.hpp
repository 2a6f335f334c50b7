// The hub: owns the network services of one main scene, and leads them from the open socket to loaded data.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "app/services/all_services.hpp"
#include "core/tasks/micro_services_container.hpp"
#include "engine/scene/component.hpp"
#include "net/hub/service_manager.hpp"

namespace mg::net {

class Connection;
struct AuthenticationFailure;

class AppService : public Component, public app::IService {
public:
    static constexpr int SERVICES_INIT_MAX_TIME = 30;

    // The main scene's hub. Throws where there is none, as there may not be in a destroy hook.
    static AppService& Current();
    static AppService* FindCurrent();

    // The scene binds these three.
    Event<> OnServicesAvailable;
    Event<> OnServicesDataInitSuccess;
    Event<> OnServicesDataInitFailed;

    Event<> OnAllServicesRegisteredEvent;
    Event<> OnAllServicesInitializedEvent;
    Event<> OnAllServicesDestroyedEvent;
    Event<> OnFrameUpdateEvent;

    Connection& GetConnection() const;
    ServiceManager& Manager() { return _serviceManager.value(); }

    // The service's data cannot come: while the services' data is awaited, the wait fails now rather than after
    // SERVICES_INIT_MAX_TIME.
    void OnServiceDataLost(const IBaseService& service);

    // The service of this class, or with this interface. While one is being made, only those before it exist.
    template <class T>
    T* Find() const {
        return _serviceManager ? _serviceManager->GetService<T>() : nullptr;
    }
    template <class T>
    T& Get() const {
        T* service = Find<T>();
        if (!service) ThrowMissing(typeid(T));
        return *service;
    }

    template <class T>
    T* GetMicroService() const {
        return _microServicesContainer.GetMicroService<T>();
    }

private:
    [[noreturn]] static void ThrowMissing(const std::type_info& service);

    void OnAwake() override;
    void OnUpdate() override { OnFrameUpdateEvent.Raise(); }
    void OnDestroy() override;

    void RegisterServices();
    void OnConnected();
    void OnUserAuthenticated();
    Routine WaitForInnitServicesDataAndPools();
    void RejectLogin();

    Handle<Connection> _connection;
    core::MicroServicesContainer _microServicesContainer;
    std::optional<ServiceManager> _serviceManager;
    RoutineHandle _awaitingData;
};

// The usual way to a service: Service<StoreService>().Buy(...).
template <class T>
T& Service() {
    return AppService::Current().Get<T>();
}

}  // namespace mg::net
