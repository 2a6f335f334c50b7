/*
 * Checks how the game's settings live in the preferences file: limits and change events, what a
 * clear keeps, defaults for unreadable values, a write cut off by the system, the encrypted login
 * and the choice of server. Each StoredSettings test has a temporary folder of its own. Start
 * builds the settings service anew over the same storage, so a second call plays the next run of
 * the game, and values put straight into storage play what an earlier run left. The last test
 * covers the separate data files of DataSaver.
 */
#include <nlohmann/json.hpp>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "app/client_info.hpp"
#include "app/data_saver.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/device/preferences.hpp"
#include "engine/temporary_folder.hpp"
#include "engine/world_fixture.hpp"
#include "protocol/net/auth.hpp"

namespace mg::app {
namespace {

using BuildConstants::RunServers;
using testing::HasSubstr;

// The folder is the first base, so it exists before the world is built and is removed after the
// world is gone.
class StoredSettings : private test::TemporaryFolder, public WorldTest {
protected:
    // Points the shared data directory at the temporary folder, which Preferences and DataSaver
    // then use.
    StoredSettings() { DataDirectory::Current().Open(Path()); }

    // As a start of the game does, over whatever is stored.
    GamePersistentProperties& Start() { return service.emplace(storage).Properties(); }

    using TemporaryFolder::Read;
    using TemporaryFolder::Write;

    PreferenceStorageService storage;
    // The emplace in Start destroys the service before it builds the next, so a settings reference
    // from an earlier Start must not be used after a later one. Declared after storage, which it
    // works on, so it goes first.
    std::optional<GamePersistentPropertiesService> service;
};

TEST_F(StoredSettings, EveryWriteRaisesTheValueReadBack) {
    auto& settings = Start();
    std::vector<float> heard;
    const auto listening = settings.MusicLevel.ValueChanged.Subscribe([&](float level) { heard.push_back(level); });
    // 1.5 is cut to 1, the second 1 is announced although nothing changed, -0.2 is raised to 0,
    // and clearing announces the default 1.
    for (const float level : {1.5f, 1.f, -0.2f}) settings.MusicLevel.SetValue(level);
    settings.MusicLevel.ClearValue();
    EXPECT_THAT(heard, testing::ElementsAre(1, 1, 0, 1));

    // A stored 2 does not count as true.
    storage.SetInt("music", 2);
    EXPECT_FALSE(settings.MusicEnabled.GetValue());
    // The boxed value must hold exactly a bool; an int is not converted.
    EXPECT_THROW(settings.MusicEnabled.SetBoxedValue(1), std::bad_any_cast);
}

TEST_F(StoredSettings, AClearKeepsOnlyTheKeptSettingsThatWereStored) {
    auto& settings = Start();
    settings.MusicLevel.SetValue(0.3f);
    settings.IsGameSpeedX2Enabled.SetValue(true);
    settings.Uid.SetValue("someone");
    settings.VfxQuality.SetValue(Quality::Ultra);
    settings.Locale.SetValue(LocaleData(SystemLanguage::German));
    storage.SetString("TutorialMemory", "x");
    Device::Current().memoryMegabytes = 4000;

    service->Clear();
    // The comparison is with the whole file, so the id, the locale and the tutorial text have to
    // be gone from it, and a setting that was not stored gets no entry.
    const Preferences::Values expected{{"musicVol", 0.3f}, {"game_speed_x2_enabled_key", 1}, {"vfx_quality_key", 1}};
    EXPECT_EQ(Preferences::Decode(Read(Preferences::kFileName)), expected);
    // The id falls back to the device's own, while the language still reads as German although its
    // entry has left the file.
    EXPECT_EQ(settings.Uid.GetValue(), Device::Current().Id());
    EXPECT_EQ(settings.Locale.GetValue().Name, "de");
}

TEST_F(StoredSettings, WhatCannotBeDecodedReadsAsTheDefaultWithOneWarning) {
    // The language and the memory decide the defaults expected below: French, and low quality for
    // 3999 MB.
    Device::Current().language = SystemLanguage::French;
    Device::Current().memoryMegabytes = 3999;
    // Six values are spoilt in different ways: numbers outside their enum, text in place of a
    // number, no address, a language name that is a path, and JSON that is cut off.
    storage.SetInt("vfx_quality_key", 4);
    storage.SetInt("tutorial_command_key", -1);
    storage.SetString("sounds", "secret");
    storage.SetString("host", "secret nonsense");
    storage.SetString("locale_data_key", R"({"SystemLanguage": "German", "Name": "../secret"})");
    storage.SetString("configuration", "{secret");

    auto& settings = Start();
    EXPECT_EQ(settings.VfxQuality.GetValue(), Quality::Low);
    EXPECT_EQ(settings.CurrentTutorialCommandType.GetValue(), TutorialCommandType::BattleWelcomeCommander);
    EXPECT_TRUE(settings.SoundEnabled.GetValue());
    EXPECT_EQ(settings.ServerUri.GetValue(), BuildConstants::DefaultMainServerUri());
    EXPECT_EQ(settings.Locale.GetValue().Name, "fr");
    EXPECT_FALSE(settings.LastConnectionConfiguration.GetValue());
    // One warning for each spoilt value, and none may quote what was stored, since that can be a
    // login.
    EXPECT_THAT(TakeWarnings(), testing::AllOf(testing::SizeIs(6), testing::Each(testing::Not(HasSubstr("secret")))));
}

TEST_F(StoredSettings, AGameKilledWhileSavingLosesNothingThatWasSavedBefore) {
    // Written before the loop, this is the value that must outlive each killed write.
    Start().MusicLevel.SetValue(0.25f);
    const auto saved = std::filesystem::file_size(DataDirectory::Current().Path() / Preferences::kFileName);
    // The system kills a process whose file grows past its limit, in the middle of that write.
    for (const rlim_t limit : {rlim_t(16), rlim_t(saved - 1), rlim_t(saved + 64)}) {
        // The write happens in a child process, so its death leaves the parent able to look at the
        // file. The limits stop it near the start, one byte short of the old size, and past the
        // old size; the 4096 letters exceed each of them.
        const pid_t game = fork();
        ASSERT_GE(game, 0);
        if (game == 0) {
            const rlimit noCore{0, 0}, small{limit, RLIM_INFINITY};
            setrlimit(RLIMIT_CORE, &noCore);
            // With the signal ignored, the write would fail with an error and the process would
            // live on, so the default action is put back.
            std::signal(SIGXFSZ, SIG_DFL);
            setrlimit(RLIMIT_FSIZE, &small);
            storage.SetString("TutorialMemory", std::string(4096, 'x'));
            // Reached when the write was not stopped, which the check of the signal then reports.
            // _exit skips the cleanup that belongs to the parent.
            _exit(0);
        }
        int status = 0;
        waitpid(game, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "limit " << limit;

        // A new Preferences reads the file from disk; the parent's storage would answer from its
        // own memory.
        const Preferences afterwards(DataDirectory::Current());
        EXPECT_EQ(afterwards.GetFloat("musicVol", -1), 0.25f) << "limit " << limit;
    }
    // The main file stayed readable in each round, so none was put aside as damaged.
    EXPECT_FALSE(DataDirectory::Current().Exists("preferences.json.damaged"));
}

TEST_F(StoredSettings, TheOldPortugueseNameIsMended) {
    storage.SetString("locale_data_key", R"({"SystemLanguage": "Portuguese", "Name": "br"})");
    EXPECT_EQ(Start().Locale.GetValue().Name, "pt");
    // The mended name is written back to storage too, not just given to the reader.
    EXPECT_THAT(storage.GetString("locale_data_key", ""), HasSubstr("\"pt\""));
}

TEST_F(StoredSettings, TheLoginIsStoredEncryptedAndAnOldPlainOneIsStillRead) {
    std::string log;
    const LogListener listener([&](LogChannel, std::string_view line) { log += line; });
    const auto login = ConnectionConfiguration::CreateInternalLoginConfiguration("aldith", "hunter2");
    // The old form is plain JSON, and it has to give the same configuration as the one built
    // above.
    storage.SetString("configuration", R"({"AuthPlatform": 5, "Login": "aldith", "Password": "hunter2"})");
    EXPECT_EQ(Start().LastConnectionConfiguration.GetValue(), login);

    Start().LastConnectionConfiguration.SetValue(login);
    EXPECT_EQ(Start().LastConnectionConfiguration.GetValue(), login);
    // The file and the log are searched together, so the password may show up in neither.
    EXPECT_THAT(Read(Preferences::kFileName) + log, testing::Not(HasSubstr("hunter2")));

    // Swaps one character for a letter that surely differs from it. The changed text must read as
    // no login at all, not as a garbled one.
    std::string tampered = storage.GetString("configuration", "");
    tampered[60] = tampered[60] == 'A' ? 'B' : 'A';
    storage.SetString("configuration", tampered);
    EXPECT_FALSE(Start().LastConnectionConfiguration.GetValue());
}

TEST_F(StoredSettings, AStartForgetsTheBackupButNotTheDevelopmentServer) {
    // The first eight characters are put in capitals, so the last server of the list has to be
    // recognised whatever the case of its letters.
    storage.SetString("host", core::ToUpper(BuildConstants::Servers().back().ToString().substr(0, 8)) +
                                  BuildConstants::Servers().back().ToString().substr(8));
    EXPECT_EQ(Start().ServerUri.GetValue(), BuildConstants::DefaultMainServerUri());
    EXPECT_FALSE(storage.HasKey("host"));

    Start().ServerUri.SetValue(BuildConstants::DevelopmentServerUri());
    EXPECT_TRUE(Utils::IsDevServer(Start().ServerUri.GetValue()));
}

TEST_F(StoredSettings, TheServersOfOneRunAreNeverStored) {
    const Uri main = Uri::Parse("ws://one/ws"), backup = Uri::Parse("ws://two/ws");
    const Uri& development = BuildConstants::DevelopmentServerUri();
    Start().ServerUri.SetValue(development);

    // The third address equals the first, since case does not matter and 80 is the default port of
    // ws, so two servers remain.
    RunServers::Current().Use({main, backup, Uri::Parse("WS://One:80/ws")}, RunServers::Origin::CommandLine);
    EXPECT_THAT(BuildConstants::Servers(), testing::SizeIs(2));
    // Servers from the command line go before the stored development server, and a switch to the
    // backup outlasts another Start within the run.
    EXPECT_EQ(Start().ServerUri.GetValue(), main);
    Start().ServerUri.SetValue(backup);
    EXPECT_EQ(Start().ServerUri.GetValue(), backup);

    // With a server in the same process the stored development address still wins until main is
    // chosen. Choosing it works for this run and leaves no host key behind, not even the
    // development one.
    RunServers::Current().Use({main}, RunServers::Origin::InProcess);
    EXPECT_EQ(Start().ServerUri.GetValue(), development);
    Start().ServerUri.SetValue(main);
    EXPECT_EQ(Start().ServerUri.GetValue(), main);
    EXPECT_FALSE(storage.HasKey("host"));
}

TEST_F(StoredSettings, TheClientGoesByTheStoredIdUntilALoginIsForced) {
    // The system and the model are fixed because they form the "Linux / PC" part of the client
    // info.
    Device::Current().operatingSystem = "Linux";
    Device::Current().model = "PC";
    auto& settings = Start();
    settings.Uid.SetValue("42");
    EXPECT_EQ(Utils::GetClientInfo(settings.Uid),
              (protocol::auth::ClientInfo{"Marrowgate", "1.7.3", "android", "Linux / PC", "1920X1080", "", "42"}));
    // Just Uid is passed on, yet the forced login makes the device's own id replace the stored 42.
    settings.ForceShowLogin.SetValue(true);
    EXPECT_EQ(Utils::GetClientInfo(settings.Uid).deviceId, Device::Current().Id());
}

TEST_F(StoredSettings, DataFilesAreAsciiAndABadOneReadsAsTheDefault) {
    using Lines = std::vector<std::string>;
    // A file that does not exist reads as an empty list.
    EXPECT_EQ(DataSaver::loadData<Lines>("savelog"), Lines{});
    // Each letter outside ASCII is stored as one question mark, not one for each byte, so Жук
    // becomes three.
    DataSaver::saveData(Lines{"Жук 1"}, "savelog");
    EXPECT_EQ(DataSaver::loadData<Lines>("savelog"), Lines{"??? 1"});

    // One element of the wrong type spoils the whole list; the good "a" is not kept.
    Write("data/savelog.txt", R"(["a", 2])");
    EXPECT_EQ(DataSaver::loadData<Lines>("savelog"), Lines{});
    // The result tells whether there was a file to delete.
    EXPECT_TRUE(DataSaver::deleteData("savelog"));
    EXPECT_FALSE(DataSaver::deleteData("savelog"));
}

}  // namespace

}  // namespace mg::app
