/*
 * Damages or locks the player's saved files between two starts of the game and checks the notice
 * that the next start shows. The constructor first plays as far as the lobby, so that there are
 * files to spoil. Each test then restarts the driver with a callback that does the harm, reads the
 * dialog, and dismisses it to see where the game goes on.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include "engine/device/preferences.hpp"
#include "engine/frozen_file.hpp"
#include "support/game_test.hpp"

namespace mg::flow {
namespace {

using testing::AllOf;
using testing::HasSubstr;

// A player who has been in the lobby before, and whose saved files go wrong between two starts.
class DamagedFilesNotice : public GameTest {
protected:
    DamagedFilesNotice() : GameTest("BootScene") {
        Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby");
    }

    std::filesystem::path Data() { return driver.Options().dataDirectory; }
    void ExpectItFits() {
        for (const char* size : {"1280x720", "1024x768", "1920x1080"}) Do(fmt::format("resize {}\nexpect-fit", size));
    }
};

TEST_F(DamagedFilesNotice, NamesAFileThatCannotBeWrittenWithWhatIsLostBesideThoseSetAside) {
    driver.Restart([&] {
        std::ofstream(Data() / Preferences::kFileName) << "not what was written";
        // The folder has to go before a plain file can take its name; with that file there,
        // store/pending.json cannot be created.
        std::filesystem::remove_all(Data() / "store");
        std::ofstream(Data() / "store") << "a file where the folder should be";
    });
    Do("await-window Dialog\nexpect DialogWindow/Title \"Damaged files set aside\"");
    EXPECT_THAT(
        Do("tree DialogWindow/Message"),
        AllOf(HasSubstr("could not read preferences.json, and goes on without it."),
              HasSubstr(fmt::format("in the folder {}, as preferences.json.damaged.", Data().string())),
              HasSubstr("cannot write store/pending.json, so a purchase that has not yet reached your account")));
    ExpectItFits();
    // The agreement is asked for again because its acceptance went with the unreadable
    // preferences.
    Do("tap Ok\nawait-window AcceptAgreement");
}

TEST_F(DamagedFilesNotice, SettingsThatCannotBeWrittenAreToldOfBeforeTheGameGoesOn) {
    // Declared out here so that the file stays frozen after the callback returns, while the
    // restarted game runs.
    std::optional<test::FrozenFile> frozen;
    driver.Restart([&] { frozen.emplace(Data() / Preferences::kFileName); });
    if (!frozen->Held()) GTEST_SKIP() << "this user cannot make a file unchangeable here";
    Do("await-window Dialog\nexpect DialogWindow/Title \"Files that cannot be saved\"");
    EXPECT_THAT(Do("tree DialogWindow/Message"),
                HasSubstr("cannot write preferences.json, so settings that you change now are lost when it closes."));
    ExpectItFits();
    // The frozen preferences can still be read, so the lobby follows without the agreement.
    Do("key back\nawait-window Lobby");
}

}  // namespace
}  // namespace mg::flow
