// What the store's server said when it refused a purchase, as the player is to read it.
#pragma once

#include <string>

namespace mg::store {

template <class Response>
std::string ErrorText(const Response& response) {
    return response.result ? response.result->errorText : std::string();
}

}  // namespace mg::store
