// The local server inside the game's process. The game still reaches it through a real socket.
#pragma once

#include <atomic>
#include <filesystem>
#include <utility>
#include <vector>

#include "server/local_server.hpp"

namespace mg::client {

struct Options;

class InProcessServer {
public:
    // For a headless game it follows the stepped clock, and rolls the same dice in every run.
    explicit InProcessServer(const Options& options);

    server::LocalServer& Get() { return _server; }
    // The damaged files that it set aside when it started, by their names in the data directory, and the names that
    // they are kept under now.
    using SetAsideFile = std::pair<std::filesystem::path, std::filesystem::path>;
    const std::vector<SetAsideFile>& SetAsideFiles() const { return _setAside; }

    // Returns when everything that either side has sent has reached the other. Throws if that never happens.
    void AwaitDelivery() const;
    // Brings the server up to the game's clock, and lets all that this causes arrive.
    void CatchUp();

private:
    bool IsAnythingInFlight() const;

    std::atomic<server::Time> _steppedNow = server::ComputerTime();
    std::vector<SetAsideFile> _setAside;
    server::LocalServer _server;
    std::string _address = _server.Address();
};

}  // namespace mg::client
