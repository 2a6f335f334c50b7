// What lets a connection resume a login is never written down: not in the log, and not in any file of the game's.
#include <fmt/format.h>

#include <filesystem>
#include <fstream>

#include "client/client.hpp"
#include "engine/device/data_directory.hpp"
#include "protocol/net/auth.hpp"
#include "server/frame/server.hpp"
#include "server/local_server.hpp"
#include "support/game_test.hpp"

namespace mg::net {
namespace {

class Secrets : public GameTest {
protected:
    Secrets() : GameTest("BootScene") {}
};

std::string Hex(std::string_view bytes) {
    std::string hex;
    // As a plain char, a byte from 0x80 up could be negative and not come out as two digits.
    for (const unsigned char byte : bytes) hex += fmt::format("{:02x}", byte);
    return hex;
}

// Reads each regular file whole, as bytes. An empty secret would be found in any file, so callers
// must make sure that they have one.
bool AnyFileHolds(std::string_view secret) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(DataDirectory::Current().Path())) {
        if (!entry.is_regular_file()) continue;
        std::ifstream file(entry.path(), std::ios::binary);
        if (std::string(std::istreambuf_iterator<char>(file), {}).find(secret) != secret.npos) return true;
    }
    return false;
}

TEST_F(Secrets, TheSessionThatResumesALoginIsInNoLogAndNoFile) {
    Do("server skip-intro\nawait-window AcceptAgreement\ntap Accept\nawait-window Lobby");
    // The server goes away and returns while the game runs, so that the game resumes its login
    // instead of making a new one.
    Do("server forget\nserver stop\nawait-window Dialog\nserver start\ntap Ok\nawait-window Lobby");
    Do("server await SessionAuthenticateUserRequest");
    std::string session;
    driver.Game().Server().Reach([&](server::Server& server) {
        // If there were several such requests, the last one's session is kept.
        for (const auto& request : server.Heard()) {
            if (const auto* resume = request.As<protocol::auth::SessionAuthenticateUserRequest>())
                session = resume->sessionData.value_or("");
        }
    });
    // Without this, a request that was not found would leave an empty string to search for, and a
    // very short one could match by chance.
    ASSERT_GE(session.size(), 8u);
    for (const std::string& form : {session, Hex(session)}) {
        EXPECT_FALSE(Logged(form)) << form;
        EXPECT_FALSE(AnyFileHolds(form)) << form;
    }
}

}  // namespace
}  // namespace mg::net
