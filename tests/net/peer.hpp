// Runs peer.py for as long as it lives.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>
#include <vector>

namespace mg::net {

class Peer {
public:
    explicit Peer(std::vector<std::string> arguments = {});
    Peer(const Peer&) = delete;
    ~Peer();

    std::string Address(std::string_view path, std::string_view origin = "ws://127.0.0.1") const;

private:
    pid_t _process = 0;
    int _channel = -1;
    int _port = 0;
};

}  // namespace mg::net
