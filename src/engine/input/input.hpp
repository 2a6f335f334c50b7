// The pointer and the keyboard. What the window or the driver reports waits here for the frame's input phase.
#pragma once

#include <bitset>
#include <deque>
#include <string>
#include <variant>
#include <vector>

#include "engine/input/keyboard.hpp"
#include "engine/input/pointer_router.hpp"
#include "engine/scene/event.hpp"

namespace mg::inline engine {

class Input {
public:
    struct Move {
        Vec2 position;  // in world space
    };
    struct Press {};
    struct Release {};
    struct Leave {};
    struct Wheel {
        Vec2 notches;
    };
    struct KeyDown {
        KeyCode key;
        bool repeat = false;
        KeyModifiers modifiers = {};
    };
    struct KeyUp {
        KeyCode key;
    };
    struct Typed {
        std::string text;
    };
    using Report = std::variant<Move, Press, Release, Leave, Wheel, KeyDown, KeyUp, Typed>;

    static Input& Current();

    Input();

    void Push(Report report);

    // The pointer's primary button. Pressed and Released hold for the one frame in which it happened.
    bool PointerPressed() const { return _pointerPressed; }
    bool PointerReleased() const { return _pointerReleased; }
    bool PointerHeld() const { return _router.Held(); }
    const PointerEvent& Pointer() const { return _router.State(); }

    // The back key is Escape.
    bool KeyPressed(KeyCode key) const { return _keysPressed[std::size_t(key)]; }
    bool KeyReleased(KeyCode key) const { return _keysReleased[std::size_t(key)]; }
    bool KeyHeld(KeyCode key) const { return _keysHeld[std::size_t(key)]; }

    // The focus is a component, and loses it to a press anywhere outside its object.
    IKeyboardFocus* Focus() const { return _focus; }
    void SetFocus(IKeyboardFocus* focus);

    // The latest taker gets the back key, and then it goes no further: neither to another taker nor to a poll.
    void AddBackKeyTaker(IBackKeyTaker& taker);
    void RemoveBackKeyTaker(const IBackKeyTaker& taker);
    bool BackKeyTaken() const { return !_backKeyTakers.empty(); }

private:
    using Keys = std::bitset<std::size_t(KeyCode::Z) + 1>;

    void DeliverReports();
    void Deliver(const Move& move) { _router.Move(move.position); }
    void Deliver(const Press&);
    void Deliver(const Release&);
    void Deliver(const Leave&) { _router.Leave(); }
    void Deliver(const Wheel& wheel) { _router.Scroll(wheel.notches); }
    void Deliver(const KeyDown& down);
    void Deliver(const KeyUp& up);
    void Deliver(const Typed& typed);

    std::deque<Report> _reports;
    PointerRouter _router;
    Handle<IKeyboardFocus> _focus;
    std::vector<IBackKeyTaker*> _backKeyTakers;
    Keys _keysPressed, _keysReleased, _keysHeld;
    bool _pointerPressed = false;
    bool _pointerReleased = false;
    double _nextHoverRefresh = 0;
    Subscription _inputPhase;
};

}  // namespace mg::inline engine
