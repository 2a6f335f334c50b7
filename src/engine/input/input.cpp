/*
 * Queues what is reported and hands it out once per input phase, oldest first. Pointer reports go
 * to the router, keys to a back key taker, else to the focus, else into the bitsets that are
 * polled. The pressed and released flags are cleared at the start of each phase, so they last
 * until the next one.
 */
#include "engine/input/input.hpp"

#include "engine/async/clock.hpp"
#include "engine/device/log.hpp"
#include "engine/input/hit_test.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

constexpr double kHoverRefreshSeconds = 0.1;

}  // namespace

Input& Input::Current() {
    return World::Current().Local<Input>();
}

Input::Input() : _inputPhase(World::Current().OnInput.Subscribe([this] { DeliverReports(); })) {}

void Input::Push(Report report) {
    // A mouse may report a thousand times a second, and each movement costs a hit test.
    const bool movesOn =
        !_reports.empty() && std::holds_alternative<Move>(_reports.back()) && std::holds_alternative<Move>(report);
    // Only neighbouring movements merge. Move A, Move B, Press, Move C leaves B, Press, C, so the
    // press still happens at B.
    if (movesOn) _reports.pop_back();
    _reports.push_back(std::move(report));
}

void Input::SetFocus(IKeyboardFocus* focus) {
    if (focus == _focus.Get()) return;
    // The new focus is in place before the old one hears of its loss, so a handler that asks for
    // the focus sees the new one.
    if (IKeyboardFocus* previous = std::exchange(_focus, focus)) previous->OnFocusLost();
}

void Input::AddBackKeyTaker(IBackKeyTaker& taker) {
    // Adding a taker again moves it to the top and keeps it listed once.
    RemoveBackKeyTaker(taker);
    _backKeyTakers.push_back(&taker);
}

void Input::RemoveBackKeyTaker(const IBackKeyTaker& taker) {
    std::erase(_backKeyTakers, &taker);
}

void Input::DeliverReports() {
    _pointerPressed = _pointerReleased = false;
    _keysPressed.reset();
    _keysReleased.reset();

    if (const double now = Clock::Current().RealTime(); now >= _nextHoverRefresh) {
        _nextHoverRefresh = now + kHoverRefreshSeconds;
        _router.RefreshHover();
    }
    // A press and its release never share a frame: what the click opens would take the press for one of its own.
    while (!_reports.empty() && !_pointerPressed && !_pointerReleased) {
        // The report leaves the queue before it is delivered, so a handler may push more, and a
        // failing report isn't tried again.
        const Report next = std::move(_reports.front());
        _reports.pop_front();
        Guarded([&] { std::visit([this](const auto& report) { Deliver(report); }, next); });
    }
    if (!_reports.empty() || PointerHeld()) World::Current().RequestFrame();
}

void Input::Deliver(const Press&) {
    _pointerPressed = true;
    if (const auto* focused = dynamic_cast<Component*>(Focus())) {
        const SceneObject* hit = HitTest(Pointer().position);
        // This comes before the router's press, so a component that takes the focus in its press
        // handler keeps it.
        if (!hit || !hit->IsWithin(focused->Object())) SetFocus(nullptr);
    }
    _router.Press();
}

void Input::Deliver(const Release&) {
    // Must be read before the router lets go. A release without a press doesn't count as one.
    _pointerReleased = PointerHeld();
    _router.Release();
}

void Input::Deliver(const KeyDown& down) {
    if (down.key == KeyCode::Escape && BackKeyTaken()) {
        if (!down.repeat) _backKeyTakers.back()->OnBackKey();
    } else if (_focus) {
        _focus->OnKey(down.key, down.modifiers);
    } else if (!down.repeat) {
        _keysPressed.set(std::size_t(down.key));
        _keysHeld.set(std::size_t(down.key));
    }
}

void Input::Deliver(const KeyUp& up) {
    // A key whose press went to the focus was never marked held, so its release isn't shown to
    // those who poll.
    if (KeyHeld(up.key)) _keysReleased.set(std::size_t(up.key));
    _keysHeld.reset(std::size_t(up.key));
}

void Input::Deliver(const Typed& typed) {
    if (_focus) _focus->OnText(typed.text);
}

}  // namespace mg::inline engine
