// A server's address.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace mg::app {

class Uri {
public:
    // Nothing unless the text has a scheme and a host.
    static std::optional<Uri> TryParse(std::string_view text);
    // Throws std::invalid_argument instead.
    static Uri Parse(std::string_view text);

    // As it was written.
    const std::string& ToString() const { return _text; }
    // These two are in lower case, and an IPv6 host has no brackets.
    const std::string& Scheme() const { return _scheme; }
    const std::string& Host() const { return _host; }
    // The scheme's own if none is written.
    std::uint16_t Port() const { return _port; }
    // The path and the query.
    const std::string& Target() const { return _target; }
    bool Secure() const { return _scheme == "wss" || _scheme == "https"; }

    // Compares the addresses, not their spelling.
    bool operator==(const Uri& other) const;

private:
    Uri() = default;

    std::string _text;
    std::string _scheme;
    std::string _host;
    std::string _target;
    std::uint16_t _port = 0;
};

}  // namespace mg::app
