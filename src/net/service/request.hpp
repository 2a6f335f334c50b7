// A request on its way to the server, and the ways in which it can fail.
#pragma once

#include "net/service/callback.hpp"
#include "protocol/codec/reflection.hpp"

namespace mg::net {

// Only TIMEOUT and ANSWER_TOO_LARGE, an answer that the socket skipped as too long to read, come later. The others are
// reported before the request's call returns.
enum class RequestErrorType { EXCEPTION, CHANNEL_BUSY, REQUEST_SEND_FAILED, TIMEOUT, ANSWER_TOO_LARGE };
using ErrorCallback = Callback<RequestErrorType>;

// In seconds of real time.
constexpr float DEFAULT_TIMEOUT = 15;
constexpr float EXTENDED_TIMEOUT = 30;
constexpr float NO_TIMEOUT = -1;

// The wire has no request ids: an answer belongs to whoever waits for its type.
struct AnyRequest {
    protocol::AnyMessage container;
    const protocol::MessageType* responseType;
    AnyCallback responseCallback;
    ErrorCallback errorCallback;
    float timeout = DEFAULT_TIMEOUT;
};

}  // namespace mg::net
