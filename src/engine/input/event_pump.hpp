// Passes what the desktop reports on to the input, the display and the world, and sleeps until there is more.
#pragma once

union SDL_Event;
struct SDL_WindowEvent;

namespace mg::inline engine {

class Display;

class EventPump {
public:
    explicit EventPump(Display& display);
    EventPump(const EventPump&) = delete;
    ~EventPump();

    // Returns whether there was anything.
    bool Poll();
    // Returns true if an event or a posted action ended the wait early.
    bool Wait(double seconds);

    bool Minimised() const { return _minimised; }

private:
    void Forward(const SDL_Event& event);
    void Forward(const SDL_WindowEvent& event);
    void SetMinimised(bool minimised);
    void FollowWorld();

    Display& _display;
    bool _minimised = false;
};

}  // namespace mg::inline engine
