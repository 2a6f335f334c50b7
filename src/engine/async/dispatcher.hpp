// Carries actions from any thread onto the frame loop.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

namespace mg::inline engine {

class Dispatcher {
public:
    // Call it on the frame loop and hand the result to the thread, which may then outlive the world.
    static std::shared_ptr<Dispatcher> Current();

    // The action runs at the start of the next frame, in the order of posting.
    void Post(std::function<void()> action);
    bool HasPending() const;

    // The loop's side. The waker is called on the posting thread, to end the loop's sleep.
    void SetWaker(std::function<void()> waker);
    void RunPending();
    // Drops what is pending and whatever is posted from now on.
    void Close();

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
    std::function<void()> _waker;
    bool _closed = false;
};

}  // namespace mg::inline engine
