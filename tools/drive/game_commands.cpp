// The verbs that steer the run as a whole.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>

#include "drive/driver.hpp"
#include "engine/assets/template.hpp"
#include "engine/math/random.hpp"
#include "engine/render/display.hpp"
#include "engine/scene/world.hpp"

namespace mg::drive {
namespace {

// Makes each verb a Command constant: a usage string, a help line and a lambda that takes its
// arguments from Words in order and acts on the Driver or on the engine's current World, Display
// or Random. Bad input, or a scene that fails to load, ends the verb by throwing Failure. Verbs
// that change what is on screen finish with a Step, so that the next verb finds the change already
// processed. The restart verbs hand Restart a callback that edits files in the data directory, and
// so collect what it needs beforehand.
void Load(Driver& driver, const std::string& scene) {
    const auto load = World::Current().LoadScene(scene);
    driver.Step();
    // Looked at only after the Step, which gives the load a frame to run. Only Failed stops the
    // verb; no other state is waited for.
    if (load->state == SceneLoad::State::Failed) throw Failure(load->error);
}

const Command kHelp("help", "list the commands", [](Driver& driver, Words&) {
    // Usages are padded to 34 columns: one of 26 characters gets 8 blanks before the separating
    // one, while one longer than 34 is not cut but pushes its help to the right.
    for (const Command* command : Command::All())
        driver.Say(fmt::format("{:<34} {}", command->Usage(), command->Help()));
    driver.Say("A PATH is names joined by /, and may skip levels. Name[2] is the third of that name, ~Text a label");
    driver.Say("that contains the text. Put double quotes around a path with blanks.");
});

const Command kWait("wait SECONDS", "let time pass", [](Driver& driver, Words& words) { driver.Wait(words.Number()); });

const Command kFrameRate("frame-rate N", "step N frames a second of game time (60 at first)",
                         [](Driver& driver, Words& words) { driver.SetFrameRate(words.Number()); });

const Command kRestart("restart [damaging FILE...]", "quit, and start again on the same data, those files garbled",
                       [](Driver& driver, Words& words) {
                           std::vector<std::filesystem::path> damaged;
                           // Empty is asked first because a bare restart has no word to read.
                           // Reading "damaging" also consumes it, so the loop below sees nothing
                           // but file names.
                           if (!words.Empty() && words.Word() != "damaging") throw Failure("restart damaging FILE...");
                           while (!words.Empty()) damaged.push_back(driver.Options().dataDirectory / words.Word());
                           // All names are checked before the restart begins, so a misspelt one
                           // fails with no file touched. Without this the ofstream below would
                           // quietly create the missing file.
                           for (const auto& file : damaged) {
                               if (!std::filesystem::exists(file)) throw Failure(file.string() + " is not there");
                           }
                           driver.Restart([&] {
                               // An ofstream opened this way truncates, so nothing of the old
                               // content remains behind the new text.
                               for (const auto& file : damaged)
                                   std::ofstream(file) << "not what was written, but long enough to be looked at";
                           });
                       });

// The files that the game keeps for itself, without the local server's folder.
std::vector<std::filesystem::path> GameFiles(const std::filesystem::path& data) {
    std::vector<std::filesystem::path> files;
    // A default-constructed iterator is the end. The constructor throws if the data directory does
    // not exist.
    for (auto it = std::filesystem::recursive_directory_iterator(data); it != decltype(it)(); ++it) {
        // The whole path is compared, so only the folder directly under the data directory is left
        // out; a "server" deeper down is still walked.
        if (it->path() == data / "server") {
            // Holds for the next increment only, so it must be called while the iterator still
            // stands on the folder.
            it.disable_recursion_pending();
        } else if (it->is_regular_file()) {
            files.push_back(it->path());
        }
    }
    return files;
}

// A kill leaves the game's own files as they were on disk when it died: what its quit path writes (the scene's last
// words, the closing save of the preferences) is lost. The local server's store keeps what it committed, as a server
// elsewhere would, so its folder is left alone.
const Command kRestartKilled("restart killed", "die without quitting, and start again on the same data",
                             [](Driver& driver, Words&) {
                                 const std::filesystem::path data = driver.Options().dataDirectory;
                                 std::map<std::filesystem::path, std::string> onDisk;
                                 // Taken before Restart is called, while the files are still as
                                 // the running game left them. Contents are kept whole in memory
                                 // and read as binary, so that they go back byte for byte.
                                 for (const auto& path : GameFiles(data)) {
                                     std::ifstream file(path, std::ios::binary);
                                     onDisk[path] = {std::istreambuf_iterator<char>(file), {}};
                                 }
                                 driver.Restart([&] {
                                     // GameFiles returns a finished list, so removing files here
                                     // does not disturb a directory walk in progress.
                                     for (const auto& path : GameFiles(data)) {
                                         if (!onDisk.contains(path)) std::filesystem::remove(path);
                                     }
                                     // Every remembered file is rewritten, changed or not. One
                                     // that was deleted since comes back, and one that grew from
                                     // 10 bytes to 50 is cut to its 10 again by trunc.
                                     for (const auto& [path, content] : onDisk)
                                         std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
                                 });
                             });

const Command kAwaitQuit("await-quit", "wait until the game has quit", [](Driver& driver, Words&) {
    // Tests that there is a code, not what it is, so an exit with 0 counts as much as one with an
    // error.
    driver.Await([] { return World::Current().ExitCode().has_value(); }, "the game to quit");
});

const Command kLoad("load SCENE", "replace the scene",
                    [](Driver& driver, Words& words) { Load(driver, words.Word()); });

const Command kShow("show TEMPLATE", "restart with nothing but this template", [](Driver& driver, Words& words) {
    const Template shown(words.Word());
    // Called for its effect alone, the result being dropped. It comes before the restart, so if it
    // throws, the running game and the scene option are still as they were.
    shown.Prototype();
    // Changed for this one Restart only. The old name is kept aside and put back right after it,
    // so that a later restart does not inherit the change.
    const std::string scene = std::exchange(driver.Options().scene, "");
    driver.Restart();
    driver.Options().scene = scene;
    // Must follow the restart, or the instance would belong to the world that is being replaced.
    shown.Instantiate();
    driver.Step();
});

const Command kAdd("add TEMPLATE", "put a template on top of what is there", [](Driver& driver, Words& words) {
    Template(words.Word()).Instantiate();
    driver.Step();
});

const Command kResize("resize WxH", "give the window another size", [](Driver& driver, Words& words) {
    const auto size = client::ParseSize(words.Word());
    if (!size) throw Failure("a size is written like 1280x720");
    // The assignment inside the call also records the size in the options, so that they agree with
    // the window from here on.
    Display::Current()->Resize(driver.Options().size = *size);
    driver.Step();
});

// The cast keeps the low 32 bits, so -1 seeds with 4294967295.
const Command kSeed("seed N", "seed the client's random numbers",
                    [](Driver&, Words& words) { Random::Current().Seed(std::uint32_t(words.Integer())); });

const Command kPause("pause SECONDS", "minimise the window for a while", [](Driver& driver, Words& words) {
    // Read before the pause is raised, so that a number that cannot be read does not leave the
    // game paused.
    const double seconds = words.Number();
    World::Current().OnPause.Raise(true);
    driver.Wait(seconds);
    World::Current().OnPause.Raise(false);
    driver.Step();
});

const Command kExpectError("expect-error TEXT", "announce that errors with this text will be logged",
                           [](Driver& driver, Words& words) { driver.Log().Announce(words.Text()); });

const Command kAwaitLog("await-log TEXT", "wait until the log has had a line with this text",
                        [](Driver& driver, Words& words) {
                            // Read once into a local: the lambda below may run many times, and
                            // taking words uses them up.
                            const std::string text = words.Text();
                            driver.Await([&] { return driver.Log().Contains(text); },
                                         fmt::format("\"{}\" in the log", text));
                        });

}  // namespace
}  // namespace mg::drive
