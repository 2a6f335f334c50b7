// The run's service container: one slot for each type of service.
#pragma once

#include <concepts>
#include <memory>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>

namespace mg::app {

class IService {
public:
    virtual ~IService() = default;
};

class AllServices {
public:
    static AllServices& Container();

    // Throws for a null instance, a filled slot, or an instance that fills another slot already.
    // A service given by pointer stays its owner's, who must unregister it; a shared one lives as long as its slot.
    template <std::derived_from<IService> TService>
    static void RegisterSingle(std::type_identity_t<TService>* serviceInstance) {
        Container().Register(typeid(TService*), {.service = serviceInstance, .typed = serviceInstance});
    }
    template <std::derived_from<IService> TService>
    static void RegisterSingle(std::shared_ptr<std::type_identity_t<TService>> serviceInstance) {
        Container().Register(typeid(TService*), {serviceInstance.get(), serviceInstance.get(), serviceInstance});
    }

    // Empties the slot only if it holds this very instance.
    template <std::derived_from<IService> TService>
    static void UnRegisterSingle(const std::type_identity_t<TService>* serviceInstance) {
        Container().UnRegister(typeid(TService*), serviceInstance);
    }

    // Null, with an error in the log, for an empty slot.
    template <class TService>
    static TService* Single() {
        TService* service = Find<TService>();
        if (!service) ReportMissing(typeid(TService*));
        return service;
    }
    // For a service that may well be absent.
    template <class TService>
    static TService* Find() {
        return static_cast<TService*>(Container().Lookup(typeid(TService*)));
    }
    // For a service that the caller cannot do without: throws for an empty slot.
    template <class TService>
    static TService& Get() {
        TService* service = Find<TService>();
        if (!service) ThrowMissing(typeid(TService*));
        return *service;
    }

private:
    struct Slot {
        const IService* service;
        void* typed;
        std::shared_ptr<void> owned;
    };

    // Slots go by the pointer's type, so that a lookup needs only a forward declaration.
    void Register(const std::type_info& pointerType, Slot slot);
    void UnRegister(const std::type_info& pointerType, const IService* service);
    void* Lookup(const std::type_info& pointerType) const;
    static void ReportMissing(const std::type_info& pointerType);
    [[noreturn]] static void ThrowMissing(const std::type_info& pointerType);

    std::unordered_map<std::type_index, Slot> _slots;
};

}  // namespace mg::app
