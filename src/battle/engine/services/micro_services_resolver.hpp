// How the parts of a battle scene find its micro-services: Object().FindInParents<IMicroServicesResolver>().
#pragma once

#include <vector>

#include "core/tasks/micro_services_container.hpp"

namespace mg::battle {

class IMicroServicesResolver {
public:
    virtual ~IMicroServicesResolver() = default;

    // The first that is a T, or null.
    template <class T>
    T* GetMicroService() const {
        return _microServicesContainer.GetMicroService<T>();
    }
    template <class T>
    std::vector<T*> GetMicroServices() const {
        return _microServicesContainer.GetMicroServices<T>();
    }

protected:
    core::MicroServicesContainer _microServicesContainer;
};

}  // namespace mg::battle
