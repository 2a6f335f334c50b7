#pragma once

#include <cstdint>
#include <string>

namespace mg::server {

// Names one client's connection. No two have the same, and none has 0.
using LinkId = std::uint64_t;

// The way out to the clients. Neither call blocks or calls back, and both ignore a link that has ended.
class Transport {
public:
    virtual ~Transport() = default;

    virtual void Send(LinkId link, std::string frame) = 0;
    // After the frames that were sent before.
    virtual void Close(LinkId link) = 0;
};

}  // namespace mg::server
