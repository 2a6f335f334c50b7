/*
 * Checks what the game keeps on disk and what it asks of the desktop. The Storage tests open a
 * DataDirectory on a temporary folder, let Preferences and Device read and write through it, and
 * create new ones on the same directory to see what survived. Files that are damaged, unreadable
 * or unwritable go to three separate lists, which the tests keep apart because each calls for a
 * different notice. The Machine tests cover locale names and the rules by which UrlOpener accepts
 * an address.
 */
#include "engine/device/device.hpp"

#include <sys/resource.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>

#include "engine/device/data_directory.hpp"
#include "engine/device/preferences.hpp"
#include "engine/device/url_opener.hpp"
#include "engine/frozen_file.hpp"
#include "engine/temporary_folder.hpp"
#include "engine/world_fixture.hpp"

namespace mg {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class Storage : public WorldTest {
protected:
    Storage() { directory.Open(folder.Path()); }

    // Declared before the directory, so the folder is removed after the directory that uses it is
    // gone.
    test::TemporaryFolder folder;
    DataDirectory directory;
};

// While it lives, no file can grow beyond a few bytes.
class FullDisk {
public:
    // Passing the size limit raises SIGXFSZ, which ends the process by default. Ignored, it leaves
    // the write to fail with an error, as on a full disk. Signal and limit hold for the whole
    // process, so keep the scope small.
    FullDisk() : _handler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &_limit);
        // Only the soft limit is lowered. An unprivileged process could not raise the hard one
        // again.
        const rlimit small{8, _limit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() {
        // The limit goes back first, so no write can meet it once the old signal handling is in
        // place.
        setrlimit(RLIMIT_FSIZE, &_limit);
        std::signal(SIGXFSZ, _handler);
    }

private:
    sighandler_t _handler;
    rlimit _limit{};
};

TEST_F(Storage, PreferencesKeepTheirValuesAndTypesBetweenRuns) {
    {
        Preferences first(directory);
        first.SetInt("music", 1);
        first.SetFloat("musicVol", 1);
        first.SetFloat("sfxVol", 0.3f);
        first.SetString("nick", "Жнец \"7\"\n");
        first.SetInt("gone", 5);
        first.Save();
        // Deleted after the last Save, so the key is gone from the file only if the closing of the
        // block writes it. The block also ends first before second reads.
        first.DeleteKey("gone");
    }
    const Preferences second(directory);
    EXPECT_EQ(second.GetInt("music"), 1);
    EXPECT_EQ(second.GetFloat("musicVol"), 1.f);
    EXPECT_EQ(second.GetFloat("sfxVol"), 0.3f);
    EXPECT_EQ(second.GetString("nick"), "Жнец \"7\"\n");
    EXPECT_FALSE(second.HasKey("gone"));
    EXPECT_THAT(TakeWarnings(), ElementsAre());
}

TEST_F(Storage, AnUnusableValueReadsAsTheFallbackAndIsNamedOnceButNotShown) {
    // A text where a number is asked for, a number too large for an int, and a real 0, which must
    // not be mistaken for a missing value.
    folder.Write(Preferences::kFileName, R"({"music": "hunter2", "huge": 99999999999, "sounds": 0})");
    const Preferences preferences(directory);

    EXPECT_EQ(preferences.GetInt("music", 7), 7);
    EXPECT_EQ(preferences.GetFloat("music", 8), 8);
    EXPECT_EQ(preferences.GetInt("huge", 9), 9);
    EXPECT_EQ(preferences.GetInt("sounds", 1), 0);
    // Music was read twice but is named once. Its warning must not contain the stored text, which
    // may be private.
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("huge"), AllOf(HasSubstr("music"), Not(HasSubstr("hunter2")))));
}

TEST_F(Storage, ADamagedPreferenceFileIsSetAsideBesideThoseBeforeItAndNamedForThePlayer) {
    // Each round adds a file under the next free number. The second text is cut short and nothing
    // of it is salvaged; the third is valid JSON but not an object.
    const std::vector<std::pair<std::string, std::string>> cases{
        {"", "preferences.json.damaged"},
        {R"({"music": 1)", "preferences.json.damaged2"},
        {"[1]", "preferences.json.damaged3"},
    };
    for (const auto& [content, keptAs] : cases) {
        folder.Write(Preferences::kFileName, content);
        EXPECT_FALSE(Preferences(directory).HasKey("music"));
        EXPECT_FALSE(directory.Exists(Preferences::kFileName));
        EXPECT_EQ(directory.Read(keptAs), content);
        EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("damaged")));
    }
    EXPECT_EQ(directory.Read("preferences.json.damaged"), "") << "the first one is still there";
    // The list holds the original name once per file set aside, not the names they were kept
    // under.
    EXPECT_EQ(directory.SetAsideFiles(), std::vector<std::filesystem::path>(3, Preferences::kFileName));
    directory.ForgetSetAsideFiles();
    EXPECT_TRUE(directory.SetAsideFiles().empty());
}

// A file that is there but may not be read is no damage: it is named as unreadable, neither moved nor written, and
// what it holds stays the player's. Mode 000 stops every user but root, whom nothing stops reading; a folder in the
// file's place stops root too, so each run meets at least one form.
TEST_F(Storage, AFileThatMayNotBeReadIsNamedAndNeitherSetAsideNorWrittenOver) {
    const bool root = geteuid() == 0;
    const struct {
        const char* form;
        std::function<void(const fs::path&)> make;
    } forms[] = {
        {"a folder in its place", [](const fs::path& file) { fs::create_directories(file / "inside"); }},
        {"mode 000",
         [](const fs::path& file) {
             // Written before the mode is taken away, since the file could not be opened
             // afterwards.
             std::ofstream(file) << R"({"music": 1})";
             fs::permissions(file, fs::perms::none);
         }},
    };
    for (const auto& [form, make] : forms) {
        if (root && std::string_view(form) == "mode 000") continue;
        SCOPED_TRACE(form);
        test::TemporaryFolder data;
        DataDirectory kept;
        kept.Open(data.Path());
        for (const char* name : {Preferences::kFileName, "device-id"}) make(data / name);
        {
            Preferences preferences(kept);
            // Changing and saving a value tempts Preferences to replace the file that it could not
            // read.
            preferences.SetInt("music", 0);
            preferences.Save();
            Device device(kept);
            device.ReadKeptFiles();
            EXPECT_EQ(device.Id().size(), 32u) << "one for this run";
        }
        // In the order in which the files were read.
        EXPECT_THAT(kept.UnreadableFiles(), ElementsAre(Preferences::kFileName, "device-id"));
        EXPECT_TRUE(kept.SetAsideFiles().empty());
        EXPECT_TRUE(kept.UnwritableFiles().empty());
        std::vector<fs::path> left;
        for (const auto& entry : fs::directory_iterator(data.Path())) left.push_back(entry.path().filename());
        // A directory is listed in no particular order.
        std::ranges::sort(left);
        EXPECT_THAT(left, ElementsAre("device-id", Preferences::kFileName)) << "nothing renamed and nothing beside";
        // The rights are given back so that the content can be compared.
        for (const char* name : {Preferences::kFileName, "device-id"}) fs::permissions(data / name, fs::perms::owner_all);
        if (!fs::is_directory(data / Preferences::kFileName))
            EXPECT_EQ(data.Read(Preferences::kFileName), R"({"music": 1})");
        // These files are reported through the list alone, without a warning.
        EXPECT_THAT(TakeWarnings(), testing::IsEmpty());
    }
}

TEST_F(Storage, AFileThatCanBeWrittenIsLeftAsItWasAndOneThatCannotIsNamedForThePlayer) {
    folder.Write(Preferences::kFileName, R"({"music": 1})");
    EXPECT_EQ(Preferences(directory).GetInt("music"), 1);
    EXPECT_EQ(folder.Read(Preferences::kFileName), R"({"music": 1})");
    // A false result means that nothing went wrong. The try makes the missing folder but leaves no
    // trial file in it.
    EXPECT_FALSE(directory.TryRewrite("store/pending.json")) << "where there is none yet, one can be made";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "store"), {}), 0);
    EXPECT_TRUE(directory.UnwritableFiles().empty());

    // With a file named "by" in the way, the folder for pending.json cannot be made, not even by
    // root.
    folder.Write("taken/by", "a file where a folder should be");
    EXPECT_TRUE(directory.TryRewrite("taken/by/pending.json"));
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Cannot write")));
}

// Such a file is read where it can be, and neither moved nor taken for one that was set aside.
TEST_F(Storage, APreferenceFileThatCannotBeChangedIsNamedAsUnwritableAndNotAsSetAside) {
    // One sound file and one broken one. The sound one still gives its 1, the broken one the
    // default 0, and the broken one cannot be moved aside.
    for (const std::string content : {R"({"music": 1})", R"({"music": )"}) {
        SCOPED_TRACE(content);
        folder.Write(Preferences::kFileName, content);
        const test::FrozenFile frozen(folder / Preferences::kFileName);
        // Whether a file can be frozen depends on the user and the file system, so the test is
        // skipped where it cannot.
        if (!frozen.Held()) GTEST_SKIP() << "this user cannot make a file unchangeable here";
        EXPECT_EQ(Preferences(directory).GetInt("music"), content.ends_with("}") ? 1 : 0);
        EXPECT_EQ(folder.Read(Preferences::kFileName), content);
        EXPECT_THAT(directory.UnwritableFiles(), ElementsAre(Preferences::kFileName));
        EXPECT_TRUE(directory.SetAsideFiles().empty());
        // The directory is shared by both rounds, so the list and the warnings are emptied for the
        // next one.
        directory.ForgetUnwritableFiles();
        TakeWarnings();
    }
}

TEST_F(Storage, AFullDiskWarnsOnceLosesNothingAndIsTriedAgain) {
    Preferences preferences(directory);
    preferences.SetInt("level", 1);
    preferences.Save();
    {
        const FullDisk full;
        // Even {"level":2} is longer than the 8 bytes allowed, so both saves fail, with one
        // warning between them.
        for (const int level : {2, 3}) {
            preferences.SetInt("level", level);
            preferences.Save();
        }
    }
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("Cannot write")));
    // The old file is still whole, so a failed save must not have cut it short, and the next line
    // shows that no partial file stays beside it.
    EXPECT_EQ(Preferences(directory).GetInt("level"), 1);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), {}), 1);

    // Nothing was set since the failure: the unsaved 3 must have stayed pending for this Save to
    // write it.
    preferences.Save();
    EXPECT_EQ(Preferences(directory).GetInt("level"), 3);
}

TEST_F(Storage, TheGameGoesOnWhereNoDirectoryCanBeMade) {
    folder.Write("file", "");
    // A folder cannot be made beneath a plain file. This test uses the shared instances in place
    // of the fixture's directory, and they must go on from memory, with the same id for the whole
    // run.
    DataDirectory::Current().Open(folder / "file/data");
    Preferences::Current().SetInt("level", 2);
    Preferences::Current().Save();
    const std::string id = Device::Current().Id();

    EXPECT_EQ(Preferences::Current().GetInt("level"), 2);
    EXPECT_EQ(Device::Current().Id(), id);
    EXPECT_THAT(TakeWarnings(), ElementsAre(HasSubstr("file/data")));
}

TEST_F(Storage, EveryFolderThatItMakesAndEveryFileIsTheOwnersAlone) {
    DataDirectory data;
    data.Open(folder / "made/marrowgate");
    // Three levels are missing here, and those in between must get the same narrow rights as the
    // last.
    ASSERT_FALSE(data.Write("store/pending.json", "{}"));
    for (const char* made : {"made", "made/marrowgate", "made/marrowgate/store"})
        EXPECT_EQ(fs::status(folder / made).permissions(), fs::perms::owner_all) << made;
    EXPECT_EQ(fs::status(folder / "made/marrowgate/store/pending.json").permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(Storage, TheIdAndTheKeyAreStablePrivateAndRenewedOnlyIfDamaged) {
    // Each call makes a new Device, so equal answers can come only from what was written to the
    // directory.
    const std::string id = Device(directory).Id();
    const Device::Key key = Device(directory).InstallationKey();
    EXPECT_EQ(Device(directory).InstallationKey(), key);
    for (const auto& file : fs::directory_iterator(folder.Path())) {
        EXPECT_EQ(file.status().permissions(), fs::perms::owner_read | fs::perms::owner_write);
    }

    // Too short for a key, so a new one is made. The id has a file of its own and must not change
    // with it.
    folder.Write("installation-key", "abc");
    EXPECT_NE(Device(directory).InstallationKey(), key);
    EXPECT_EQ(Device(directory).Id(), id);
}

using Machine = WorldTest;

TEST_F(Machine, TheLanguageComesFromTheLocalesName) {
    using enum SystemLanguage;
    // The first entry of a list such as uk:ru:en wins, and territory and encoding are ignored. A
    // three-letter code is not cut to two: ber must not be read as be, which is Belarusian.
    const std::pair<const char*, SystemLanguage> cases[] = {
        {"pt_BR.UTF-8", Portuguese}, {"uk:ru:en", Ukrainian}, {"C.UTF-8", English}, {"ber_DZ", Unknown}, {"", Unknown}};
    for (const auto& [locale, language] : cases) EXPECT_EQ(LanguageOfLocale(locale), language) << locale;
}

TEST_F(Machine, OnlyWebMailAndStoreAddressesAreOpened) {
    UrlOpener& opener = UrlOpener::Current();
    opener.AllowStoreLink("store://details?id=game");
    // The scheme may be in capitals, and the address is passed on unchanged, shell characters
    // included.
    const std::vector<std::string> allowed = {"HTTPS://example.org/?a=$(b)", "http://example.org",
                                              "mailto:help@example.org", "store://details?id=game"};
    for (const std::string& url : allowed) EXPECT_TRUE(opener.Open(url)) << url;
    // Refused are local paths, something that reads as a command-line option, a web address
    // without a host, one with a line break, and a store link other than the one allowed.
    for (const char* url : {"", "file:///etc/passwd", "/bin/sh", "--help", "https://", "http://a\nb", "store://other"}) {
        EXPECT_FALSE(opener.Open(url)) << url;
    }
    EXPECT_EQ(opener.Opened(), allowed);
}

// A desktop has nothing that opens a store link, so what stands in for the store shows it, and only it.
TEST_F(Machine, TheStoreLinkGoesToTheStoresStandIn) {
    UrlOpener& opener = UrlOpener::Current();
    opener.AllowStoreLink("store://details?id=game");
    std::vector<std::string> shown;
    opener.HandleStoreLink([&](std::string_view link) { shown.emplace_back(link); });
    EXPECT_TRUE(opener.Open("https://example.org"));
    EXPECT_TRUE(opener.Open("store://details?id=game"));
    EXPECT_FALSE(opener.Open("store://other"));
    EXPECT_EQ(shown, std::vector<std::string>{"store://details?id=game"});
    // The store link counts as opened although the handler took it.
    EXPECT_EQ(opener.Opened(), (std::vector<std::string>{"https://example.org", "store://details?id=game"}));
}

TEST_F(Machine, TheGamesOwnLinksGoToTheGameAndNeverToTheDesktop) {
    UrlOpener& opener = UrlOpener::Current();
    EXPECT_FALSE(opener.Open("game://store"));  // nothing follows them yet: dropped
    std::vector<std::string> followed;
    opener.HandleGameLinks([&](std::string_view link) { followed.emplace_back(link); });
    // The handler gets the link as it was written, capitals included. Without the two slashes, or
    // with a line break, it is refused.
    EXPECT_TRUE(opener.Open("GAME://store?section=GOLD"));
    EXPECT_FALSE(opener.Open("game:store"));
    EXPECT_FALSE(opener.Open("game://a\nb"));
    EXPECT_EQ(followed, std::vector<std::string>{"GAME://store?section=GOLD"});
    EXPECT_TRUE(opener.Opened().empty());
}

TEST_F(Machine, AWebPageIsOpenedOnlyFromAWebAddress) {
    UrlOpener& opener = UrlOpener::Current();
    opener.AllowStoreLink("store://details?id=game");
    EXPECT_TRUE(opener.OpenWebPage("https://pay.example/order?id=1"));
    // The first two would pass Open, but a page that must be a web page may not lead to mail or
    // the store.
    for (const char* url : {"mailto:help@example.org", "store://details?id=game", "javascript:alert(1)", "http://"}) {
        EXPECT_FALSE(opener.OpenWebPage(url)) << url;
    }
    EXPECT_EQ(opener.Opened(), std::vector<std::string>{"https://pay.example/order?id=1"});
}

}  // namespace
}  // namespace mg
