/*
 * Drives a server through a test fixture, from raw request frames down to the SQLite file on disk.
 * A test connects or logs in, sends requests on the current link, then reads that client's inbox,
 * the collected warnings or the saved player. Frame and Logins are the same fixture under two
 * names, one for protocol, faults and storage, the other for accounts. Tests that read or rewrite
 * the server's own database file let go of the server first, because a running one holds its
 * store.
 */
#include <gmock/gmock.h>

#include <fstream>

#include "protocol/account/money.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/net/auth.hpp"
#include "protocol/net/connection.hpp"
#include "protocol/net/update.hpp"
#include "server/server_test.hpp"
#include "server/services/connection_service.hpp"

namespace mg::server {
namespace {

using namespace protocol;
using testing::ElementsAre;
using testing::HasSubstr;
using Frame = ServerTest;
using Logins = ServerTest;

// A file that cannot be opened gives an empty string and no error, so a caller that checks for
// something absent must also check for something present.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

TEST_F(Frame, BeforeALoginEveryOtherServiceRefusesEachRequestExactlyOnce) {
    EXPECT_THAT(Ask(connection::AvailableServicesRequest{}).serviceId, testing::IsSupersetOf({1, 2, 3, 4, 6}));
    EXPECT_EQ(Ask(update::ApplicationUpdateRequest{"Marrowgate", "1", "linux"}).updateStatus,
              update::ApplicationUpdateStatus::APPLICATION_UPDATE_NONE);
    EXPECT_EQ(Try(profile::UserEnergyRequest{}), "USER_NOT_AUTHENTICATED");

    for (const auto& [id, service] : server->Served().services) {
        if (id == 1 || id == 3 || id == 6) continue;
        for (const FieldInfo& field : service.container->fields) {
            const auto route = server->Served().requests.find(static_cast<const MessageType*>(&field.type()));
            if (route == server->Served().requests.end()) continue;
            EXPECT_EQ(route->second.access, Access::LoggedIn) << field.name;
            // The tag of a length-delimited field, written as a two-byte varint whatever its size,
            // then length 0 for an empty message. Field 3 gives tag 26 and the bytes 9A 00 00;
            // field 20 gives tag 162 and A2 01 00. Two bytes carry 14 bits, enough for field
            // numbers up to 2047.
            const int tag = field.number << 3 | 2;
            SendContainer(id, {char(tag | 0x80), char(tag >> 7), 0});
            const MessageType* answer = route->second.answer;
            // A request whose route has no answer type is met with silence; otherwise the refusal
            // comes as one message of the usual answer type.
            EXPECT_EQ(Waiting(), answer ? Names{answer->name} : Names{}) << field.name;
            Current().inbox.clear();
        }
    }
}

TEST_F(Frame, AMalformedFrameClosesOnlyItsOwnConnection) {
    const LinkId other = link;
    Connect();
    SendContainer(999, "");
    EXPECT_FALSE(Current().closed);
    // Field 1 with a declared length of 127 and no bytes after it, so decoding runs off the end.
    SendContainer(1, "\x0a\x7f");
    EXPECT_TRUE(Current().closed);
    EXPECT_THAT(warnings, ElementsAre(HasSubstr("999"), HasSubstr("malformed")));

    link = other;
    Send(connection::Ping{.id = 7});
    EXPECT_EQ(Take<connection::Pong>().id, 7);
    Send(connection::Disconnect{});
    EXPECT_TRUE(Current().closed);
}

// The failing call changes the player, sends a message and writes to the store before it throws,
// so that each kind of effect has to be undone. The exception still reaches the caller of Arrange.
TEST_F(Frame, ACallThatFailsSavesAndSendsNothing) {
    LogIn();
    const Player before = Saved();
    const auto failing = [](Call& call) {
        call.Me().energy.points = 1;
        call.Send(connection::Pong{});
        call.store.SaveLogin(LoginKind::Platform, "half", {call.Me().id});
        throw std::runtime_error("half way");
    };
    EXPECT_THROW(server->Arrange(failing), std::runtime_error);
    EXPECT_EQ(Waiting(), Names{});
    EXPECT_EQ(Saved(), before);
    // This login went straight into the store, not through the player, so comparing players would
    // not notice it.
    server->Arrange([](Call& call) { EXPECT_FALSE(call.store.FindLogin(LoginKind::Platform, "half")); });
}

TEST_F(Frame, EachFaultStrikesOnce) {
    using enum Fault::Kind;
    LogIn();
    const profile::ChangeLocaleRequest request{.locale = "de"};
    const auto answersAfter = [&](Fault fault) {
        switches.faults = {std::move(fault)};
        Current().inbox.clear();
        Send(request);
        return Waiting().size();
    };

    switches.faults = {{.kind = Refuse, .message = "ChangeLocaleRequest", .code = "LOCALE_CHANGE_FAILED"}};
    EXPECT_EQ(Try(request), "LOCALE_CHANGE_FAILED");
    EXPECT_EQ(Saved().locale, "");
    EXPECT_EQ(answersAfter({Drop, "ChangeLocaleRequest"}), 0u);
    // Drop loses the answer and not the work: the request was carried out and saved.
    EXPECT_EQ(Saved().locale, "de");
    EXPECT_EQ(answersAfter({Duplicate, "ChangeLocaleResponse"}), 2u);
    EXPECT_EQ(answersAfter({Corrupt, "ChangeLocaleRequest"}), 0u);
    EXPECT_EQ(Current().undecodable, 1);
    EXPECT_EQ(answersAfter({Delay, "ChangeLocaleRequest", 5s}), 0u);
    EXPECT_EQ(server->TimeUntilDue(), 5s);
    Pass(5s);
    Take<profile::ChangeLocaleResponse>();
    // Nothing has cleared the faults since the delayed one was set, so a normal answer shows that
    // it was used up.
    EXPECT_EQ(Try(request), "OK");

    switches.silentServices = {profile::UserProfileMessage::kServiceId};
    Send(request);
    EXPECT_EQ(Waiting(), Names{});
}

TEST_F(Frame, ASecondServerOnTheSameDirectoryIsToldWhy) {
    EXPECT_THAT([&] { Store(setup.dataDirectory / "server", content.catalogue, setup.log); },
                testing::ThrowsMessage<UnusableStorageError>(HasSubstr("another Marrowgate is using")));
}

// Where nothing could be kept, starting afresh would lose the progress at the next start as well.
TEST_F(Frame, AStoreThatCannotBeOpenedOrWrittenNamesTheFileInTheWayAndSetsNothingAside) {
    // A folder where SQLite needs a file blocks it whatever rights the test runs with. The error
    // has to name the blocking path itself: for the log that is store.sqlite-wal, not the database
    // beside it.
    for (const char* inTheWay : {"store.sqlite", "store.sqlite-wal"}) {
        SCOPED_TRACE(inTheWay);
        const auto folder = setup.dataDirectory / inTheWay;
        const auto file = setup.dataDirectory / "store.sqlite";
        std::filesystem::create_directory(folder);
        try {
            Store(setup.dataDirectory, content.catalogue, setup.log);
            ADD_FAILURE() << "it opened";
        } catch (const UnusableStorageError& error) {
            EXPECT_EQ(error.What(), UnusableStorageError::Kind::File);
            EXPECT_EQ(error.Path(), folder);
            EXPECT_THAT(error.what(), HasSubstr(folder.string()));
        }
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged"));
        std::filesystem::remove_all(folder);
        // In the first round this path is already gone, which is no error; in the second the
        // attempt may have left a database file.
        std::filesystem::remove(file);
    }
    EXPECT_THAT(warnings, testing::IsEmpty());
}

TEST_F(Frame, EveryFolderThatItMakesAndEveryFileOfItsStoreIsTheOwnersAlone) {
    namespace fs = std::filesystem;
    // Stays open during the checks, because SQLite removes the write-ahead log when the last
    // connection closes.
    const Store store(setup.dataDirectory / "made/data/server", content.catalogue, setup.log);
    for (const char* made : {"made", "made/data", "made/data/server"})
        EXPECT_EQ(fs::status(setup.dataDirectory / made).permissions(), fs::perms::owner_all) << made;
    for (const char* made : {"lock", "store.sqlite", "store.sqlite-wal"}) {
        EXPECT_EQ(fs::status(setup.dataDirectory / "made/data/server" / made).permissions(),
                  fs::perms::owner_read | fs::perms::owner_write)
            << made;
    }
}

// Three kinds of damage, each done after server.reset() has closed the store: a sound database
// whose record has a number for a nick, a file that is no database, and an empty file. Each is
// kept under a new name, so no earlier copy is overwritten.
TEST_F(Frame, ADamagedStoreIsKeptAsideAndPlayStartsAfresh) {
    const auto file = setup.dataDirectory / "server/store.sqlite";
    std::vector<std::filesystem::path> setAside;
    setup.setAside = [&](const std::filesystem::path& damaged, const std::filesystem::path&) {
        setAside.push_back(damaged);
    };
    LogIn();
    server.reset();
    Database(file).Run("UPDATE players SET record = '{\"nick\": 5}'");
    Restart();
    server.reset();
    std::ofstream(file) << "not a database, but long enough to be looked at";
    Restart();
    server.reset();
    std::ofstream{file};  // which SQLite would take for a new store
    Restart();

    EXPECT_THAT(warnings, ElementsAre(HasSubstr("store.sqlite.damaged,"), HasSubstr("store.sqlite.damaged2,"),
                                      HasSubstr("store.sqlite.damaged3,")));
    EXPECT_EQ(Database(file.string() + ".damaged").Run("SELECT id FROM players").size(), 1 + content.rivals.size());
    EXPECT_EQ(std::filesystem::file_size(file.string() + ".damaged3"), 0u);
    EXPECT_EQ(setAside, std::vector(3, file)) << "the game is told, to tell the player";
    EXPECT_EQ(Try(auth::GuestAuthenticateUserRequest{.uid = "device"}), "ACCOUNT_CREATED");
}

TEST_F(Logins, AnAccountIsCreatedOnceAndItsLatestSessionOutlivesTheServer) {
    const auto first = Ask(auth::GuestAuthenticateUserRequest{.uid = "device"});
    EXPECT_EQ(first.resultCode, auth::ResultCode::ACCOUNT_CREATED);
    EXPECT_NE(first.userNick, "");

    Restart();
    EXPECT_EQ(Try(auth::SessionAuthenticateUserRequest{.sessionData = first.sessionData}), "AUTHENTICATION_SUCCESSFUL");
    EXPECT_EQ(Ask(profile::ProfileRequest{first.userId}).profile->nick, first.userNick);

    // A new login issues a new session and ends the one before, which had still worked after the
    // restart.
    const auto second = Ask(auth::GuestAuthenticateUserRequest{.uid = "device"});
    EXPECT_EQ(second.resultCode, auth::ResultCode::AUTHENTICATION_SUCCESSFUL);
    EXPECT_EQ(second.userId, first.userId);
    EXPECT_EQ(Try(auth::SessionAuthenticateUserRequest{.sessionData = first.sessionData}), "AUTHENTICATION_FAILED");
    EXPECT_EQ(Try(auth::SessionAuthenticateUserRequest{}), "AUTHENTICATION_FAILED");
    EXPECT_FALSE(Current().closed);
    EXPECT_NE(LogIn("another device"), first.userId);
}

TEST_F(Logins, OnlyItsPasswordOpensAnAccountAndNoSecretIsStored) {
    // An unknown name with a password creates the account, while an unknown name with an empty one
    // is refused below with the same code as a wrong password. The apostrophe would break SQL that
    // had the name pasted into it.
    const auto created = Ask(auth::PlainAuthenticateUserRequest{"o'Maud", "marsh-light"});
    EXPECT_EQ(created.userNick, "o'Maud");
    Connect();
    EXPECT_EQ(Try(auth::PlainAuthenticateUserRequest{"o'Maud", "guess"}), "INVALID_NAME_OR_PASSWORD");
    EXPECT_EQ(Try(auth::PlainAuthenticateUserRequest{"nobody", ""}), "INVALID_NAME_OR_PASSWORD");
    EXPECT_EQ(Try(money::UserCashRequest{created.userId}), "USER_NOT_AUTHENTICATED");
    EXPECT_NE(Ask(auth::ExternalAuthenticateUserRequest{"o'Maud", "token"}).userId, created.userId);
    const auto again = Ask(auth::PlainAuthenticateUserRequest{"o'Maud", "marsh-light"});
    EXPECT_EQ(again.userId, created.userId);

    // Closing the store folds the write-ahead log into the main file, which may lack the newest
    // rows until then.
    server.reset();
    const std::string stored = ReadFile(setup.dataDirectory / "server/store.sqlite");
    // Finding the name proves that the account is in these bytes; without it the search for
    // secrets would pass on an empty file.
    EXPECT_TRUE(stored.find("o'Maud") != stored.npos);
    for (const std::string& secret : {std::string("marsh-light"), *again.sessionData})
        EXPECT_TRUE(stored.find(secret) == stored.npos);
}

TEST_F(Logins, ASecondClientKicksTheFirstAndABanKeepsBothOut) {
    LogIn();
    Client& first = Current();
    LogIn();
    ASSERT_EQ(first.inbox.size(), 1u);
    EXPECT_EQ(first.inbox[0].As<connection::Kick>()->causeType, KickCause::LOGIN_ANOTHER_CLIENT);
    EXPECT_TRUE(first.closed);

    server->Arrange([](Call& call) { KickClient(call, KickCause::USER_BAN); });
    EXPECT_EQ(Waiting(), Names{"Kick"});
    EXPECT_TRUE(Current().closed);
    Connect();
    EXPECT_EQ(Try(auth::GuestAuthenticateUserRequest{.uid = "device"}), "ACCOUNT_BANNED");
    EXPECT_EQ(Try(profile::UserEnergyRequest{}), "USER_NOT_AUTHENTICATED");
}

}  // namespace
}  // namespace mg::server
