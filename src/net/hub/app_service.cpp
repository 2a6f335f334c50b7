/*
 * Builds the network services when the main scene wakes and takes them through a login to loaded
 * data. Once connected, it asks for the list of available services; once the user is
 * authenticated, it starts loading every service's data and polls until all of it is there. That
 * wait ends in success, in a time-out, or early through OnServiceDataLost, and both failures go
 * through RejectLogin. A reconnect does not resume any of this but loads the main scene again.
 * OnDestroy takes the services down and unregisters the hub last.
 */
#include "net/hub/app_service.hpp"

#include <algorithm>
#include <stdexcept>

#include "app/ads/ads_rewards_service.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "core/text/type_extensions.hpp"
#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/world.hpp"
#include "net/hub/authentication_events.hpp"
#include "net/hub/network_service.hpp"
#include "net/hub/prompt_request_micro_service.hpp"
#include "net/hub/sequel_requests_micro_service.hpp"
#include "net/hub/service_factories.hpp"
#include "net/socket/connection.hpp"

namespace mg::net {

MG_COMPONENT(AppService, Component, _connection, OnServicesAvailable, OnServicesDataInitSuccess,
             OnServicesDataInitFailed);

namespace {

constexpr double kDataCheckSeconds = 0.2;

void RestartScene() {
    LogInfo("restart scene");
    const double start = Clock::Current().RealTime();
    app::SceneLoadingManager::LoadMainScene();
    LogInfo("LoadScene time: {}s", Clock::Current().RealTime() - start);
}

// A fault of the network or of the server must not turn an account holder into a guest.
void ForgetRefusedLogin(const AuthenticationFailure& failure) {
    // Only a real verdict clears the stored login: a time-out or SERVICE_TEMPORARY_UNAVAILABLE
    // keeps it, and any other result code forgets it.
    if (failure.isRequestError || failure.resultCode == protocol::auth::ResultCode::SERVICE_TEMPORARY_UNAVAILABLE)
        return;
    app::Settings().LastConnectionConfiguration.ClearValue();
}

}  // namespace

AppService* AppService::FindCurrent() {
    return app::AllServices::Find<AppService>();
}

// For code that cannot work without a hub. Code that may run while the scene is going down should
// use FindCurrent and check for null.
AppService& AppService::Current() {
    AppService* hub = FindCurrent();
    if (!hub) ThrowMissing(typeid(AppService));
    return *hub;
}

void AppService::ThrowMissing(const std::type_info& service) {
    throw std::logic_error(fmt::format("There is no {} at this moment", core::SimplifiedTypeName(service)));
}

Connection& AppService::GetConnection() const {
    return *_connection;
}

void AppService::OnAwake() {
    // The micro-services come before RegisterServices, so that a service can already get them
    // while it is being made.
    _microServicesContainer.RegisterMicroService<SequelRequestsMicroService>();
    _microServicesContainer.RegisterMicroService<PromptRequestMicroService>();
    // Ahead of the services, so that whatever they make can find the hub too.
    app::AllServices::RegisterSingle<AppService>(this);
    RegisterServices();

    _connection->Connected.Subscribe(this, &AppService::OnConnected);
    _connection->Reconnected.Subscribe(this, RestartScene);
    // Has to follow RegisterServices, as Find returns null until the manager exists.
    if (auto* authentication = Find<AuthenticationEvents>()) {
        authentication->UserAuthenticated.Subscribe(this, &AppService::OnUserAuthenticated);
        authentication->UserNotAuthenticated.Subscribe(this, ForgetRefusedLogin);
    }
}

void AppService::RegisterServices() {
    // The manager is in place before the first factory runs, so a service being made can find
    // those registered ahead of it.
    ServiceManager& manager = _serviceManager.emplace(*_connection);
    auto factories = World::Current().Local<ServiceFactories>().all;
    // Sorts a copy of the list by each id's position in kServiceOrder. An id not listed there gets
    // the end position and comes last: with an order of 7, 3 the ids 3, 9, 7 become 7, 3, 9.
    // Unlisted services have no guaranteed order among themselves.
    std::ranges::sort(factories, {}, [](const ServiceFactory& factory) {
        return std::ranges::find(kServiceOrder, factory.serviceId);
    });
    for (const ServiceFactory& factory : factories) manager.RegisterService(factory.create(*this));
    manager.NotifyAllServicesRegistered();
    // Incoming messages are taken up only now, so that none reaches the manager while services are
    // still being added.
    _connection->MessageReceived.Subscribe(&manager, &ServiceManager::OnTransportMessageReceived);
    _connection->FrameTooLarge.Subscribe(&manager, &ServiceManager::OnFrameTooLarge);
    OnAllServicesRegisteredEvent.Raise();
}

void AppService::OnDestroy() {
    // The connection is a scene object too and may already be gone when the hub is destroyed.
    if (_connection) {
        _connection->Connected.Unsubscribe(this);
        _connection->Reconnected.Unsubscribe(this);
    }
    if (auto* adsRewards = app::AllServices::Find<app::IAdsRewardsService>()) adsRewards->CleanUp();
    _microServicesContainer.DestroyMicroServices();
    if (_serviceManager) _serviceManager->DestroyAllServices();
    Guarded([this] { OnAllServicesDestroyedEvent.Raise(); });
    StopAllRoutines();
    // Comes last, so that the clean-up and the listeners above can still find the hub.
    app::AllServices::UnRegisterSingle<AppService>(this);
}

void AppService::OnConnected() {
    // The event waits for the server's list; if the request fails, it is not raised.
    Get<NetworkService>().RequestAvailableServices([this] { OnServicesAvailable.Raise(); });
}

void AppService::OnUserAuthenticated() {
    _connection->MarkLoggedIn();
    Manager().InitAllServicesData();
    // The handle is kept so that OnServiceDataLost can cut the wait short.
    _awaitingData = StartRoutine(WaitForInnitServicesDataAndPools());
}

void AppService::OnServiceDataLost(const IBaseService& service) {
    // Outside the wait, before a login or once all data is in, a loss is not a reason to drop the
    // connection.
    if (!_awaitingData.Running()) return;
    LogError("Service {} (#{}) cannot load its data - rejecting attempt to login to server (disconnecting)",
             service.ServiceName(), service.ServiceId());
    // Stopped first, so that the wait cannot reject the same login a second time or still report
    // success.
    _awaitingData.Stop();
    RejectLogin();
}

void AppService::RejectLogin() {
    _connection->Disconnect();
    OnServicesDataInitFailed.Raise();
}

Routine AppService::WaitForInnitServicesDataAndPools() {
    const double start = Clock::Current().RealTime();
    // Looks every 0.2 seconds for up to 30, so about 150 times at most. The data is checked before
    // the clock, so data that arrives during the last pause still counts as success. If everything
    // is there at the start, nothing is waited for.
    while (!Manager().IsAllServicesDataInited()) {
        for (const IBaseService* service : Manager().UnInitializedServices()) {
            LogInfo("Uninitialized services {} (#{})", service->ServiceName(), service->ServiceId());
        }
        if (Clock::Current().RealTime() - start > SERVICES_INIT_MAX_TIME) {
            LogError(
                "Can't initialize all services for {} seconds period - rejecting attempt to login to server "
                "(disconnecting)",
                SERVICES_INIT_MAX_TIME);
            RejectLogin();
            co_return;
        }
        co_await RealSeconds(kDataCheckSeconds);
    }
    OnServicesDataInitSuccess.Raise();
    OnAllServicesInitializedEvent.Raise();
}

}  // namespace mg::net
