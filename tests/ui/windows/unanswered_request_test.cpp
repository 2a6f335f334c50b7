// A request on the road from the agreement into a battle, or in it, or in the challenge, whose answer never comes or
// is a refusal: the waiting ends, no progress overlay or loading window stays for good, and the player finds the way to
// the lobby through what is on the screen.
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
// These lose the answer themselves, just before the step that asks: earlier on, a loss of the same name would strike
// something else. The unit on place 1 of this battle can hit the one on place 5.
constexpr const char* kToBattleBoard =
    "await-window AcceptAgreement\ntap Accept\nawait-window Lobby\nserver battle seed=5 level=3\n"
    "await-window Battle\nawait Hints/SelectUnit\n";
constexpr const char* kAttack = "tap \"Unit place 1\"\nawait Hints/SelectTarget\ntap \"Unit place 5\"";
const std::string kMoveUnanswered =
    fmt::format("{}server drop GameEvent\n{}\nserver await GameMove", kToBattleBoard, kAttack);
const std::string kRestoreUnanswered = fmt::format(
    "{}server refuse GameMove GAME_MOVE_INVALID\nserver drop ComeUpSpectatorRequest\n{}\n"
    "server await GameMove ComeUpSpectatorRequest\nawait-log Request error (TIMEOUT)",
    kToBattleBoard, kAttack);
const std::string kToBattleBoardWithoutComeUp =
    "await-window AcceptAgreement\ntap Accept\nawait-window Lobby\nserver drop ComeUpSpectatorResponse\n"
    "server battle seed=5 level=3\nwait 5";
const std::string kComeUpOnStartUnanswered =
    fmt::format("{}server drop ComeUpSpectatorRequest\nserver forget\nrestart\nserver await ComeUpSpectatorRequest",
                kToBattleBoard);

// The challenge: its map, the deck builder at the run's first checkpoint, and what is reached from there.
constexpr const char* kChallengeFromLobby =
    "await-window Lobby\ntap LobbyWindow/Challenge\nawait-window ChallengeLobby\nwait 1";
constexpr const char* kDeckFromChallenge = "tap Slot1\nawait-window Challenge\nwait 1";
const std::string kToChallenge = fmt::format("{}\n{}", kToLobby, kChallengeFromLobby);
const std::string kToChallengeDeck = fmt::format("{}\n{}", kToChallenge, kDeckFromChallenge);
const std::string kChallengeFight = kToChallengeDeck + "\ntap Fight";
const std::string kChallengeCoinsBought =
    kToChallengeDeck +
    "\ntap Boosters\nawait-window ChallengeSelectProductToApply\ntap Coins/Buy\nawait-window ChallengeCoinsStore\n"
    "await Pack1\ntap Pack1";
// Two of the deck's units are wounded first, and the game hears of it as it starts again, so that a bandage has
// somebody to heal.
const std::string kChallengeBoosterBought = fmt::format(
    "{}\nawait-window Lobby\nserver challenge wounded\nrestart\n{}\n{}\ntap Boosters\n"
    "await-window ChallengeSelectProductToApply\nawait heal\ntap heal\nawait-window ChallengeApplyProductToUnit\n"
    "tap Targets/Knight\ntap Apply",
    kToLobby, kChallengeFromLobby, kDeckFromChallenge);
const std::string kChallengeTop = kToChallenge + "\ntap Top";

struct Unanswered {
    std::string request;
    std::string road;  // from the start to the step that makes the request
    std::vector<const char*> errors{"Request error"};
    bool lostOnTheRoad = false;  // the road arms the loss itself, and waits for the request if there is one
    std::string name{};          // of the case, if the request is not enough
    std::string refusal{};       // a code: the server answers with it, where otherwise it would not answer
};

// So that a case reads as its request in the lists of tests.
void PrintTo(const Unanswered& lost, std::ostream* out) {
    *out << lost.request;
    if (!lost.refusal.empty()) *out << " refused with " << lost.refusal;
}

// The request answered with a refusal in place of silence: the window says so in its own way, and logs no error.
Unanswered Refused(std::string request, std::string road, std::string code, std::string name) {
    return {.request = std::move(request),
            .road = std::move(road),
            .errors = {},
            .name = std::move(name),
            .refusal = std::move(code)};
}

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
    const Unanswered& lost = GetParam();
    for (const char* error : lost.errors) ExpectError(error);
    Do("server skip-intro\nserver forget");
    if (!lost.lostOnTheRoad) {
        Do(lost.refusal.empty() ? fmt::format("server drop {}\nserver forget", lost.request)
                                : fmt::format("server refuse {} {}\nserver forget", lost.request, lost.refusal));
    }
    Do(lost.road);
    if (!lost.lostOnTheRoad) Do(fmt::format("server await {}", lost.request));
    driver.Await([] { return !Waiting(); }, "the waiting to end");
    Do("find-lobby");
}

INSTANTIATE_TEST_SUITE_P(
    OnTheRoad, UnansweredRequest,
    testing::Values(
        Unanswered{"AvailableServicesRequest", "wait 0"}, Unanswered{"ApplicationUpdateRequest", kToLobby},
        Unanswered{"GuestAuthenticateUserRequest", kToLobby}, Unanswered{"ChangeLocaleRequest", kToLobby},
        Unanswered{"ProfileRequest", kToLobby, kGivesUp}, Unanswered{"UserCashRequest", kToLobby, kGivesUpQuietly},
        Unanswered{"CardCollectionRequest", kToLobby, kGivesUpQuietly},
        Unanswered{"AdventureInfoRequest", kToLobby, kGivesUp},
        Unanswered{"CardDecksRequest", kToLobby, kGivesUpQuietly},
        Unanswered{"AuthorizationRequest", kToLobby, kGivesUp}, Unanswered{"PlayerTablesRequest", kToLobby},
        Unanswered{"StartBattleRequest", kToBattle}, Unanswered{"SetPlayerSessionParameterRequest", kInBattle, {}},
        // The move's answer is the event that plays it out.
        Unanswered{"GameMove", kMoveUnanswered, {}, true},
        // The battle's state, asked for again after a refused move.
        Unanswered{"ComeUpSpectatorRequest", kRestoreUnanswered, {"Request error"}, true, "StateRestore"},
        // The running battle, asked for when the game starts again.
        Unanswered{"ComeUpSpectatorRequest", kComeUpOnStartUnanswered, {"Request error"}, true, "ComeUpOnStart"},
        // The battle's come-up, which the server sends when it starts one.
        Unanswered{"ComeUpSpectatorResponse", kToBattleBoardWithoutComeUp, {}, true, "ComeUp"}),
    [](const auto& info) { return info.param.name.empty() ? info.param.request : info.param.name; });

// Each of the challenge's requests, lost and then refused. The run's description has no time-out: without it the map
// stays empty, and the lobby's button still leads back. The fight sends the deck first, under the overlay; a lost
// answer to the start itself leaves the player in the builder until the battle's come-up, which the server sends
// anyway, opens the battle.
INSTANTIATE_TEST_SUITE_P(
    InTheChallenge, UnansweredRequest,
    testing::Values(
        Unanswered{"ChallengeInfoRequest", kToChallenge, {}},
        Refused("ChallengeInfoRequest", kToChallenge, "ACCESS_NOT_ALLOWED", "ChallengeInfoRefused"),
        Unanswered{"UpdateDeckRequest", kChallengeFight},
        Refused("UpdateDeckRequest", kChallengeFight, "USER_DECK_INVALID", "UpdateDeckRefused"),
        Unanswered{"StartChallengeBattleRequest", kChallengeFight, {}},
        Refused("StartChallengeBattleRequest", kChallengeFight, "ERROR_START_CHALLENGE_BATTLE",
                "StartChallengeBattleRefused"),
        Unanswered{"BuyAndUseProductRequest", kChallengeBoosterBought},
        Refused("BuyAndUseProductRequest", kChallengeBoosterBought, "FAILED_TO_USE_PRODUCT", "BuyAndUseProductRefused"),
        Unanswered{"BuyCoinsRequest", kChallengeCoinsBought},
        Refused("BuyCoinsRequest", kChallengeCoinsBought, "COIN_PURCHASE_FAILED", "BuyCoinsRefused"),
        Unanswered{"UserChallengeProgressTopRequest", kChallengeTop},
        Refused("UserChallengeProgressTopRequest", kChallengeTop, "ACCESS_NOT_ALLOWED", "ChallengeTopRefused")),
    [](const auto& info) { return info.param.name.empty() ? info.param.request : info.param.name; });

}  // namespace
}  // namespace mg::ui
