/*
 * Turns SDL's events into the engine's input, display and pause calls. Once a frame, Poll first
 * brings SDL's text input and screen saver in line with the world, then empties the queue through
 * Forward. Between frames Wait may sleep until an event comes, and leaves it queued for the next
 * Poll. While the pump lives, the dispatcher can end such a sleep through the waker set here.
 */
#include "engine/input/event_pump.hpp"

#include <SDL2/SDL.h>

#include <cmath>
#include <optional>

#include "engine/async/dispatcher.hpp"
#include "engine/device/log.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

// A layout without Latin letters has none of A to Z, and takes a letter's key for it, as in Ctrl+A.
std::optional<KeyCode> KeyOf(const SDL_Keysym& key) {
    const SDL_Keycode code = key.sym;
    // The letter the layout gives comes first, so on a French keyboard the key marked A is A
    // wherever it sits. This needs A to Z to be consecutive in KeyCode.
    if (code >= SDLK_a && code <= SDLK_z) return KeyCode(int(KeyCode::A) + code - SDLK_a);
    // Past ASCII the key's place decides: on a Russian layout the key that types ф has code 1092
    // and the scancode of A, so it becomes A.
    if (code > SDLK_DELETE && key.scancode >= SDL_SCANCODE_A && key.scancode <= SDL_SCANCODE_Z)
        return KeyCode(int(KeyCode::A) + key.scancode - SDL_SCANCODE_A);
    switch (code) {
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Enter;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_INSERT: return KeyCode::Insert;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_SPACE: return KeyCode::Space;
    default: return std::nullopt;
    }
}

void ReportKey(const SDL_KeyboardEvent& event) {
    Input& input = Input::Current();
    const auto key = KeyOf(event.keysym);
    if (!key) return;
    if (event.state != SDL_PRESSED) return input.Push(Input::KeyUp{*key});
    const KeyModifiers modifiers{.control = (event.keysym.mod & KMOD_CTRL) != 0,
                                 .shift = (event.keysym.mod & KMOD_SHIFT) != 0};
    input.Push(Input::KeyDown{*key, event.repeat != 0, modifiers});
}

void ReportPosition(int x, int y) {
    Input::Current().Push(Input::Move{Camera::Current().WindowToWorld(Vec2(x, y))});
}

}  // namespace

EventPump::EventPump(Display& display) : _display(display) {
    // The click that brings the window to the front also reaches the game, instead of being spent
    // on the focus.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    Dispatcher::Current()->SetWaker([] {
        // The event carries nothing and Forward ignores it; its arrival alone ends the wait. SDL
        // allows pushing from any thread.
        SDL_Event nudge{.type = SDL_USEREVENT};
        SDL_PushEvent(&nudge);
    });
}

EventPump::~EventPump() {
    Dispatcher::Current()->SetWaker({});
}

bool EventPump::Poll() {
    FollowWorld();
    bool any = false;
    // Ignored events count as well, so a nudge from the waker also makes Poll return true.
    for (SDL_Event event; SDL_PollEvent(&event); any = true) Forward(event);
    return any;
}

bool EventPump::Wait(double seconds) {
    // Rounded up, since 0.4 ms would otherwise become a timeout of 0 and the caller would spin. A
    // time already past returns false at once.
    return seconds > 0 && SDL_WaitEventTimeout(nullptr, int(std::ceil(seconds * 1000)));
}

void EventPump::Forward(const SDL_Event& event) {
    Input& input = Input::Current();
    switch (event.type) {
    case SDL_QUIT: return World::Current().Quit();  // SIGTERM and SIGINT arrive as this too
    case SDL_WINDOWEVENT: return Forward(event.window);
    case SDL_MOUSEMOTION: return ReportPosition(event.motion.x, event.motion.y);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        if (event.button.button != SDL_BUTTON_LEFT) return;
        // The press and release are pushed without a position, so the pointer must be moved there
        // first.
        ReportPosition(event.button.x, event.button.y);
        return event.button.state == SDL_PRESSED ? input.Push(Input::Press{}) : input.Push(Input::Release{});
    case SDL_MOUSEWHEEL: return input.Push(Input::Wheel{{event.wheel.preciseX, event.wheel.preciseY}});
    case SDL_KEYDOWN:
    case SDL_KEYUP: return ReportKey(event.key);
    case SDL_TEXTINPUT: return input.Push(Input::Typed{event.text.text});
    }
}

void EventPump::Forward(const SDL_WindowEvent& event) {
    switch (event.event) {
    case SDL_WINDOWEVENT_EXPOSED: return _display.Invalidate();
    case SDL_WINDOWEVENT_SIZE_CHANGED: return _display.FitCamera();
    case SDL_WINDOWEVENT_LEAVE: return Input::Current().Push(Input::Leave{});
    case SDL_WINDOWEVENT_MINIMIZED: return SetMinimised(true);
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_RESTORED: return SetMinimised(false);
    }
}

void EventPump::SetMinimised(bool minimised) {
    // Repeated events end here, as does maximizing a window that was not minimized, so OnPause is
    // raised only on a real change.
    if (std::exchange(_minimised, minimised) == minimised) return;
    _display.Invalidate();
    // What a pause handler throws is logged, and does not break off the event loop.
    Guarded([&] { World::Current().OnPause.Raise(minimised); });
}

void EventPump::FollowWorld() {
    // Outside a text field, an input method would take keys for itself.
    const bool typing = Input::Current().Focus() != nullptr;
    // SDL is called only when its state differs from the wanted one, not in every frame.
    if (typing != bool(SDL_IsTextInputActive())) typing ? SDL_StartTextInput() : SDL_StopTextInput();

    const bool awake = World::Current().keepScreenAwake && !_minimised;
    // Equal values mean disagreement here: the screen should stay awake while the saver is
    // enabled, or the reverse. A minimized window lets the screen sleep whatever the world asks.
    if (awake == bool(SDL_IsScreenSaverEnabled())) awake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
}

}  // namespace mg::inline engine
