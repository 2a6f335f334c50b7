/*
 * Checks that the rivals listed in the content exist on the server as players others can look up,
 * and that seeding them leaves ordinary logins undisturbed. Arrange runs on behalf of the
 * logged-in player and throws when there is none, so each test logs in before it calls IdOf.
 */
#include "protocol/account/profile.hpp"
#include "protocol/cards/cards.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/call.hpp"
#include "server/server_test.hpp"
#include "server/store/store.hpp"

namespace mg::server {
namespace {

using namespace protocol::profile;

class Rivals : public ServerTest {
protected:
    PlayerId IdOf(const Rival& rival) {
        PlayerId id = 0;
        // Looks the rival up by nick under its own login kind; value() makes a rival that was
        // never seeded fail here.
        server->Arrange([&](Call& call) { id = call.store.FindLogin(LoginKind::Rival, rival.nick).value().player; });
        return id;
    }
};

TEST_F(Rivals, NeverStandInForThePlayerWhoLoggedIn) {
    EXPECT_THROW(server->Arrange([](Call&) {}), std::runtime_error);
    const PlayerId me = LogIn();
    PlayerId arranged = 0;
    server->Arrange([&](Call& call) { arranged = call.Me().id; });
    EXPECT_EQ(arranged, me);
}

TEST_F(Rivals, ShowTheirFaceLevelRecordAndDeckToOthers) {
    LogIn();
    ASSERT_FALSE(content.rivals.empty());
    for (const Rival& rival : content.rivals) {
        const PlayerId id = IdOf(rival);
        const UserProfile profile = *Ask(ProfileRequest{.userId = id}).profile;
        EXPECT_EQ(profile.nick, rival.nick);
        EXPECT_EQ(std::tuple(profile.avatarId, profile.avatarFrameId, profile.cardBackId),
                  std::tuple(rival.avatar, rival.frame, rival.cardBack));
        EXPECT_FALSE(profile.isOnline);
        EXPECT_EQ(Ask(UserExperienceRequest{.userId = id}).exp->level, content.account.LevelAt(rival.experience));
        EXPECT_EQ(Ask(UserGameStatisticRequest{.userId = id}).arenaWins, rival.arenaWon);
        EXPECT_EQ(Try(protocol::cards::FavoriteCardDeckRequest{.userId = id}), "OK") << rival.nick;
    }
}

TEST_F(Rivals, AreSeededOnceAcrossRestarts) {
    const Rival& first = content.rivals.front();
    LogIn("one");
    const PlayerId rival = IdOf(first);
    Restart();
    const PlayerId second = LogIn("two");
    // The same id after a restart means the rival was found again and not created anew.
    EXPECT_EQ(IdOf(first), rival);
    Restart();
    // Ids are handed out in sequence, so a second seeding would use some up and leave a gap here.
    EXPECT_EQ(LogIn("three"), second + 1);
}

}  // namespace
}  // namespace mg::server
