// Plays the whole game without a display, through the same input as a player's. The verbs are in *_commands.cpp.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "client/options.hpp"
#include "drive/command.hpp"
#include "drive/log_watch.hpp"
#include "engine/engine.hpp"
#include "engine/input/keyboard.hpp"
#include "engine/math/geometry.hpp"

namespace mg::client {
class Client;
}

namespace mg::server {
class LocalServer;
class Call;
}  // namespace mg::server

namespace mg::drive {

class Driver {
public:
    static constexpr double kPatienceSeconds = 60;

    // Starts the game and plays its first frame. Without a data directory it uses a fresh one, and removes it
    // afterwards.
    explicit Driver(client::Options options);
    ~Driver();

    // Carries out one command and returns its answer. Throws a Failure.
    std::string Run(std::string_view line);
    // Adds a line to the answer of the command that is running.
    void Say(std::string_view line);

    client::Client& Game() { return *_game; }
    // What the next restart will use.
    client::Options& Options() { return _options; }
    LogWatch& Log() { return _log; }
    // Quits the game and starts it again on the same data, after `meanwhile`. Its server's switches stay as they were
    // set.
    void Restart(const std::function<void()>& meanwhile = {});
    // Quits the game for good. Throws a Failure if the log's errors, those of quitting included, were not as announced.
    void Finish();

    // Time. Each of these throws a Failure if the game has quit.
    void Step(int frames = 1);
    // How long a stepped frame lasts; a slow machine is played at a low rate.
    void SetFrameRate(double framesPerSecond);
    void Wait(double seconds);
    // Lets time pass in frames as long as the game's own loop takes after a stall, for a player who only waits: the
    // same game, in a sixth of the frames.
    void WaitSlowly(double seconds);
    // Steps until the condition holds. The Failure after kPatienceSeconds says "waited in vain for <what>".
    void Await(const std::function<bool()>& condition, std::string_view what);
    // Steps until the game has logged in to its own server.
    server::LocalServer& AwaitLogin();
    // Once the game has logged in, changes what its server holds, between frames. A refusal of the server's becomes a
    // Failure that says why.
    void ArrangeOnServer(const std::function<void(server::Call&)>& work);

    // Input, at world points. Each takes a frame or a few.
    // Where a press gets through to the path; throws a Failure that says what is in the way.
    Vec2 Aim(std::string_view path);
    void Tap(Vec2 point);
    void Drag(Vec2 from, Vec2 to);
    void Press(Vec2 point);
    // Glides there if the button is held, and jumps otherwise.
    void Move(Vec2 point);
    // Also lifts the pointer off the screen, as a finger is lifted, so that nothing stays hovered.
    void Release();
    void Strike(KeyCode key, KeyModifiers modifiers = {});

private:
    struct Scratch {
        ~Scratch();
        std::filesystem::path path;
    };

    double NextFrameSeconds();
    void StepBy(double seconds);

    client::Options _options;
    Scratch _scratch;
    LogWatch _log;
    std::unique_ptr<client::Client> _game;
    double _frameSeconds = Engine::kFrameSeconds;
    std::chrono::steady_clock::time_point _lastFrame;
    std::string _answer;
};

}  // namespace mg::drive
