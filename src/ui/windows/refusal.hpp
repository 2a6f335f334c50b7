// What the server said when it refused a request, as the player is to read it in a toast:
//
//     windows.ShowToast(RefusalText(answer));
#pragma once

#include <string>
#include <string_view>

namespace mg::ui {

// The server's own words, which it writes in the player's language, made to be shown as they stand: a tag in them
// must not change how the toast looks. Empty for none.
std::string RefusalText(std::string_view serverText);

// Reads an answer's result record, whichever of the two names the record gives its text, or a bare record itself.
template <class Answer>
std::string RefusalText(const Answer& answer) {
    if constexpr (requires { answer.result->resultCode; }) {
        return answer.result ? RefusalText(*answer.result) : std::string();
    } else if constexpr (requires { answer.errorText; }) {
        return RefusalText(std::string_view(answer.errorText));
    } else {
        return RefusalText(std::string_view(answer.resultMsg));
    }
}

}  // namespace mg::ui
