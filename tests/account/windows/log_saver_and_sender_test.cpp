/*
 * Follows log lines from capture to the mail that carries them. The component keeps a limited
 * number of recent lines, and sharing writes them to data/savelog.txt as JSON and hands the file
 * to the sandbox mail composer, where the tests read both. A table then checks how secret values
 * are masked in single lines. The last test goes through the settings after a real sign-in and
 * searches the saved text for that sign-in's secrets.
 */
#include <nlohmann/json.hpp>

#include "account/account_test.hpp"
#include "account/windows/log_saver_and_sender.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/sdk/sandbox_share.hpp"
#include "engine/sdk/sdks.hpp"

namespace mg::account {
namespace {

using Type = LogSaverAndSender::LogType;

class LogSaverTest : public GameTest {
protected:
    // The attributes go into the markup unchanged, so each test configures the component just as a
    // scene would.
    LogSaverAndSender& Saver(std::string attributes = "") {
        return Spawn("<Object><LogSaverAndSender " + attributes + "/></Object>").Get<LogSaverAndSender>();
    }
    // Without a file this gives a null JSON value instead of a parse error.
    static nlohmann::json Saved() {
        const auto text = DataDirectory::Current().Read("data/savelog.txt");
        return text ? nlohmann::json::parse(*text) : nlohmann::json();
    }
    static const std::optional<MailMessage>& Mail() {
        // A cast to a reference throws std::bad_cast if another kind of share is installed. The
        // optional stays empty as long as no mail was composed.
        return dynamic_cast<SandboxShare&>(*Sdks::Current().share).LastMail();
    }
};

TEST_F(LogSaverTest, KeepsTheLatestLinesAndSavesThemInAsciiWithTheBuild) {
    auto& saver = Saver("maxLogMessagesCount='3'");
    // Four lines against a limit of three push out the oldest, so "second" is now at index 0 and
    // the line with the umlaut at index 2.
    for (const char* line : {"first", "second", "third", "Überfall am Tor"}) saver.LogCallback(line, "", Type::Warning);
    saver.shareLogInternal();
    const auto saved = Saved();
    ASSERT_EQ(saved["logInfoList"].size(), 3u);
    const std::string last = saved["logInfoList"][2]["logMessage"];
    EXPECT_TRUE(last.starts_with("[Warning][")) << last;
    // The umlaut takes two bytes in UTF-8 but becomes a single question mark, so the replacement
    // goes by character and not by byte.
    EXPECT_TRUE(last.ends_with("] ?berfall am Tor")) << last;
    EXPECT_TRUE(std::string(saved["logInfoList"][0]["logMessage"]).ends_with("second"));
    EXPECT_EQ(saved["buildVersion"], "1.7.3");
    EXPECT_EQ(saved["buildNumber"], "1159");
    std::vector<std::string> members;
    for (const auto& [key, value] : saved.items()) members.push_back(key);
    // Compares the complete set of names, so a member added to the file fails here until it is
    // listed.
    EXPECT_THAT(members, testing::UnorderedElementsAre("userId", "clientInfo", "buildVersion", "buildNumber",
                                                       "buildTimestamp", "logInfoList"));
    ASSERT_TRUE(Mail());
    // Just the end is compared, since the data directory in front of it depends on the run.
    EXPECT_TRUE(Mail()->attachmentPath.ends_with("data/savelog.txt"));
}

TEST_F(LogSaverTest, WithoutLinesTheFileIsSavedButNoMailIsComposed) {
    // With a limit of zero the line is discarded as soon as it is taken in. An address is set, so
    // its absence cannot be the reason that no mail is composed.
    auto& saver = Saver("maxLogMessagesCount='0' email='help@example.org'");
    saver.LogCallback("gone at once", "", Type::Log);
    saver.shareLogInternal();
    EXPECT_TRUE(Saved()["logInfoList"].empty());
    EXPECT_FALSE(Mail());
}

TEST_F(LogSaverTest, APlainAddressIsUsedAsItStands) {
    auto& saver = Saver("email='help@example.org'");
    saver.LogCallback("a line", "", Type::Log);
    saver.shareLogInternal();
    ASSERT_TRUE(Mail());
    EXPECT_EQ(Mail()->to, "help@example.org");
}

TEST_F(LogSaverTest, HearsTheGamesOwnLog) {
    auto& saver = Saver();
    // Logged after the spawn, as the component can hear nothing before it exists. The last line is
    // examined because others may have been captured earlier.
    LogInfo("The lantern is lit");
    const auto& lines = saver.Captured().logInfoList;
    // Stops the test here if nothing was captured, because back() on an empty list is undefined.
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(lines.back().logMessage.starts_with("[Log]["));
    EXPECT_TRUE(lines.back().logMessage.ends_with("The lantern is lit"));
}

TEST(MaskSecrets, HidesTheValuesOfSecretFieldsAndNothingElse) {
    const struct {
        std::string_view line, masked;
    } cases[] = {
        {"login password=hunter2 ok", "login password=*** ok"},
        {R"({"linkToken": "abc.def", "nick": "Mira"})", R"({"linkToken": "***", "nick": "Mira"})"},
        {"  sessionKey: 9f8e7d", "  sessionKey: ***"},
        {"INAPP_DATA_SIGNATURE='c2ln', sku=gold", "INAPP_DATA_SIGNATURE='***', sku=gold"},
        {"serverAuthCode = 4/0Ab", "serverAuthCode = ***"},
        {"token expired, asking again", "token expired, asking again"},
        {"the password field is empty", "the password field is empty"},
    };
    for (const auto& [line, masked] : cases) EXPECT_EQ(MaskSecrets(line), masked) << line;
}

// The whole road, from the settings to the stand-in composer, after a login whose secrets stay out of the file.
class FeedbackTest : public AccountTest {};

TEST_F(FeedbackTest, TheSettingsSendTheSavedLogWithNoSecretInIt) {
    Enter();
    Do("await-window Lobby\ntap Options\nawait-window Settings\nwait 0.5\ntap Feedback\nawait-window Dialog");
    Do("tap DialogWindow/Buttons/Ok\nawait SandboxShare\nwait 0.5");
    const auto text = DataDirectory::Current().Read("data/savelog.txt");
    ASSERT_TRUE(text);
    const auto configuration = app::Settings().LastConnectionConfiguration.GetValue();
    ASSERT_TRUE(configuration);
    for (const std::string& secret : {configuration->Password, configuration->Token, configuration->SessionKey}) {
        // An empty secret is skipped because find reports an empty string at position 0, which
        // would fail the check without anything having leaked.
        if (!secret.empty()) EXPECT_EQ(text->find(secret), std::string::npos);
    }
    Do("expect \"SandboxShare/~savelog.txt\"\ntap SandboxShare/Ok\nawait-gone SandboxShare");
}

}  // namespace
}  // namespace mg::account
