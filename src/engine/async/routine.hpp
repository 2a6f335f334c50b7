// Routines: coroutines that wait across frames.
//
//     Routine Toast::FadeOut() {
//         co_await Seconds(_visibleSeconds);
//         co_await Shrink();  // another routine
//     }
//
// A routine outlives the call that made it, so it takes its parameters by value. Stopping one destroys its locals.
#pragma once

#include <chrono>
#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <variant>

namespace mg::inline engine {

struct RoutineState;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Frame = std::coroutine_handle<promise_type>;

    struct promise_type {
        struct Return : std::suspend_always {
            std::coroutine_handle<> await_suspend(Frame frame) noexcept;
        };

        Routine get_return_object() { return Routine(Frame::from_promise(*this)); }
        std::suspend_always initial_suspend() { return {}; }
        Return final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        RoutineState* state = nullptr;
        std::coroutine_handle<> caller;
        std::exception_ptr error;
    };

    // A routine that is over at once.
    Routine() = default;
    // Keeps a lambda's captures alive for as long as the routine that it returns.
    template <class Body>
        requires std::same_as<std::invoke_result_t<Body&>, Routine>
    Routine(Body body) : Routine(Own(std::move(body))) {}
    Routine(Routine&& other) noexcept : _frame(std::exchange(other._frame, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(_frame, other._frame);
        return *this;
    }
    ~Routine() {
        if (_frame) _frame.destroy();
    }

    // Awaiting a routine runs it as a part of the awaiting one, which also receives what it throws.
    bool await_ready() const { return !_frame; }
    std::coroutine_handle<> await_suspend(Frame caller);
    void await_resume() const;

private:
    friend class Scheduler;

    explicit Routine(Frame frame) : _frame(frame) {}

    template <class Body>
    static Routine Own(Body body) {
        co_await body();
    }

    Frame _frame;
};

// What a routine waits for; made by the functions below.
struct [[nodiscard]] Wait {
    enum class Kind { NextFrame, EndOfFrame, GameTime, RealTime, Condition };

    Kind kind = Kind::NextFrame;
    double seconds = 0;
    std::function<bool()> condition;

    bool await_ready() const { return condition && condition(); }
    void await_suspend(Routine::Frame frame);
    void await_resume() const {}
};

Wait NextFrame();
Wait EndOfFrame();
// A time of 0 or less ends in the next frame.
Wait Seconds(double seconds);
Wait RealSeconds(double seconds);
Wait RealTime(std::chrono::milliseconds time);
// Does not wait if the condition holds already; otherwise asks once a frame.
Wait Until(std::function<bool()> condition);

// A started routine. Dropping the handle leaves it running; awaiting the handle waits for its end, however that comes.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool Running() const;
    // Stopped from within, a routine goes on to its next wait.
    void Stop();
    // Whether it was ended by an exception, which has been logged.
    bool Failed() const;

    Wait operator co_await() const;

private:
    friend class Scheduler;

    std::shared_ptr<RoutineState> _state;
};

// Runs a routine that has no owner, and so outlives scenes. Its first step runs inside this call.
RoutineHandle StartTask(Routine routine);

// A callback for a routine to wait on, which is safe to call after the routine has gone:
//
//     Pending<int> choice;
//     dialog.Ask(choice);
//     co_await choice.Arrival();
//     Use(choice.Value());
template <class T = std::monostate>
class Pending {
public:
    void operator()(T value = {}) const { _value->emplace(std::move(value)); }

    bool Arrived() const { return _value->has_value(); }
    T& Value() const { return _value->value(); }
    Wait Arrival() const {
        return Until([value = _value] { return value->has_value(); });
    }

private:
    std::shared_ptr<std::optional<T>> _value = std::make_shared<std::optional<T>>();
};

}  // namespace mg::inline engine
