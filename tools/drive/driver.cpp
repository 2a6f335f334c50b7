/*
 * Plays the game frame by frame, giving it queued input and a chosen amount of time. The input
 * methods push their events first and then step, so that the game has frames in which to act on
 * them. With no servers in the options a step takes its length from the caller or the frame rate
 * without sleeping; with servers, Step sleeps to keep pace with the real clock. Waits are measured
 * on the game's clock rather than by counting frames.
 */
#include "drive/driver.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cstdlib>
#include <thread>

#include "client/client.hpp"
#include "drive/screen.hpp"
#include "engine/async/clock.hpp"
#include "engine/input/input.hpp"
#include "server/frame/server.hpp"
#include "server/local_server.hpp"

namespace mg::drive {
namespace {

constexpr int kGlideFrames = 12;
// Long enough for a list to lose the speed of the drag, so that it stays where it was put.
constexpr int kSettleFrames = 14;
// The longest step of game time that the game's loop takes.
constexpr double kSlowFrameSeconds = 0.1;

std::filesystem::path MakeTemporaryDirectory() {
    // mkdtemp overwrites the six X's in place, so the name has to be a writable string.
    std::string name = std::filesystem::temp_directory_path() / "marrowgate-XXXXXX";
    if (!mkdtemp(name.data())) throw std::system_error(errno, std::generic_category(), "cannot create " + name);
    return name;
}

}  // namespace

Driver::Scratch::~Scratch() {
    // The error_code overload keeps a failed removal from throwing out of the destructor. Since
    // _game is declared after _scratch, it is destroyed before the directory goes.
    std::error_code ignored;
    if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

Driver::Driver(client::Options options) : _options(std::move(options)) {
    _options.headless = true;
    if (_options.dataDirectory.empty()) _options.dataDirectory = _scratch.path = MakeTemporaryDirectory();
    Restart();
}

// Defined here because the header only forward-declares Client, and unique_ptr needs the full type
// to delete it.
Driver::~Driver() = default;

std::string Driver::Run(std::string_view line) {
    // A command that threw may have left lines behind, which must not appear in this answer.
    _answer.clear();
    Command::Run(*this, line);
    return std::exchange(_answer, {});
}

void Driver::Say(std::string_view line) {
    _answer.append(line).push_back('\n');
}

void Driver::Restart(const std::function<void()>& meanwhile) {
    // Stepped time runs ahead of the computer's, and the game must not see the date go back.
    const auto date = _game ? std::optional(Clock::Current().UtcNow()) : std::nullopt;
    const auto switches = _game && _game->HasServer() ? _game->Server().GetSwitches() : server::Switches{};
    // The date and the switches are read above while the old game still exists; it is destroyed
    // before meanwhile runs, and the new one is built after.
    _game.reset();
    if (meanwhile) meanwhile();
    _game = std::make_unique<client::Client>(_options);
    if (_game->HasServer()) _game->Server().ChangeSwitches([&](server::Switches& fresh) { fresh = switches; });
    if (date && _options.servers.empty()) Clock::Current().SetUtcNow(*date);
    _lastFrame = std::chrono::steady_clock::now();
    Step();
}

void Driver::Finish() {
    _game.reset();
    _log.CheckNoSurprise();
    _log.CheckAnnouncedCame();
}

// A server elsewhere keeps its own time, so against one the game cannot be hurried.
double Driver::NextFrameSeconds() {
    if (_options.servers.empty()) return _frameSeconds;
    std::this_thread::sleep_until(_lastFrame + std::chrono::duration<double>(_frameSeconds));
    // Returns the time that really passed, which exceeds _frameSeconds if the sleep or the last
    // frame ran long.
    const auto now = std::chrono::steady_clock::now();
    return std::chrono::duration<double>(now - std::exchange(_lastFrame, now)).count();
}

void Driver::Step(int frames) {
    if (World::Current().ExitCode()) throw Failure("the game has quit");
    // A quit during these frames ends the loop quietly; the next call to Step throws.
    for (int i = 0; i < frames && !World::Current().ExitCode(); ++i) _game->Step(NextFrameSeconds());
}

void Driver::SetFrameRate(double framesPerSecond) {
    // Written as a negated range so that NaN is refused too.
    if (!(framesPerSecond >= 1 && framesPerSecond <= 1000)) throw Failure("a frame rate lies from 1 to 1000");
    _frameSeconds = 1 / framesPerSecond;
}

void Driver::Wait(double seconds) {
    // Half a frame of slack absorbs rounding. At 10 frames a second, waiting 1 second ends at
    // 0.95: nine frames reach 0.9, the tenth reaches 1.0 and stops.
    const double end = Clock::Current().RealTime() + seconds - _frameSeconds / 2;
    while (Clock::Current().RealTime() < end) Step();
}

void Driver::WaitSlowly(double seconds) {
    if (!_options.servers.empty()) return Wait(seconds);
    const double end = Clock::Current().RealTime() + seconds - _frameSeconds / 2;
    // Adding the half frame back gives the time truly left. With 0.02-second frames, 0.25 seconds
    // pass as steps of 0.1, 0.1 and 0.05. The inner max keeps clamp's upper bound from falling
    // below its lower one at rates under 10.
    for (double now = Clock::Current().RealTime(); now < end; now = Clock::Current().RealTime())
        StepBy(std::clamp(end - now + _frameSeconds / 2, _frameSeconds, std::max(kSlowFrameSeconds, _frameSeconds)));
}

void Driver::StepBy(double seconds) {
    if (World::Current().ExitCode()) throw Failure("the game has quit");
    _game->Step(seconds);
}

void Driver::Await(const std::function<bool()>& condition, std::string_view what) {
    const double end = Clock::Current().RealTime() + kPatienceSeconds;
    // Tested before stepping, so a condition that already holds costs no frame.
    while (!condition()) {
        if (Clock::Current().RealTime() >= end) throw Failure(fmt::format("waited in vain for {}", what));
        Step();
    }
}

server::LocalServer& Driver::AwaitLogin() {
    const auto isOnline = [this] {
        bool online = false;
        _game->Server().Reach([&](server::Server& server) { online = server.HasPlayerOnline(); });
        return online;
    };
    Await(isOnline, "a login");
    return _game->Server();
}

void Driver::ArrangeOnServer(const std::function<void(server::Call&)>& work) {
    try {
        AwaitLogin().Arrange(work);
    } catch (const std::exception& error) {
        throw Failure(error.what());
    }
}

Vec2 Driver::Aim(std::string_view path) {
    const Reach reach = ReachOf(path);
    if (!reach.point) throw Failure(fmt::format("{} {}", path, reach.obstacle));
    return *reach.point;
}

void Driver::Tap(Vec2 point) {
    Press(point);
    // If the press itself quit the game, the Step in Release would throw, so it is skipped.
    if (!World::Current().ExitCode()) Release();
}

void Driver::Drag(Vec2 from, Vec2 to) {
    Press(from);
    Move(to);
    Step(kSettleFrames);
    Release();
}

void Driver::Press(Vec2 point) {
    Input::Current().Push(Input::Move{point});
    Input::Current().Push(Input::Press{});
    Step();
}

void Driver::Move(Vec2 point) {
    Input& input = Input::Current();
    const Vec2 from = input.Pointer().position;
    // A held pointer gliding from x 0 to 120 moves 10 per frame, and the last step lands exactly
    // on the point.
    const int frames = input.PointerHeld() ? kGlideFrames : 1;
    for (int i = 1; i <= frames; ++i) {
        input.Push(Input::Move{glm::mix(from, point, float(i) / float(frames))});
        Step();
    }
}

void Driver::Release() {
    Input::Current().Push(Input::Release{});
    Input::Current().Push(Input::Leave{});
    Step(2);
}

void Driver::Strike(KeyCode key, KeyModifiers modifiers) {
    Input::Current().Push(Input::KeyDown{key, false, modifiers});
    Input::Current().Push(Input::KeyUp{key});
    Step(2);
}

}  // namespace mg::drive
