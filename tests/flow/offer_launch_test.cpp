#include "account/account_test.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "engine/text/text.hpp"
#include "flow/services/action_ui_micro_services.hpp"
#include "store/action/action_service.hpp"
#include "store/action/adventure_progress_offer_micro_service.hpp"
#include "store/action/beginner_set_offer_micro_service.hpp"
#include "store/action/daily_bonus_micro_service.hpp"
#include "store/action/return_beginner_user_micro_service.hpp"
#include "store/action/return_user_bonus_micro_service.hpp"
#include "support/listening_tutorial.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

using enum ui::WindowType;
namespace action = protocol::action;

// The game after login, with only the offers that the test switches on.
class OfferLaunch : public account::AccountTest {
protected:
    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    static ui::WindowType Top() { return Windows().GetTopWindow()->Type(); }
    template <class T>
    static T& Micro() {
        return *net::AppService::Current().Get<store::ActionService>().GetMicroService<T>();
    }
    static action::OperationResult Ok() { return {.resultCode = action::ResultCode::OK}; }

    // The switches hold from the start; what needs a player comes after a first login, and shows at the next.
    void EnterWith(std::string_view switches, std::string_view player = "") {
        if (!switches.empty()) Do(switches);
        Enter();
        if (!player.empty()) Do(fmt::format("{}\nrestart", player));
    }
    // Closes the window on top by its close button, and waits for the next one.
    void CloseTop(std::string_view window) { Do(fmt::format("tap {}/Close\nawait-gone {}\nwait 1", window, window)); }
};

TEST_F(OfferLaunch, TheDailyBonusAndTheOffersFollowOneAnotherInRankOrderAfterLogin) {
    EnterWith("server offers on daily-bonus beginner-set progress-offer", "server set level 2\nserver pass 1");
    Do("await-window DailyBonus");
    EXPECT_FALSE(Windows().GetOpenedWindow(BeginnerSetOffer));
    CloseTop("DailyBonusWindow");
    Do("await-window BeginnerSetOffer");
    EXPECT_FALSE(Windows().GetOpenedWindow(AdventureProgressOffer));
    CloseTop("BeginnerSetOfferWindow");
    Do("await-window AdventureProgressOffer");
    CloseTop("AdventureProgressOfferWindow");
    EXPECT_EQ(Top(), Lobby);
}

TEST_F(OfferLaunch, NothingOpensOverABattle) {
    EnterWith("server offers on beginner-set",
              "server set level 2\nserver battle");
    Do("await-window Battle\nwait 3");
    EXPECT_EQ(Top(), Battle);
    EXPECT_FALSE(Windows().GetOpenedWindow(BeginnerSetOffer));
    // It waits for the battle to end, and for the player to leave its result.
    Do("server win\nawait-window AdventureResult\nwait 2");
    EXPECT_FALSE(Windows().GetOpenedWindow(BeginnerSetOffer));
    Do("tap AdventureResultWindow/Ok\nawait-window Safe\ntap SafeWindow/Header/Skip\nawait-window BeginnerSetOffer");
}

TEST_F(OfferLaunch, ABoughtBeginnerSetShowsItsRewardsUnderItsOwnTitle) {
    EnterWith("server offers on beginner-set",
              "server set level 2");
    Do("await-window BeginnerSetOffer\nwait 1\ntap BeginnerSetOfferWindow/Take\nawait SandboxStore/Buy\n"
       "tap SandboxStore/Buy\nawait-window Safe\nwait 1");
    // On the page of the money it stands under the ribbon, clear of the counters.
    EXPECT_EQ(The<Text>("SafeWindow/Account/Subtitle").PlainText(), "The Beginner's Set is yours!");
    // Bought, the set is no longer on offer, and its window has gone.
    EXPECT_FALSE(Windows().GetOpenedWindow(BeginnerSetOffer));
}

// A change of language builds every window anew, but the player has not come in again: what was offered stays away
// until the next login or reconnect.
TEST_F(OfferLaunch, TheOffersSeenComeBackAfterAReconnectButNotAfterAChangeOfLanguage) {
    EnterWith("server offers on daily-bonus beginner-set progress-offer", "server set level 2\nserver pass 1");
    for (const std::string_view window : {"DailyBonusWindow", "BeginnerSetOfferWindow", "AdventureProgressOfferWindow"})
        Do(fmt::format("await {}\ntap {}/Close\nwait 1", window, window));

    Reload([this] {
        Do("tap Options\nawait-window Settings\ntap Language/Button\nawait-window ChangeLanguageDialog\n"
           "tap \"Languages/~Deutsch\"\ntap ChangeLanguageDialog/Buttons/Accept");
    });
    AwaitData();
    Do("await-window Lobby\nwait 3");
    EXPECT_EQ(Top(), Lobby);
    EXPECT_TRUE(Logged("DailyBonus has been shown since the player came in"));

    Reload(app::SceneLoadingManager::LoadMainScene);
    AwaitData();
    Do("await-window DailyBonus");
}

// The daily bonus is offered from the first week that the server sends in a main scene, and from no later one.
TEST_F(OfferLaunch, TheDailyBonusIsOfferedOnlyFromItsFirstInfo) {
    EnterWith("");
    auto& bonus = Micro<store::ActionDailyBonusNetworkMicroService>();
    action::UserLoginAwardsResponse week{.result = Ok()};
    week.awards.push_back({.status = action::UserLoginAwardStatus::UNAVAILABLE});
    bonus.DailyBonusInfoUpdated.Raise(week);
    week.awards.front().status = action::UserLoginAwardStatus::AVAILABLE;
    bonus.DailyBonusInfoUpdated.Raise(week);
    Do("wait 2");
    EXPECT_FALSE(Logged("the daily bonus is shown"));

    Do("restart\nawait-window Lobby");
    Micro<store::ActionDailyBonusNetworkMicroService>().DailyBonusInfoUpdated.Raise(week);
    Do("wait 2");
    EXPECT_TRUE(Logged("the daily bonus is shown"));
}

TEST_F(OfferLaunch, AReturningPlayersBonusThatComesDuringATutorialIsNeverShown) {
    EnterWith("");
    auto& tutorial = ui::ListeningTutorial::Register(ui::TutorialStep{.tutorial = ui::TutorialType::TrainCard});
    const action::ReturnUserBonusInfoResponse bonus{.result = Ok(), .ampType = "WEAK_AMP", .ampDuration = 24};
    auto& returning = Micro<store::ActionReturnUserBonusNetworkMicroService>();
    returning.OnReturnUserBonusAvailableAction.Raise(bonus);
    tutorial.step.reset();
    Do("wait 2");
    EXPECT_FALSE(Logged("Type=Safe"));
    // Without a tutorial the same bonus is shown.
    returning.OnReturnUserBonusAvailableAction.Raise(bonus);
    Do("wait 2");
    EXPECT_TRUE(Logged("Type=Safe"));
}

TEST_F(OfferLaunch, AReturningBeginnerIsWelcomedOnceAndTheReadyAwardIsTaken) {
    EnterWith("");
    auto& returning = Micro<store::ActionReturnBeginnerUserNetworkMicroService>();
    action::ReturnNoviceUserActionInfoResponse info{.result = Ok()};
    returning.ReturnBeginnerUserActionInfoChanged.Raise(info);
    Do("await-window ReturnBeginnerUser\nwait 1\ntap ReturnBeginnerUserWindow/Close\nawait-gone ReturnBeginnerUserWindow");
    returning.ReturnBeginnerUserActionInfoChanged.Raise(info);
    Do("wait 2");
    EXPECT_FALSE(Windows().GetOpenedWindow(ReturnBeginnerUser));

    Do("server forget");
    info.isAwardReady = true;
    returning.ReturnBeginnerUserActionInfoChanged.Raise(info);
    Do("wait 1");
    EXPECT_THAT(Heard("Request"), testing::ElementsAre("ReturnNoviceUserAwardTakeRequest"));
}

// The unit is chosen, and the server never answers: the overlay goes after the wait, and nothing is shown.
TEST_F(OfferLaunch, AnUnansweredTakeOfTheProgressOfferLeavesThePlayerFree) {
    EnterWith("server offers on progress-offer");
    Do("await-window AdventureProgressOffer\nwait 1\ntap AdventureProgressOfferWindow/Buy\nawait SandboxStore/Buy\n"
       "tap SandboxStore/Buy\nawait-window ChooseUnit\nwait 1\nserver drop AdvProgressOfferTakeRequest\n"
       "tap ChooseUnitWindow/Knight\ntap ChooseUnitWindow/Choose\nwait 1");
    EXPECT_TRUE(Windows().IsProgressShown());
    ExpectError("Request error (TIMEOUT)");
    Do("wait 31\nawait-window Lobby");
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_FALSE(Windows().GetOpenedWindow(Safe));
}

// A purchase notice that lacks what was bought, or a take that says OK and lists nothing, shows no reward.
TEST_F(OfferLaunch, ANoticeOrAnswerWithoutItsRecordShowsNoReward) {
    EnterWith("");
    Micro<store::ActionBeginnerSetOfferNetworkMicroService>().OnBeginnerSetOfferPurchase.Raise(
        action::BeginnerSetOfferPurchaseNotification{});
    Micro<store::ActionAdventureProgressOfferNetworkMicroService>().OfferPurchased.Raise(
        action::AdvProgressOfferPurchaseNotification{});
    Windows().GetUiService<ActionAdventureProgressOfferUiMicroService>()->ShowAdventureProgressOfferReward(
        action::AdvProgressOfferTakeResponse{.result = Ok()});
    Do("wait 1");
    EXPECT_EQ(Top(), Lobby);
    EXPECT_TRUE(Logged("the notice lists no reward"));
    EXPECT_TRUE(Logged("the notice holds no offer"));
    EXPECT_TRUE(Logged("the answer lists no reward"));
}

}  // namespace
}  // namespace mg::flow
