// How the hub comes by services that it cannot name: the run provides a ServiceFactories before the main scene loads.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "net/service/service_core.hpp"

namespace mg::net {

// Services are made, loaded and destroyed in this order of their ids, and some rely on it.
constexpr std::array kServiceOrder{4, 1, 3, 13, 2, 8, 25, 12, 17, 31, 30, 6, 32, 34, 33, 35, 38, 36};

struct ServiceFactory {
    int serviceId;
    std::function<std::unique_ptr<IBaseService>(AppService&)> create;
};

struct ServiceFactories {
    std::vector<ServiceFactory> all;
};

// For a service that is made from the hub alone.
template <class T>
ServiceFactory FactoryOf() {
    return {T::Container::kServiceId, [](AppService& hub) { return std::make_unique<T>(hub); }};
}

}  // namespace mg::net
