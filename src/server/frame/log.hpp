#pragma once

#include <functional>
#include <string_view>

namespace mg::server {

enum class Severity {
    Warning,  // something from outside was wrong, and was survived
    Error,    // the server itself failed
};

// Where the server's lines go. It may be called on any thread.
using Log = std::function<void(Severity, std::string_view)>;

}  // namespace mg::server
