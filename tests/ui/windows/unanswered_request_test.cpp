// A request on the road from the agreement into a battle whose answer never comes: the waiting ends, no progress
// overlay or loading window stays for good, and the player finds the way to the lobby through what is on the screen.
#include "support/game_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::ui {
namespace {

constexpr const char* kToLobby = "await-window AcceptAgreement\ntap Accept";
constexpr const char* kToBattle =
    "await-window AcceptAgreement\ntap Accept\nawait-window Lobby\ntap LobbyWindow/Adventure\nawait-window Adventure\n"
    "wait 1\ntap Zone1/zone_item\nawait Battles\ntap Battle1/battle_common\nawait Preview/Start\nwait 1\n"
    "tap Preview/Start";
constexpr const char* kInBattle =
    "await-window AcceptAgreement\ntap Accept\nawait-window Lobby\nserver battle\nawait-window Battle\n"
    "await Turn/YourMove\ntap Toggles/Auto";

struct Unanswered {
    const char* request;
    const char* road;  // from the start to the step that makes the request
    std::vector<const char*> errors{"Request error"};
};

// A login that waits for ever for a service's data gives up, and starts again.
const std::vector<const char*> kGivesUp{"Request error", "Can't initialize all services"};
// Or gives up without a word on the request itself.
const std::vector<const char*> kGivesUpQuietly{"Can't initialize all services"};

class UnansweredRequest : public GameTest, public testing::WithParamInterface<Unanswered> {
protected:
    UnansweredRequest() : GameTest("BootScene") {}

    static bool Waiting() {
        const WindowsManager& windows = WindowsManager::Current();
        const Window* top = windows.GetTopWindow();
        return windows.IsProgressShown() || !top || top->Type() == WindowType::Loading;
    }
};

TEST_P(UnansweredRequest, EndsTheWaitingAndLeavesAWayToTheLobby) {
    for (const char* error : GetParam().errors) ExpectError(error);
    Do(fmt::format("server skip-intro\nserver drop {}\nserver forget", GetParam().request));
    Do(GetParam().road);
    Do(fmt::format("server await {}", GetParam().request));
    driver.Await([] { return !Waiting(); }, "the waiting to end");
    Do("find-lobby");
}

INSTANTIATE_TEST_SUITE_P(
    OnTheRoad, UnansweredRequest,
    testing::Values(Unanswered{"AvailableServicesRequest", "wait 0"}, Unanswered{"ApplicationUpdateRequest", kToLobby},
                    Unanswered{"GuestAuthenticateUserRequest", kToLobby}, Unanswered{"ChangeLocaleRequest", kToLobby},
                    Unanswered{"ProfileRequest", kToLobby, kGivesUp},
                    Unanswered{"UserCashRequest", kToLobby, kGivesUpQuietly},
                    Unanswered{"CardCollectionRequest", kToLobby, kGivesUpQuietly},
                    Unanswered{"AdventureInfoRequest", kToLobby, kGivesUp},
                    Unanswered{"CardDecksRequest", kToLobby, kGivesUpQuietly},
                    Unanswered{"AuthorizationRequest", kToLobby, kGivesUp}, Unanswered{"PlayerTablesRequest", kToLobby},
                    Unanswered{"StartBattleRequest", kToBattle},
                    Unanswered{"SetPlayerSessionParameterRequest", kInBattle, {}}),
    [](const auto& info) { return std::string(info.param.request); });

}  // namespace
}  // namespace mg::ui
