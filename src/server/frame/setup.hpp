#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>

#include "server/frame/log.hpp"
#include "server/store/time.hpp"

namespace mg::server {

inline Time ComputerTime() {
    return std::chrono::floor<Duration>(std::chrono::system_clock::now());
}

// What a server is started with.
struct Setup {
    std::filesystem::path dataDirectory;  // its files go into the folder "server" there
    Log log;
    // Told of each damaged file that it sets aside, by its path, and of the path that it is kept under now.
    std::function<void(const std::filesystem::path&, const std::filesystem::path&)> setAside;
    std::uint64_t seed = 0;
    std::function<Time()> clock = ComputerTime;
    bool keepRequests = false;
};

}  // namespace mg::server
