// How encoding and decoding fail.
#pragma once

#include <stdexcept>

namespace mg::protocol {

class ProtocolError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The input is no valid encoding of the message.
class DecodeError : public ProtocolError {
public:
    using ProtocolError::ProtocolError;
};

// The message holds an enum value that is not declared, such as a required one that was never set.
class EncodeError : public ProtocolError {
public:
    using ProtocolError::ProtocolError;
};

}  // namespace mg::protocol
