/*
 * Runs routines as coroutines that are resumed from the frame loop. Awaiting a Wait records in the
 * shared RoutineState what is awaited and by which frame; ResumeDue and ResumeAtEndOfFrame later
 * resume exactly that frame. Nested routines share the state of their root and hand control to
 * each other directly. Stopping marks the state as ended and destroys the root, but only once the
 * routine is no longer executing.
 */
#include "engine/async/scheduler.hpp"

#include <algorithm>
#include <limits>

#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {

// Shared by the scheduler's list and the handles, so a handle can still ask about a routine that
// has ended and left the list.
struct RoutineState {
    Routine root;
    // The frame that waits, which may be deep inside nested routines. It is not owned here;
    // destroying the root takes the nested ones along.
    std::coroutine_handle<> innermost;
    Wait wait;  // with its seconds made absolute
    std::uint64_t waitingSinceFrame = 0;
    bool executing = false;
    bool ended = false;
    bool failed = false;
};

namespace {

// Sums of frame times fall a hair short of round numbers.
constexpr double kTimeTolerance = 1e-6;

bool IsDue(const RoutineState& state, const Clock& clock) {
    const bool laterFrame = clock.Frame() > state.waitingSinceFrame;
    switch (state.wait.kind) {
    case Wait::Kind::NextFrame: return laterFrame;
    // These are left to ResumeAtEndOfFrame.
    case Wait::Kind::EndOfFrame: return false;
    case Wait::Kind::GameTime: return laterFrame && clock.Time() + kTimeTolerance >= state.wait.seconds;
    case Wait::Kind::RealTime: return laterFrame && clock.RealTime() + kTimeTolerance >= state.wait.seconds;
    case Wait::Kind::Condition: return state.wait.condition();
    }
    return false;
}

}  // namespace

std::coroutine_handle<> Routine::promise_type::Return::await_suspend(Frame frame) noexcept {
    const promise_type& promise = frame.promise();
    // A nested routine that finishes continues its caller at once. A root has no caller, and a
    // stopped routine must not go on, so both return to Resume instead.
    return promise.caller && !promise.state->ended ? promise.caller : std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(Frame caller) {
    // The nested routine needs the state before it runs, since its own waits write to it.
    _frame.promise().state = caller.promise().state;
    _frame.promise().caller = caller;
    // Stopped while still executing: the nested routine is not begun, and control falls back to
    // Resume, which cleans up.
    if (caller.promise().state->ended) return std::noop_coroutine();
    return _frame;
}

void Routine::await_resume() const {
    // Passes the error on to the awaiting routine, which may catch it. The frame of an empty
    // routine is null.
    if (_frame && _frame.promise().error) std::rethrow_exception(_frame.promise().error);
}

void Wait::await_suspend(Routine::Frame frame) {
    const Clock& clock = Clock::Current();
    RoutineState& state = *frame.promise().state;
    state.innermost = frame;
    state.waitingSinceFrame = clock.Frame();
    state.wait = *this;
    // Makes the time absolute: Seconds(2) awaited at game time 10 is due at 12. The other kinds do
    // not use the value.
    state.wait.seconds += kind == Kind::GameTime ? clock.Time() : clock.RealTime();
}

Wait NextFrame() {
    return {Wait::Kind::NextFrame};
}

Wait EndOfFrame() {
    return {Wait::Kind::EndOfFrame};
}

Wait Seconds(double seconds) {
    return {Wait::Kind::GameTime, seconds};
}

Wait RealSeconds(double seconds) {
    return {Wait::Kind::RealTime, seconds};
}

Wait RealTime(std::chrono::milliseconds time) {
    return RealSeconds(std::chrono::duration<double>(time).count());
}

Wait Until(std::function<bool()> condition) {
    return {.kind = Wait::Kind::Condition, .condition = std::move(condition)};
}

bool RoutineHandle::Running() const {
    return _state && !_state->ended;
}

void RoutineHandle::Stop() {
    // Destroying the routine's locals may destroy this very handle.
    if (const auto state = _state) Scheduler::Stop(*state);
}

bool RoutineHandle::Failed() const {
    return _state && _state->failed;
}

Wait RoutineHandle::operator co_await() const {
    // The copied handle keeps the state alive while others wait on it. A failure is not rethrown
    // here; ask Failed() for it.
    return Until([routine = *this] { return !routine.Running(); });
}

RoutineHandle StartTask(Routine routine) {
    const RoutineHandle handle = World::Current().Routines().Add(std::move(routine));
    Scheduler::RunFirstStep(handle);
    return handle;
}

RoutineHandle Scheduler::Add(Routine routine) {
    RoutineHandle handle;
    // An empty routine is over already, and its handle has no state.
    if (!routine._frame) return handle;
    handle._state = _routines.emplace_back(std::make_shared<RoutineState>());
    routine._frame.promise().state = handle._state.get();
    // Read before the move below, which empties the routine's own frame.
    handle._state->innermost = routine._frame;
    handle._state->root = std::move(routine);
    return handle;
}

void Scheduler::RunFirstStep(const RoutineHandle& routine) {
    if (routine.Running()) Resume(*routine._state);
}

void Scheduler::Stop(RoutineState& state) {
    state.ended = true;
    // A running frame cannot be destroyed beneath itself. The mark is enough, as Resume or
    // ResumeDue calls Stop again when control comes back.
    if (state.executing) return;
    state.wait = {};
    // The assignment swaps the root out before the old frame is destroyed, so a local's destructor
    // that calls Stop again finds an empty root.
    state.root = {};
}

void Scheduler::Resume(RoutineState& state) {
    state.executing = true;
    state.innermost.resume();
    state.executing = false;

    // Still valid even if the routine stopped itself, because Stop leaves the root alone while
    // executing is set. Errors of nested routines arrive here only if no caller caught them.
    const Routine::Frame root = state.root._frame;
    if (root.promise().error) {
        state.failed = true;
        LogException(root.promise().error);
    }
    if (root.done() || state.ended) Stop(state);
}

void Scheduler::ResumeDue() {
    const Clock& clock = Clock::Current();
    // The count is fixed beforehand, so routines started during the pass are left for a later one.
    for (std::size_t i = 0, count = _routines.size(); i < count; ++i) {
        // Refers to the shared state, not to the list's element, so it survives the list growing
        // during Resume.
        RoutineState& state = *_routines[i];
        if (state.ended) continue;
        bool due = false;
        state.executing = true;  // a condition may stop its own routine
        // A condition that throws ends its routine as failed.
        state.failed = !Guarded([&] { due = IsDue(state, clock); });
        state.executing = false;
        if (state.failed || state.ended) {
            Stop(state);
        } else if (due) {
            Resume(state);
        }
    }
    // Removal waits until the loop is over, so that the indices hold.
    std::erase_if(_routines, [](const auto& state) { return state->ended; });
}

void Scheduler::ResumeAtEndOfFrame() {
    for (std::size_t i = 0, count = _routines.size(); i < count; ++i) {
        RoutineState& state = *_routines[i];
        // A routine that awaits EndOfFrame again here is not resumed twice, as the pass visits it
        // once.
        if (!state.ended && state.wait.kind == Wait::Kind::EndOfFrame) Resume(state);
    }
}

void Scheduler::StopAll() {
    // The size is read anew each turn, because destroying a routine's locals may start further
    // routines, which are then stopped too.
    for (std::size_t i = 0; i < _routines.size(); ++i) Stop(*_routines[i]);
}

// Tells how long nothing will fall due by time alone. The result is infinity if there are only
// conditions, or game-time waits while the scale is 0.
double Scheduler::RealSecondsUntilDue() const {
    const Clock& clock = Clock::Current();
    double soonest = std::numeric_limits<double>::infinity();
    for (const auto& state : _routines) {
        if (state->ended) continue;
        switch (state->wait.kind) {
        case Wait::Kind::NextFrame:
        case Wait::Kind::EndOfFrame: return 0;
        case Wait::Kind::GameTime:
            if (clock.TimeScale() == 0) break;
            // Converts game time to real time: 2 game seconds left at a scale of 0.5 take 4 real
            // seconds.
            soonest = std::min(soonest, (state->wait.seconds - clock.Time()) / clock.TimeScale());
            break;
        case Wait::Kind::RealTime: soonest = std::min(soonest, state->wait.seconds - clock.RealTime()); break;
        case Wait::Kind::Condition: break;
        }
    }
    // A wait that is overdue would give a negative time.
    return std::max(soonest, 0.0);
}

}  // namespace mg::inline engine
