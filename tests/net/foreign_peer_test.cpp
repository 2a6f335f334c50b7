/*
 * Plays the network core against a separate peer process over real sockets, so the waits run in
 * real time through Eventually.
 */
#include "net/net_test.hpp"
#include "net/peer.hpp"

namespace mg::net {
namespace {

class ForeignPeerTest : public NetTest {
protected:
    void Connect(std::string_view path) {
        UseServers({_peer.Address(path)});
        PrepareScene();
        World::Current().LoadScene("MainScene");
    }

    static bool Announced(int serviceId) {
        return Eventually([=] { return Service<NetworkService>().IsServiceAvailable(serviceId); });
    }

private:
    Peer _peer;
};

TEST_F(ForeignPeerTest, UnderstandsOurRequestsAndWeItsAnswers) {
    Connect("/ws");
    ASSERT_TRUE(Announced(33));
    EXPECT_TRUE(Logged("Available services list: 1, 4, 33"));

    Service<NetworkService>().Disconnect(Note("done"));
    EXPECT_EQ(HeardUntil("done"), (Words{"available", "done", "disconnected"}));
}

TEST_F(ForeignPeerTest, ScenesReloadWhileFramesArrive) {
    Connect("/flood");
    // For odd numbers the condition holds at once, so Eventually plays a single frame before the
    // next load; even ones wait until service 50 is announced.
    for (int scene = 0; scene < 12; ++scene) {
        // Every other scene goes while its socket is still opening.
        ASSERT_TRUE(scene % 2 ? Eventually([] { return true; }) : Announced(50));
        World::Current().LoadScene("MainScene");
    }
    // One socket may remain, that of the last scene, so the replaced scenes must have let go of
    // theirs.
    EXPECT_TRUE(Eventually([] { return CurrentWebSocketClient().Sockets().size() == 1; }));
    EXPECT_THAT(TakeHeard(), testing::IsEmpty());
}

}  // namespace
}  // namespace mg::net
