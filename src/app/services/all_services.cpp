#include "app/services/all_services.hpp"

#include <algorithm>
#include <stdexcept>

#include "core/logging/log_service.hpp"
#include "engine/reflection/type_info.hpp"
#include "engine/scene/world.hpp"

namespace mg::app {
namespace {

const core::LogService kLog("ALL_SERVICES");

std::string SlotName(const std::type_info& pointerType) {
    std::string name = TypeName(pointerType);
    std::erase(name, '*');
    return name;
}

std::string InstanceName(const IService* service) {
    return service ? TypeName(typeid(*service)) : "";
}

std::string MissingText(const std::type_info& pointerType) {
    return fmt::format("ServiceInstance ({}) not found in registered services", SlotName(pointerType));
}

}  // namespace

AllServices& AllServices::Container() {
    return World::Current().Local<AllServices>();
}

void AllServices::Register(const std::type_info& pointerType, Slot slot) {
    const std::string name = SlotName(pointerType);
    if (!slot.service) throw std::invalid_argument(fmt::format("ServiceInstance can not be null {}", name));
    if (_slots.contains(pointerType)) {
        throw std::logic_error(fmt::format("Service {} already registered, consider unregister it first", name));
    }
    if (std::ranges::any_of(_slots, [&](const auto& other) { return other.second.service == slot.service; })) {
        throw std::logic_error(fmt::format("ServiceInstance already registered {}", InstanceName(slot.service)));
    }
    kLog.LogDebug("ServiceInstance {} registered as {}", InstanceName(slot.service), name);
    _slots.emplace(pointerType, std::move(slot));
}

void AllServices::UnRegister(const std::type_info& pointerType, const IService* service) {
    const std::string instance = InstanceName(service);
    const auto found = _slots.find(pointerType);
    if (found == _slots.end() || found->second.service != service) {
        kLog.LogWarning("Can not unregister ServiceInstance {} ({}), cuz it is not registered", instance,
                        SlotName(pointerType));
        return;
    }
    const auto released = _slots.extract(found);
    kLog.LogDebug("ServiceInstance {} ({}) unregistered", instance, SlotName(pointerType));
}

void* AllServices::Lookup(const std::type_info& pointerType) const {
    const auto found = _slots.find(pointerType);
    return found == _slots.end() ? nullptr : found->second.typed;
}

void AllServices::ReportMissing(const std::type_info& pointerType) {
    kLog.LogError("{}", MissingText(pointerType));
}

void AllServices::ThrowMissing(const std::type_info& pointerType) {
    throw std::logic_error(MissingText(pointerType));
}

}  // namespace mg::app
