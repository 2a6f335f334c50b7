#include "core/tasks/micro_services_container.hpp"

#include "core/collections/extensions.hpp"
#include "core/text/type_extensions.hpp"
#include "engine/device/log.hpp"

namespace mg::core {

void MicroServicesContainer::RegisterMicroService(std::shared_ptr<ISimpleMicroService> microService) {
    if (AddExclusive(_networkMicroServices, microService)) microService->OnRegistered();
}

void MicroServicesContainer::UnregisterMicroService(ISimpleMicroService& microService) {
    const std::string name = SimplifiedTypeName(typeid(microService));
    LogInfo("UnregisterMicroService {}", name);
    if (const auto removed =
            Remove(_networkMicroServices, [&](const auto& each) { return each.get() == &microService; })) {
        LogInfo("UnregisterMicroService unregistering {}", name);
        removed->OnUnregistered();
    }
}

void MicroServicesContainer::DestroyMicroServices() {
    LogInfo("DestroyMicroServices");
    while (!_networkMicroServices.empty()) UnregisterMicroService(*_networkMicroServices.front());
}

}  // namespace mg::core
