#include "engine/engine.hpp"

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

#include "engine/async/clock.hpp"
#include "engine/audio/audio.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/device/url_opener.hpp"
#include "engine/input/clipboard.hpp"
#include "engine/input/event_pump.hpp"
#include "engine/input/input.hpp"

namespace mg::inline engine {
namespace {

// After a stall, game time goes on from where it was instead of skipping what the player has not seen.
constexpr double kLongestGameStep = 0.1;
// A motion may show no change for a few frames, as at the turn of a swing.
constexpr double kLingerSeconds = 0.2;
// Updates that watch the clock or a condition get a frame this often, however still the screen is.
constexpr double kLongestSleep = 0.1;
// Motion at rest (breathing, a turning wheel) is stepped this often: nobody follows it with the eye, and a frame that
// draws only it costs a fraction of one that answers the player.
constexpr double kAmbientFrameRate = 20;

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Engine::Engine(const DisplayOptions& display, const std::filesystem::path& dataDirectory) : _display(display) {
    DataDirectory::Current().Open(dataDirectory);
    Input::Current();
    _display.FitCamera();
    if (display.headless) return;

    Audio::Current().AwaitDevice();
    _deviceAwaited = true;
    UrlOpener::Current().UseDesktop();
    _world.Provide<Clipboard>(Clipboard::Desktop());
}

void Engine::Step(double seconds) {
    _display.FitCamera();
    _world.Step(seconds);
    // Listed as a running game lists it, so that a stepped game holds and lets go of its pictures as that one does.
    _display.Draw();
}

int Engine::Run() {
    EventPump events(_display);
    double previousFrame = Now();
    double busyUntil = 0;
    bool roused = false;
    _world.ambientInterval = 1 / kAmbientFrameRate;

    while (!_world.ExitCode()) {
        const double frame = Now();
        const double interval = _world.targetFrameRate > 0 ? 1.0 / _world.targetFrameRate : kFrameSeconds;
        double elapsed = frame - std::exchange(previousFrame, frame);
        // Whatever ended the sleep may start a motion, which must not be charged with the time slept.
        if (const double slept = elapsed - interval; roused && slept > 0) {
            Clock::Current().Advance(slept, std::min(slept, kLongestSleep));
            elapsed = interval;
        }

        _display.FitCamera();
        const bool heard = events.Poll();
        _world.Step(elapsed, std::min(elapsed, kLongestGameStep + interval));
        const bool drew = !events.Minimised() && _display.Draw();
        // Finding the sound device, or finding that there is none, can take a good part of a second. The first picture
        // does not wait for it, and what has been played meanwhile starts when it opens.
        if (std::exchange(_deviceAwaited, false)) Audio::Current().OpenDevice();
        // A frame that stepped motion at rest and drew may have drawn other motion too, which the next frame shows.
        const bool ambient = _world.AmbientFrame();
        if (heard || (drew && !ambient)) busyUntil = frame + kLingerSeconds;
        const bool look = drew && ambient;

        roused = false;
        const double due = _world.RealSecondsUntilDue();
        if (frame < busyUntil || look || due <= interval) {
            std::this_thread::sleep_for(std::chrono::duration<double>(frame + interval - Now()));
        } else {
            roused = events.Wait(frame + std::min(due, kLongestSleep) - Now()) || due <= kLongestSleep;
        }
    }
    return *_world.ExitCode();
}

}  // namespace mg::inline engine
