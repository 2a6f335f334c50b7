// The keys that the game knows, and who may have the keyboard to itself.
#pragma once

#include <string_view>

namespace mg::inline engine {

// clang-format off
enum class KeyCode {
    Escape, Enter, Tab, Backspace, Delete, Insert, Left, Right, Home, End, Space,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z
};
// clang-format on

// What was held with a key.
struct KeyModifiers {
    bool control = false;
    bool shift = false;
};

// While one has the focus, it gets all typing, and nobody who polls sees a key.
struct IKeyboardFocus {
    virtual ~IKeyboardFocus() = default;
    virtual void OnKey(KeyCode key, KeyModifiers modifiers) = 0;
    // Typed or pasted UTF-8.
    virtual void OnText(std::string_view text) = 0;
    virtual void OnFocusLost() = 0;
};

// A panel over the whole game that answers the back key before anybody who polls for it.
struct IBackKeyTaker {
    virtual ~IBackKeyTaker() = default;
    virtual void OnBackKey() = 0;
};

}  // namespace mg::inline engine
