// Where an answer goes.
#pragma once

#include <concepts>
#include <functional>
#include <utility>

namespace mg::net {

// What every Callback<T> is underneath, so that code which only passes one on need not be a template.
class AnyCallback {
public:
    AnyCallback() = default;
    explicit AnyCallback(std::function<void(const void*)> call) : _call(std::move(call)) {}

    explicit operator bool() const { return _call != nullptr; }
    // The argument must be of the type that the callback was made for.
    void CallWith(const void* argument) const {
        if (_call) _call(argument);
    }

protected:
    std::function<void(const void*)> _call;
};

// Made from anything that takes a const T&, or nothing at all. Calling an empty one does nothing, and T may be
// incomplete where one is only declared.
template <class T>
class Callback : public AnyCallback {
public:
    Callback() = default;
    Callback(std::nullptr_t) {}

    template <class Function>
        requires(!std::same_as<Function, Callback> &&
                 (std::invocable<Function&, const T&> || std::invocable<Function&>))
    Callback(Function function) {
        if constexpr (requires { function.operator bool(); }) {
            if (!function) return;
        }
        _call = [function = std::move(function)]([[maybe_unused]] const void* argument) mutable {
            if constexpr (std::invocable<Function&, const T&>) {
                function(*static_cast<const T*>(argument));
            } else {
                function();
            }
        };
    }

    void operator()(const T& argument) const { CallWith(&argument); }
};

}  // namespace mg::net
