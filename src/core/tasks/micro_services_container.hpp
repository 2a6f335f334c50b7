// Holds the small objects that each add one concern to an owner, and finds them by class or interface.
#pragma once

#include <memory>
#include <vector>

#include "engine/scene/handle.hpp"

namespace mg::core {

// Subscriptions and callbacks that are tied to a micro-service end when it is unregistered and let go.
class SimpleMicroService : public Tracked {
public:
    virtual void OnRegistered() {}
    virtual void OnUnregistered() {}
};
using ISimpleMicroService = SimpleMicroService;

class MicroServicesContainer {
public:
    // Registering the same object again does nothing.
    void RegisterMicroService(std::shared_ptr<ISimpleMicroService> microService);
    template <class T, class... Args>
    T& RegisterMicroService(Args&&... args) {
        const auto microService = std::make_shared<T>(std::forward<Args>(args)...);
        RegisterMicroService(microService);
        return *microService;
    }
    void UnregisterMicroService(ISimpleMicroService& microService);
    // Unregisters all, in the order of registration.
    void DestroyMicroServices();

    // The first that is a T, or null.
    template <class T>
    T* GetMicroService() const {
        for (const auto& microService : _networkMicroServices) {
            if (T* found = dynamic_cast<T*>(microService.get())) return found;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetMicroServices() const {
        std::vector<T*> all;
        for (const auto& microService : _networkMicroServices) {
            if (T* found = dynamic_cast<T*>(microService.get())) all.push_back(found);
        }
        return all;
    }

private:
    std::vector<std::shared_ptr<ISimpleMicroService>> _networkMicroServices;
};

}  // namespace mg::core
