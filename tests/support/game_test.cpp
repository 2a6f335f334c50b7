/*
 * Starts the headless game for a test, runs driver commands in it and checks its log at the end.
 * The language and the log echo are set in the process environment before the driver is built.
 * Everything after that goes through the one driver, and a lookup that finds nothing throws a
 * drive::Failure.
 */
#include "support/game_test.hpp"

#include <fmt/format.h>

#include <cstdlib>
#include <optional>

#include "drive/screen.hpp"
#include "engine/assets/asset_files.hpp"
#include "engine/assets/template.hpp"
#include "engine/reflection/parsing.hpp"
#include "engine/reflection/type_info.hpp"

namespace mg {
namespace {

// Tests compare English texts whatever the machine speaks; a look at every window may take the player's language.
void ChooseLanguage(bool playersLanguage) {
    // Read once, on the first call, before setenv below can overwrite it. The text is copied
    // because setenv may invalidate what getenv returned.
    static const std::optional<std::string> players = []() -> std::optional<std::string> {
        const char* language = std::getenv("LANGUAGE");
        return language ? std::optional<std::string>(language) : std::nullopt;
    }();
    if (!playersLanguage) {
        setenv("LANGUAGE", "en_US", 1);
    } else if (players) {
        setenv("LANGUAGE", players->c_str(), 1);
    } else {
        // A variable that was never set is removed again, so the English of an earlier test does
        // not linger.
        unsetenv("LANGUAGE");
    }
}

// Called within the initializer of the driver, so that its side effects are in place before the
// client starts.
client::Options QuietlyStarting(std::string scene, bool playersLanguage) {
    ChooseLanguage(playersLanguage);
    SetLogEcho(std::getenv("MG_LOG") != nullptr);
    return {.scene = std::move(scene)};
}

}  // namespace

GameTest::GameTest(std::string scene, bool playersLanguage)
    : driver(QuietlyStarting(std::move(scene), playersLanguage)) {}

// The world stays for the destructors of a derived fixture's members.
void GameTest::TearDown() {
    // A fixture that overrides TearDown has to call this one, or its log goes unchecked.
    driver.Log().CheckNoSurprise();
    driver.Log().CheckAnnouncedCame();
}

std::string GameTest::Do(std::string_view commands) {
    std::string answers;
    for (const std::string_view line : SplitList(commands, '\n')) {
        try {
            answers += driver.Run(line);
        } catch (const drive::Failure& failure) {
            // Puts the command in front of the message, since a script of many lines would not
            // show which one failed. The answers gathered so far are lost with the throw.
            throw drive::Failure(fmt::format("{}: {}", line, failure.what()));
        }
    }
    return answers;
}

SceneObject& GameTest::Spawn(std::string xml, SceneObject* parent) {
    // The counter gives each template its own name, Spawned1 and then Spawned2, so a second call
    // does not redefine the first asset.
    const Template spawned(fmt::format("Spawned{}", ++_spawned));
    DefineAsset(spawned.File(), std::move(xml));
    return spawned.Instantiate(parent);
}

SceneObject& GameTest::Visible(std::string_view path) {
    return drive::RequireVisible(path);
}

bool GameTest::IsVisible(std::string_view path) {
    return !drive::FindVisible(path).empty();
}

void GameTest::ThrowNone(const std::type_info& type) {
    throw drive::Failure(fmt::format("there is no {}", TypeName(type)));
}

}  // namespace mg
