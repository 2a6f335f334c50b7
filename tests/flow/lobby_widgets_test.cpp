/*
 * Tests the lobby's arena widgets, its billboard and its developer buttons against a fake arena
 * service. The test writes the state into the fake and raises the matching event, or keeps the
 * billboard's request and answers it by hand. The widgets are spawned from small pieces of markup,
 * and their labels, sprites and active flags are then compared.
 */
#include "account/widgets/arena_service.hpp"
#include "app/settings/persistent_storage_service.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "net/net_test.hpp"
#include "protocol/modes/arena.hpp"

namespace mg::flow {
namespace {

using namespace protocol::arena;

// The arena as far as the lobby sees it, with the answers in the test's hands.
struct FakeArena : net::BaseService<GameArenaServiceMessage>, account::widgets::IGameArenaService {
    explicit FakeArena(net::AppService& hub) : BaseService(hub, "Arena") {}

    // Null stands for data that has not arrived. Otherwise the pointer leads into the optional, so
    // a later change to info is seen through it.
    const GameArenaInfo* ArenaInfo() const override { return info ? &*info : nullptr; }
    const UserBattlePassInfo* BattlePassInfo() const override { return pass ? &*pass : nullptr; }
    bool HasUnreceivedRewards() const override { return unreceived > 0; }
    int UnreceivedRewardsCount() const override { return unreceived; }
    void CurrentSeasonRankTopRequest(int startPlace, int topSize,
                                     net::Callback<const CurrentSeasonRankTopResponse*> callback) override {
        // Nothing is answered here. The callback is kept for the test to call, and a newer request
        // replaces the one before.
        asked.push_back({startPlace, topSize});
        answer = std::move(callback);
    }

    std::optional<GameArenaInfo> info;
    std::optional<UserBattlePassInfo> pass;
    int unreceived = 0;
    std::vector<std::pair<int, int>> asked;
    net::Callback<const CurrentSeasonRankTopResponse*> answer;
};

constexpr const char* kArenaWidgets = R"(<Object>
  <Object name="WinPoints"><ArenaWinPointsAvailableMarker/></Object>
  <Object name="Progress">
    <BattlePassPoints winPointLabel="Points" localizationKey="lobby_battle_pass_points"/>
    <Text name="Points"/>
  </Object>
  <Object name="SafesReady"><BattlePassSafeReadyCounter safeReadyCounter="Count"/><Text name="Count"/></Object>
</Object>)";

constexpr const char* kBillboard = R"(<Object>
  <Billboard avatar="Avatar" userName="Name"/>
  <Image name="Avatar" sprite="ui/feature_arena"/>
  <Text name="Name" key="lobby_billboard_vacant"/>
</Object>)";

class LobbyWidgets : public net::ScriptedNetTest {
protected:
    // The fake has to be among the started services for Arena() to find it.
    LobbyWidgets() { Start({net::FactoryOf<FakeArena>()}); }

    static FakeArena& Arena() { return net::Service<FakeArena>(); }
    // The path must lead to an object with a Text, as neither step is checked.
    static std::string Label(SceneObject& root, std::string_view path) {
        return root.FindChild(path)->Get<Text>().PlainText();
    }
};

TEST_F(LobbyWidgets, ArenaMarkersShowWhatTheArenaServiceKnowsAndHideWithoutIt) {
    auto& widgets = Spawn(kArenaWidgets);
    auto& winPoints = *widgets.FindChild("WinPoints");
    auto& safes = *widgets.FindChild("SafesReady");
    EXPECT_FALSE(winPoints.Active());
    EXPECT_FALSE(safes.Active());
    EXPECT_EQ(Label(widgets, "Progress/Points"), "");

    GameArenaInfo info;
    info.arenaWinAwardCurrProgress = 2;
    info.arenaWinAwardMaxProgress = 5;
    // The state is set before the event is raised, so a widget finds the same data whether it
    // takes the event's argument or asks the service.
    Arena().info = info;
    Arena().GameArenaInfoChanged.Raise(*Arena().info);
    EXPECT_TRUE(winPoints.Active());
    // The marker shows at 2 of 5 wins and hides at 5 of 5, when there are none left to earn.
    Arena().info->arenaWinAwardCurrProgress = 5;
    Arena().GameArenaInfoChanged.Raise(*Arena().info);
    EXPECT_FALSE(winPoints.Active());

    UserBattlePassInfo pass;
    pass.currentPoints = 12;
    pass.maxPoints = 50;
    Arena().pass = pass;
    Arena().unreceived = 3;
    Arena().BattlePassInfoUpdated.Raise(*Arena().pass);
    EXPECT_EQ(Label(widgets, "Progress/Points"), "12 / 50");
    EXPECT_TRUE(safes.Active());
    EXPECT_EQ(Label(widgets, "SafesReady/Count"), "3");
    // This time the levels event brings the news, so the counter has to follow that one as well as
    // the pass event.
    Arena().unreceived = 0;
    Arena().BattlePassLevelsUpdated.Raise(protocol::List<UserBattlePassLevelInfo>{});
    EXPECT_FALSE(safes.Active());
    EXPECT_EQ(Label(widgets, "SafesReady/Count"), "");
}

TEST_F(LobbyWidgets, TheBillboardShowsTheSeasonLeaderAndKeepsItsDefaultsOtherwise) {
    UserRankTopRec leader;
    leader.userNick = "Greymantle";
    leader.userAvatarId = 3;
    CurrentSeasonRankTopResponse won, empty, refused;
    won.result = OperationResult{.resultCode = OperationResult::ResultCode::OK};
    won.topResc.push_back(leader);
    empty.result = won.result;
    refused.result = OperationResult{.resultCode = OperationResult::ResultCode::INTERNAL_ERROR};
    // The refused answer carries a leader too, so the vacant name shows that the result is looked
    // at and not just the list.
    refused.topResc.push_back(leader);
    const struct {
        const CurrentSeasonRankTopResponse* answer;
        std::string name;
    } cases[] = {{&won, "Greymantle"}, {&empty, "Unclaimed"}, {&refused, "Unclaimed"}, {nullptr, "Unclaimed"}};
    for (const auto& [answer, name] : cases) {
        auto& lobby = Spawn(kBillboard);
        auto& avatar = lobby.FindChild("Avatar")->Get<Image>();
        // Taken before the answer, to tell the default picture from the leader's.
        const Sprite before = avatar.sprite;
        // The billboard asks on its own when spawned, for one place starting from the first.
        ASSERT_EQ(Arena().asked.back(), std::pair(1, 1));
        Arena().answer(answer);
        EXPECT_EQ(Label(lobby, "Name"), name);
        EXPECT_EQ(avatar.sprite != before, name == "Greymantle") << name;
        lobby.DestroyNow();
    }

    // An answer that comes after the lobby has gone changes nothing.
    Spawn(kBillboard).DestroyNow();
    // The fake still holds the callback of the destroyed billboard, so this call reaches it after
    // its widget is gone.
    Arena().answer(&won);
    // Four cases and the billboard destroyed early make five requests, one for each spawn.
    EXPECT_EQ(Arena().asked.size(), 5);
}

TEST_F(LobbyWidgets, TheDeveloperButtonsNeedTheDeveloperOptions) {
    for (const bool on : {false, true}) {
        // Stored before the buttons are spawned, so that they start with the value under test.
        app::PreferenceStorageService().SetBool("DeveloperOptions", on);
        auto& buttons = Spawn("<Object><DeveloperOnly/></Object>");
#ifdef NDEBUG
        // With NDEBUG the buttons stay hidden whatever the stored option says.
        EXPECT_FALSE(buttons.Active());
#else
        EXPECT_EQ(buttons.Active(), on);
#endif
    }
}

}  // namespace
}  // namespace mg::flow
