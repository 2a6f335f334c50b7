// Keeps the progress overlay up while the server is asked:
//
//     shop.Buy(offer, WithProgress(this, [this](const BuyResponse& response) { ... }));
#pragma once

#include <memory>
#include <utility>

#include "engine/scene/handle.hpp"

namespace mg::ui {

class WindowsManager;

// Shows the overlay for as long as it, or any other hold, lives. In a routine, a local one is all it takes.
class [[nodiscard]] ProgressHold {
public:
    ProgressHold();
    ProgressHold(const ProgressHold&) = delete;
    ProgressHold& operator=(const ProgressHold&) = delete;
    ~ProgressHold() { Release(); }

    void Release();

private:
    Handle<WindowsManager> _manager;
};

// Shows the overlay now, and hides it when the returned callback is called or dropped. The owner's callback, a lambda
// or a method, runs after that, and only if the owner still exists.
template <std::derived_from<Tracked> Owner, class Callback>
auto WithProgress(Owner* owner, Callback callback) {
    auto bound = Bound(owner, std::move(callback));
    using Inner = decltype(bound);
    return [hold = std::make_shared<ProgressHold>(), bound = std::move(bound)]<class... Args>(Args&&... args) mutable
        requires std::invocable<Inner&, Args...>
    {
        hold->Release();
        bound(std::forward<Args>(args)...);
    };
}

}  // namespace mg::ui
