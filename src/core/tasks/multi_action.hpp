// Joins several callbacks: completes once each of them has been called. The callbacks may outlive this object.
#pragma once

#include <functional>
#include <memory>

#include "engine/async/routine.hpp"

namespace mg::core {

class MultiAction {
public:
    MultiAction();

    // Wraps a callback of any arguments. The wrapper counts once, also if the callback throws.
    template <class Callback>
    auto Add(Callback action) {
        return [action = std::move(action), count = CreateCounter()]<class... Args>(Args&&... args) mutable
            requires std::invocable<Callback&, Args...>
        {
            try {
                action(std::forward<Args>(args)...);
            } catch (...) {
                count();
                throw;
            }
            count();
        };
    }
    auto CreateEmptyCallback() {
        return [count = CreateCounter()](const auto&...) { count(); };
    }

    // Calls back at once if nothing is outstanding, and otherwise from inside the last callback.
    void WaitForCompletion(std::function<void()> onComplete);
    Wait WaitForCompletion() const;

private:
    struct Join;

    std::function<void()> CreateCounter();

    std::shared_ptr<Join> _join;
};

}  // namespace mg::core
