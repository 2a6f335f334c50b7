// The result codes of answers. Each service has an enum of its own for them, and they sit in one of three fields.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "protocol/codec/types.hpp"

namespace mg::server {

// Thrown by a handler: whatever the request has changed is undone, and the answer carries this code and text.
class Refusal : public std::runtime_error {
public:
    template <protocol::Enum Code>
    Refusal(Code code, const std::string& why) : Refusal({protocol::NameOf(code)}, why) {}
    // The first of these names that the service's enum has.
    Refusal(std::vector<std::string> names, const std::string& why)
        : std::runtime_error(why), _names(std::move(names)) {}

    // Both in the words of whichever service it is.
    static Refusal NotLoggedIn();
    static Refusal ServerFailed();

    // The same refusal, told in other words.
    Refusal Reworded(const std::string& why) const { return Refusal(_names, why); }

    // If the enum has none of the names, its last member.
    int CodeIn(const protocol::EnumType& codes) const;

private:
    std::vector<std::string> _names;
};

// The record that holds the answer's code, created if need be; the answer itself if it has no such record.
template <protocol::Message Answer>
auto& ResultOf(Answer& answer) {
    if constexpr (requires { answer.result.Ensure(); }) {
        return answer.result.Ensure();
    } else if constexpr (requires { answer.operationResult.Ensure(); }) {
        return answer.operationResult.Ensure();
    } else {
        return answer;
    }
}

// Gives OK to an answer that has no code yet.
template <protocol::Message Answer>
void DefaultToOk(Answer& answer) {
    auto& result = ResultOf(answer);
    if constexpr (requires { decltype(result.resultCode)::OK; }) {
        using Code = decltype(result.resultCode);
        if (result.resultCode == Code{}) result.resultCode = Code::OK;
    }
}

// An answer that has no place for a code stays as it is.
template <protocol::Message Answer>
Answer Refused(const Refusal& refusal, Answer answer = {}) {
    auto& result = ResultOf(answer);
    if constexpr (requires { result.resultCode; })
        result.resultCode = decltype(result.resultCode)(refusal.CodeIn(TypeOfEnum(result.resultCode)));
    if constexpr (requires { result.errorText; }) result.errorText = refusal.what();
    if constexpr (requires { result.resultMsg; }) result.resultMsg = refusal.what();
    // Some answers hold the code itself, without a record around it.
    if constexpr (requires { requires protocol::Enum<decltype(answer.result)>; })
        answer.result = decltype(answer.result)(refusal.CodeIn(TypeOfEnum(answer.result)));
    return answer;
}

}  // namespace mg::server
