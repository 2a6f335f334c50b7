/*
 * Starts the game under good and bad conditions and checks where it arrives: in the next scene, or
 * at an exit with a failure code. The Bootstrap tests load the boot scene into a bare world and
 * treat an empty loading scene as the goal. The StartedGame tests run the whole game through the
 * driver and restart it to see what is kept. The parameterised suites put an obstacle into a
 * temporary folder in their fixture, before any driver exists, and then share ExpectAWindowNaming,
 * which starts the game there, reads the failure window and quits through it.
 */
#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "app/client_info.hpp"
#include "app/localization/l10n.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/startup/application_options.hpp"
#include "app/startup/game_bootstrapper.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "drive/driver.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/device/preferences.hpp"
#include "engine/device/url_opener.hpp"
#include "engine/sdk/local_reports.hpp"
#include "engine/sdk/sdks.hpp"
#include "engine/temporary_folder.hpp"
#include "engine/world_fixture.hpp"
#include "server/store/directory_lock.hpp"
#include "support/game_test.hpp"

namespace mg::app {
namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// The real first scene, with nothing behind it.
class Bootstrap : public WorldTest {
protected:
    Bootstrap() { DefineAsset("scenes/LoadingScene.xml", "<Object/>"); }

    // The default is long enough for a start in which every initializer answers. A test of the
    // waiting limit has to pass more time.
    void Boot(double seconds = 0.2) {
        SceneLoadingManager::LoadSceneAsync("BootScene");
        Pass(seconds);
    }
};

TEST_F(Bootstrap, StartsTheInitializersByPriorityAndThenLoadsTheLoadingScene) {
    constexpr std::string_view kStarting = "[BOOTSTRAP_INITIALIZE_SERVICE] Initializing ";
    std::vector<std::string> started;
    // What is left of a line after the prefix is the initializer's name, so the list holds the
    // names in the order of starting.
    const LogListener listener([&](LogChannel, std::string_view line) {
        if (line.starts_with(kStarting)) started.emplace_back(line.substr(kStarting.size()));
    });
    // The runner is moved behind its siblings so that the order in the scene cannot produce the
    // expected list by itself. It must still come first.
    Template("scenes/BootScene").Instantiate().FindChild("GameRunner")->SetAsLastSibling();
    Pass(0.2);
    EXPECT_THAT(started, ElementsAre("GameRunner", "EngineServices", "PushNotificationsPermission", "CrashAnalyticsSdk",
                                     "AdsSdk", "AssetSystem", "Attribution"));
    EXPECT_EQ(world.SceneName(), "LoadingScene");

    world.OnPause.Raise(true);
    world.OnPause.Raise(false);
    // One connect comes from starting up, the other from the pause and return.
    EXPECT_THAT(LocalReports::Current().To("attribution"), ElementsAre("connect", "connect"));
}

TEST_F(Bootstrap, AnInitializerThatThrowsOrNeverReportsDoesNotHoldTheGameUp) {
    // Drops the callback, so the initializer that asks for the permission never gets an answer.
    struct Unanswered : IPermissions {
        bool IsGranted(std::string_view) const override { return false; }
        void Request(std::string_view, std::function<void(PermissionRequestResult)>) override {}
    };
    struct Broken : IAssetPacks {
        bool IsReady() const override { throw std::runtime_error("no packs"); }
    };
    Sdks::Current().permissions = std::make_shared<Unanswered>();
    Sdks::Current().assetPacks = std::make_shared<Broken>();

    // At 9.9 seconds the silent initializer still holds the boot scene, and at 10.3 it no longer
    // does, so the limit lies between the two. The initializer that throws has by then been logged
    // as the one error.
    Boot(9.9);
    EXPECT_EQ(world.SceneName(), "BootScene");
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("no packs")));
    Pass(0.4);
    EXPECT_EQ(world.SceneName(), "LoadingScene");
    EXPECT_THAT(TakeWarnings(), Contains(HasSubstr("No longer waiting for PushNotificationsPermission")));
}

TEST_F(Bootstrap, ARunnerThatStartedOnWakingLeavesAndStartUpGoesOn) {
    Make(R"(<Use template="scenes/BootScene"><Edit name="GameRunner" initOnAwake="true"/></Use>)");
    // Checked before any time passes, so the runner must have done its work while the objects were
    // waking.
    EXPECT_TRUE(GameBootstrapper::IsInitialized());
    Pass(0.2);
    EXPECT_EQ(world.SceneName(), "LoadingScene");
    EXPECT_EQ(world.FindAll<GameBootstrapper>().size(), 1u);
}

TEST_F(Bootstrap, AFailedRunnerEndsTheGameWithAFailureCode) {
    // This is the only thing changed from an ordinary start, so the emptied template is what makes
    // the runner fail.
    DefineAsset("templates/app/SoundServiceSettings.xml", "<Object/>");
    Boot();
    EXPECT_EQ(world.ExitCode(), EXIT_FAILURE);
    EXPECT_THAT(TakeErrors(), Contains(HasSubstr("The game cannot start")));
}

TEST_F(Bootstrap, ASceneThatCannotBeLoadedEndsTheGameWithAFailureCode) {
    // Replaces the empty scene that the fixture defined. The boot scene itself still loads, and
    // the failure comes on the way to the next one.
    DefineAsset("scenes/LoadingScene.xml", "<Object><Nonsense/></Object>");
    Boot();
    EXPECT_EQ(world.ExitCode(), EXIT_FAILURE);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("LoadingScene")));
}

TEST_F(Bootstrap, ASlotTakesOneServiceAndGivesItUpOnlyToThatService) {
    // A type local to the test has a slot of its own, so the services of the game are not touched.
    // The slot is empty again at the end, before the two objects go out of scope.
    struct Hub : IService {
    } first, second;
    AllServices::RegisterSingle<Hub>(&first);
    EXPECT_THROW(AllServices::RegisterSingle<Hub>(&second), std::logic_error);
    // Naming the wrong service leaves the slot as it was and logs the single error that is taken
    // at the end.
    AllServices::UnRegisterSingle<Hub>(&second);
    EXPECT_EQ(AllServices::Single<Hub>(), &first);

    AllServices::UnRegisterSingle<Hub>(&first);
    EXPECT_EQ(AllServices::Single<Hub>(), nullptr);
    EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("ServiceInstance (Hub) not found")));
}

class StartedGame : public GameTest {
protected:
    StartedGame() : GameTest("BootScene") { AwaitMainScene(); }

    // The options component serves as the sign that the main scene is there, so a custom main
    // scene needs one as well. Tests that restart must wait here again before they look anything
    // up in the scene.
    void AwaitMainScene() {
        driver.Await([] { return World::Current().Find<ApplicationOptions>() != nullptr; }, "the main scene");
        Step(2);
    }
    void Restart() {
        driver.Restart();
        AwaitMainScene();
    }
    // Covers the current run only: the count expected after a restart is 0, not the 1 from before.
    static auto FirstOpens() { return std::ranges::count(LocalReports::Current().To("analytics"), "FirstOpen"); }
};

TEST_F(StartedGame, TheFirstOpenIsReportedOnceAndInTheFirstRunOnly) {
    // A second load of the main scene in the same run gives the report a chance to go out twice.
    SceneLoadingManager::LoadMainScene();
    Step(3);
    EXPECT_EQ(FirstOpens(), 1);
    Restart();
    EXPECT_EQ(FirstOpens(), 0);
}

TEST_F(StartedGame, AChangeOfLanguageRebuildsTheSceneAndIsKept) {
    // The handle turns false once its object is destroyed. It still holds right after the button
    // is pressed, since the scene must not be torn down under the component that is handling the
    // press, and it is empty two steps later.
    const Handle<ApplicationOptions> options = &The<ApplicationOptions>();
    options->ApplyLocaleName = "de";
    options->OnApplyLocaleButtonPressed();
    EXPECT_TRUE(options);
    Step(2);
    EXPECT_FALSE(options);
    EXPECT_EQ(L10n("current_culture_name"), "de-DE");
    Restart();
    EXPECT_EQ(L10n("current_culture_name"), "de-DE");
}

TEST_F(StartedGame, StartsInTheCustomMainSceneToo) {
    // The fixture has already come up in the ordinary main scene by now, so the flag shows its
    // effect only after a restart.
    GameConfig::SetLoadCustomMainScene(true);
    Restart();
    EXPECT_EQ(World::Current().SceneName(), "New UI");
}

TEST_F(StartedGame, StartsWithDefaultsAfterThePreferencesWereDamaged) {
    // Half differs from the default, so the 1 at the end shows that the stored value was given up.
    Settings().MusicLevel.SetValue(0.5f);
    // The game writes its preferences as it quits, so the damage comes between quitting and starting.
    const auto file = DataDirectory::Current().Path() / Preferences::kFileName;
    driver.Restart([&] { std::ofstream(file) << "{\"musicVol\": "; });
    AwaitMainScene();
    EXPECT_EQ(Settings().MusicLevel.GetValue(), 1);
}

TEST_F(StartedGame, TheDevelopersActionsShowInTheSettings) {
    auto& options = The<ApplicationOptions>();
    options.TutorialType = TutorialType::Deck;
    options.OnScheduleTutorialStartButtonPressed();
    // The tutorial is stored as a number, here 2 for Deck, so reordering the enum would change
    // what a saved preference means.
    EXPECT_EQ(Preferences::Current().GetInt("tutorial_type_key"), 2);

    options.login = "aldith";
    options.OnLoginToDevButtonPressed();
    EXPECT_TRUE(Utils::IsDevServer(Settings().ServerUri.GetValue()));
    EXPECT_EQ(Settings().LastConnectionConfiguration.GetValue().value().Login, "aldith");
}

TEST_F(StartedGame, TheStoreLinkOpensAndTheShareLinkNamesThePlayer) {
    Utils::OpenAppInStore();
    EXPECT_THAT(UrlOpener::Current().Opened(), ElementsAre(testing::EndsWith(BuildConstants::PackageId)));
    // The referrer is a query inside a query. Its own signs are escaped, = as %3D and & as %26, so
    // that it stays one value: utm_source=share&utm_content=inviter_id42.
    EXPECT_THAT(Utils::GetAppShareReferralLink(42),
                testing::EndsWith("&referrer=utm_source%3Dshare%26utm_content%3Dinviter_id42"));
}

// Starts the game in a language on a data directory that its server cannot use, and checks that the terminal hears
// why, and that the window names the path, fits at every shape and ends the game with a failure.
void ExpectAWindowNaming(const std::filesystem::path& data, const std::string& logged, const std::string& path,
                         const char* language) {
    // The pointer leads into the environment, which setenv may change, so the text is copied
    // first. The pointer is then used only to tell an unset variable from an empty one.
    const char* previous = std::getenv("LANGUAGE");
    const std::string kept = previous ? previous : "";
    setenv("LANGUAGE", language, 1);
    // The game takes its language while the driver is constructed. The variable is put back right
    // afterwards, so that later tests in the process do not inherit it.
    drive::Driver driver({.dataDirectory = data});
    if (previous) {
        setenv("LANGUAGE", kept.c_str(), 1);
    } else {
        unsetenv("LANGUAGE");
    }

    EXPECT_THAT(driver.Log().TakeSurprises(), ElementsAre(HasSubstr(logged)));
    driver.Run("await Failure/Quit");
    EXPECT_THAT(driver.Run("tree Failure/Message"), HasSubstr(path));
    // A usual wide shape of 16:9, a narrow one of 4:3 and a very wide one of 64:27. Long
    // translations and long paths have to fit in all three.
    for (const char* size : {"1280x720", "1024x768", "2560x1080"}) {
        driver.Run(fmt::format("resize {}", size));
        driver.Run("expect-fit");
    }
    driver.Run("tap Quit");
    // The tap only asks for the end, so the exit code is read after the quit has been seen.
    driver.Run("await-quit");
    EXPECT_EQ(World::Current().ExitCode(), EXIT_FAILURE);
}

// A file where the folder should be stops even a user who may write anywhere.
class UnwritableDataDirectory : public testing::TestWithParam<const char*> {
protected:
    UnwritableDataDirectory() { _folder.Write("taken", "a file, not a folder"); }

    // The folder would have to be created below the plain file "taken", which no file system
    // permission can make possible.
    std::filesystem::path Directory() const { return _folder / "taken/marrowgate"; }

private:
    test::TemporaryFolder _folder;
};

TEST_P(UnwritableDataDirectory, IsNamedInAWindowThatFitsAndTheGameQuitsFailing) {
    const std::string server = (Directory() / "server").string();
    ExpectAWindowNaming(Directory(), "cannot keep progress in " + server, server, GetParam());
}

INSTANTIATE_TEST_SUITE_P(InEveryLanguage, UnwritableDataDirectory,
                         testing::Values("en", "de", "es", "fr", "it", "pt_BR", "ru"));

// A folder where the store's log should be stands for a log that cannot be written, and stops even a user who may
// write anywhere.
class UnopenableStore : public testing::TestWithParam<const char*> {
protected:
    UnopenableStore() { std::filesystem::create_directories(InTheWay()); }

    // SQLite names its write-ahead log after the database with "-wal" added. Creating this folder
    // also creates "server", so the directory itself is usable and the trouble is limited to the
    // log.
    std::filesystem::path InTheWay() const { return _folder / "server/store.sqlite-wal"; }

    test::TemporaryFolder _folder;
};

TEST_P(UnopenableStore, IsNamedInTheSameWindowAndNothingIsSetAside) {
    ExpectAWindowNaming(_folder.Path(), "cannot open " + InTheWay().string(), InTheWay().string(), GetParam());
    // A store that cannot be opened is not the same as a damaged one, and must keep its name.
    EXPECT_FALSE(std::filesystem::exists(_folder / "server/store.sqlite.damaged"));
}

INSTANTIATE_TEST_SUITE_P(InEveryLanguage, UnopenableStore,
                         testing::Values("en", "de", "es", "fr", "it", "pt_BR", "ru"));

// A file of the game's own that is there but may not be read: a folder in its place stands for it, as even a user who
// may read anything cannot read a folder as a file. The settings and the agreement in it are the player's: the window
// names it, and nothing is renamed or written beside it.
class UnreadableGameFile : public testing::TestWithParam<std::tuple<const char*, const char*>> {
protected:
    // The inner folder makes the obstacle non-empty, so a plain remove or a rename over it fails,
    // and the test can see afterwards that its content is still there.
    UnreadableGameFile() { std::filesystem::create_directories(InTheWay() / "inside"); }

    std::filesystem::path InTheWay() const { return _folder / std::get<0>(GetParam()); }

    test::TemporaryFolder _folder;
};

TEST_P(UnreadableGameFile, IsNamedInTheSameWindowAndNothingIsSetAsideOrWritten) {
    ExpectAWindowNaming(_folder.Path(), InTheWay().string() + " may not be read", InTheWay().string(),
                        std::get<1>(GetParam()));
    EXPECT_TRUE(std::filesystem::is_directory(InTheWay() / "inside"));
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(_folder.Path())) {
        const std::string name = entry.path().lexically_relative(_folder.Path()).generic_string();
        // The server may set up its own directory before the game stops, so paths that start with
        // "server" are left out of the comparison.
        if (!name.starts_with("server")) kept.push_back(name);
    }
    std::ranges::sort(kept);
    const std::string way = std::filesystem::path(std::get<0>(GetParam())).generic_string();
    std::vector<std::string> expected{way, way + "/inside"};
    // For "store/pending.json" the walk also meets the parent, so the list is store,
    // store/pending.json, store/pending.json/inside. The parent goes to the front because the
    // found paths are sorted.
    if (way.starts_with("store/")) expected.insert(expected.begin(), "store");
    EXPECT_EQ(kept, expected);
}

INSTANTIATE_TEST_SUITE_P(EachFile, UnreadableGameFile,
                         testing::Values(std::tuple{Preferences::kFileName, "en"}, std::tuple{"device-id", "de"},
                                         std::tuple{"store/pending.json", "ru"}),
                         [](const auto& info) {
                             std::string name = std::get<0>(info.param);
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "store/pending.json" becomes "store_pending_json".
                             std::ranges::replace_if(name, [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

// The lock is what a game that plays on the folder holds. Its files, a damaged one too, are left as they are.
class DataDirectoryInUse : public testing::TestWithParam<const char*> {
protected:
    DataDirectoryInUse() { _folder.Write(Preferences::kFileName, kPreferences); }

    // Cut-off JSON, so a start that went on to the preferences without the lock would find them
    // damaged.
    static constexpr std::string_view kPreferences = R"({"music": )";
    test::TemporaryFolder _folder;
    // Needs the folder and is therefore declared after it. Members are destroyed in reverse, so
    // the lock is given up before the folder goes.
    server::DirectoryLock _held{_folder / "server"};
};

TEST_P(DataDirectoryInUse, IsNamedInTheSameWindowAndTheOtherGamesFilesAreLeftAlone) {
    const std::string data = _folder.Path().string();
    ExpectAWindowNaming(_folder.Path(), "another Marrowgate is using " + data + "/server", data, GetParam());
    EXPECT_EQ(_folder.Read(Preferences::kFileName), kPreferences);
    EXPECT_FALSE(std::filesystem::exists(_folder / "preferences.json.damaged"));
    // A new lock has to fail even in the same process, which shows that the refused start did not
    // release the one held here.
    EXPECT_THROW(server::DirectoryLock(_folder / "server"), server::UnusableStorageError) << "still held";
}

INSTANTIATE_TEST_SUITE_P(InEveryLanguage, DataDirectoryInUse,
                         testing::Values("en", "de", "es", "fr", "it", "pt_BR", "ru"));

}  // namespace

}  // namespace mg::app
