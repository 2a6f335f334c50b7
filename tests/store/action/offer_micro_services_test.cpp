/*
 * Checks the offers of the action service, from the returning player's bonus to the adventure
 * offer, the beginner set and the returning beginner. The test answers as the server and watches
 * two things: which requests go out, and which events subscribers hear in which order. An offer
 * that runs out makes its part ask again, while notices from the server change what is held or
 * cause a new question. The fixture has sent the six loading requests and left them unanswered, so
 * a test either answers them or expects them to time out.
 */
#include "store/action/action_test.hpp"
#include "store/action/adventure_progress_offer_micro_service.hpp"
#include "store/action/beginner_set_offer_micro_service.hpp"
#include "store/action/return_beginner_user_micro_service.hpp"
#include "store/action/return_user_bonus_micro_service.hpp"
#include "store/service/store_service.hpp"

namespace mg::store {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

using Offer = ActionAdventureProgressOfferNetworkMicroService;
using BeginnerSet = ActionBeginnerSetOfferNetworkMicroService;

TEST_F(ActionTest, LoadsEveryOfferInOrderWithoutHoldingTheLoginUp) {
    EXPECT_THAT(loadRequests, ElementsAre("EverydayBonusInfoRequest", "ReturnUserBonusInfoRequest",
                                          "BeginnerSetOfferInfoRequest", "UserLoginAwardsRequest",
                                          "ReturnNoviceUserActionInfoRequest", "AdvProgressOfferInfoRequest"));
    // Still true with all six requests unanswered: loading waits for none of them.
    EXPECT_TRUE(Actions().IsServiceDataInited());
    // The returning player's bonus answers with a refusal: nothing is offered, and the service is loaded still.
    std::vector<std::string> offered;
    Micro<ActionReturnUserBonusNetworkMicroService>().OnReturnUserBonusAvailableAction.Subscribe(
        &Actions(), [&](const auto& bonus) { offered.push_back(bonus.ampType); });
    Receive(action::ReturnUserBonusInfoResponse{.result = Result(action::ResultCode::RETURN_BONUS_UNAVAILABLE)});
    EXPECT_THAT(offered, IsEmpty());
    EXPECT_TRUE(Actions().IsServiceDataInited());
}

TEST_F(ActionTest, TheReturningPlayersBonusIsOfferedOnlyWhenOkAndTheQuestionAlwaysEnds) {
    auto& bonus = Micro<ActionReturnUserBonusNetworkMicroService>();
    std::vector<std::string> heard;
    bonus.OnReturnUserBonusAvailableAction.Subscribe(&Actions(),
                                                     [&](const auto& info) { heard.push_back(info.ampType); });
    bonus.OnInitialized.Subscribe(&Actions(), [&] { heard.emplace_back("initialized"); });

    // A question that goes unanswered ends after its time-out.
    ExpectError("Request error (TIMEOUT)");
    // One second before the time-out the part is still waiting, and the two seconds below carry it
    // past that point.
    Wait(net::DEFAULT_TIMEOUT - 1);
    EXPECT_THAT(heard, IsEmpty());
    Wait(2);
    EXPECT_THAT(heard, ElementsAre("initialized"));

    // Asks again, as the first request has ended with its time-out.
    bonus.InitServiceData();
    Receive(action::ReturnUserBonusInfoResponse{.result = Result(), .ampType = "STRONG", .ampDuration = 24});
    // An answer without its result counts as a refusal.
    bonus.InitServiceData();
    Receive(action::ReturnUserBonusInfoResponse{.ampType = "WEAK"});
    // Only the accepted answer is offered, and it is heard before its "initialized". The last
    // entry belongs to the answer without a result, whose WEAK never shows up.
    EXPECT_THAT(heard, ElementsAre("initialized", "STRONG", "initialized", "initialized"));

    // The amplification reward view takes it through the seam, and hears the answer as text.
    std::vector<std::string> answers;
    app::AllServices::Get<game::IReturnUserBonusTaker>().ReturnUserBonusTakeRequest(
        [&](const std::string& answer) { answers.push_back(answer); });
    // Forgets the take request, since only the answer matters here.
    TakeSent();
    Receive(action::ReturnUserBonusTakeResponse{.result = Result()});
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_THAT(answers[0], testing::HasSubstr("OK"));
}

// The store beside the action service: a granted bonus is an amplification that the store must hear of.
class ReturnUserBonusWithStore : public ActionTest {
protected:
    ReturnUserBonusWithStore()
        : ActionTest(true, {{StoreService::Id, [this](net::AppService& hub) {
                                 // This runs on behalf of the base constructor, before the derived
                                 // part exists, so it may use members of ActionTest only.
                                 // `rewards` is one of them and is built before that constructor's
                                 // body runs.
                                 return std::make_unique<StoreService>(hub, rewards);
                             }}}) {}
};

TEST_F(ReturnUserBonusWithStore, AGrantAsksTheStoreForItsAmplificationsBeforeTheRewardIsShownAndARefusalDoesNot) {
    auto& bonus = Micro<ActionReturnUserBonusNetworkMicroService>();
    Words askedBeforeReward;
    const auto take = [&] {
        // Reads the record at the moment of the callback. The take request itself is removed right
        // below, so what remains was sent between the answer and the callback.
        bonus.ReturnUserBonusTakeRequest([&] { askedBeforeReward = TakeSent(); });
        EXPECT_THAT(TakeSent(), ElementsAre("ReturnUserBonusTakeRequest"));
    };
    take();
    Receive(action::ReturnUserBonusTakeResponse{.result = Result()});
    EXPECT_THAT(askedBeforeReward, ElementsAre("GameAmplificationRequest"));

    take();
    Receive(action::ReturnUserBonusTakeResponse{.result = Result(action::ResultCode::RETURN_BONUS_UNAVAILABLE)});
    // The list held a request from the first take, so finding it empty also proves that the
    // callback ran after the refusal.
    EXPECT_THAT(askedBeforeReward, IsEmpty());
}

class AdventureOffer : public ActionTest {
protected:
    // Subscribes after loading but before any answer, so the list begins with the first answer.
    AdventureOffer() {
        Micro<Offer>().OfferInfoChanged.Subscribe(&Actions(), [this](const action::AdvProgressOfferInfo* info) {
            heard.push_back(info ? "info " + std::to_string(info->zoneLevel) : "no info");
        });
        Micro<Offer>().OfferPurchased.Subscribe(&Actions(), [this] { heard.emplace_back("purchased"); });
        Micro<Offer>().OfferRepurchased.Subscribe(
            &Actions(), [this](int refund) { heard.push_back("repurchased " + std::to_string(refund)); });
    }

    // Without a time-out the answer is OK but holds no offer, which is different from a refusal.
    void AnswerInfo(std::optional<std::int64_t> finishTimeout, int zoneLevel = 1) {
        action::AdvProgressOfferInfoResponse response{.result = Result()};
        if (finishTimeout)
            response.info = action::AdvProgressOfferInfo{.finishTimeout = *finishTimeout, .zoneLevel = zoneLevel};
        Receive(response);
    }

    Words heard;
};

TEST_F(AdventureOffer, IsAskedForAgainWhenItEndsAndNeverWithoutAnOffer) {
    ExpectError("Request error (TIMEOUT)");  // the other offers go unanswered
    AnswerInfo(std::nullopt);
    EXPECT_EQ(Micro<Offer>().OfferInfo(), nullptr);
    // Long enough for a repeated question to show, if having no offer set a timer.
    Wait(120);
    EXPECT_THAT(TakeSent(), IsEmpty());

    // The server's notice is what brings a new question when nothing is on offer.
    Receive(action::AdvProgressOfferAvailableNotification{});
    EXPECT_THAT(TakeSent(), ElementsAre("AdvProgressOfferInfoRequest"));
    // The offer ends after 900 ms. The waits below stop at 800 ms, when nothing is asked yet, and
    // at 1000 ms, when the question has gone out.
    AnswerInfo(900, 2);
    EXPECT_GT(Micro<Offer>().OfferFinishTimeoutInMillis(), 800);
    Wait(0.8);
    EXPECT_THAT(TakeSent(), IsEmpty());
    Wait(0.2);
    EXPECT_THAT(TakeSent(), ElementsAre("AdvProgressOfferInfoRequest"));
    // A time-out of 0 means that the offer has no end: it is announced, but no new question
    // follows.
    AnswerInfo(0, 3);
    Wait(120);
    EXPECT_THAT(TakeSent(), IsEmpty());
    EXPECT_THAT(heard, ElementsAre("no info", "info 2", "info 3"));
}

TEST_F(AdventureOffer, APurchaseChangesTheHeldOfferBeforeItIsAnnounced) {
    // Before the first answer a purchase changes nothing, and is announced all the same.
    Receive(action::AdvProgressOfferPurchaseNotification{.info = action::AdvProgressOfferInfo{.zoneLevel = 9}});
    // The first answer is heard as "info 1", with nothing of the zone level 9 that came before it.
    AnswerInfo(60000, 1);
    Receive(action::AdvProgressOfferPurchaseNotification{
        .info = action::AdvProgressOfferInfo{.isPurchased = true, .zoneLevel = 4}});
    // The refund decides which event follows: with 250 it is a repurchase, without one a purchase.
    // In both cases the new info is announced first, so a subscriber that reads the offer finds it
    // changed.
    Receive(action::AdvProgressOfferPurchaseNotification{.info = action::AdvProgressOfferInfo{.zoneLevel = 5},
                                                         .refund = 250});
    EXPECT_THAT(heard, ElementsAre("purchased", "info 1", "info 4", "purchased", "info 5", "repurchased 250"));
    // The notices brought the new state with them, so there was nothing to ask.
    EXPECT_THAT(TakeSent(), IsEmpty());

    // A container with both notices only asks again.
    QueueFrame(ActionService::Id,
               action::ActionMessage{
                   .advProgressOfferPurchaseNotification = action::AdvProgressOfferPurchaseNotification{},
                   .advProgressOfferAvailableNotification = action::AdvProgressOfferAvailableNotification{}});
    Step();
    EXPECT_THAT(TakeSent(), ElementsAre("AdvProgressOfferInfoRequest"));
    // Still the six entries from above, so the purchase notice in the shared container was not
    // announced.
    EXPECT_EQ(heard.size(), 6u);
}

TEST_F(AdventureOffer, ATakeClearsTheOfferOnlyWhenOkAndReportsEveryFailure) {
    AnswerInfo(60000, 1);
    std::vector<std::string> answers;
    const auto take = [&] {
        Micro<Offer>().AdventureProgressOfferTakeRequest(
            "Golem", [&](const action::AdvProgressOfferTakeResponse* response) {
                // A null response stands for a request that got no answer, so it is checked before
                // IsOk reads it.
                answers.push_back(!response ? "none" : protocol::IsOk(*response) ? "ok" : "refused");
                // Records whether the offer is still held at the moment of the callback: after an
                // OK it is already gone.
                answers.push_back(Micro<Offer>().OfferInfo() ? "offer held" : "offer gone");
            });
    };
    take();
    EXPECT_THAT(TakeSent(), ElementsAre("AdvProgressOfferTakeRequest"));
    // The refusal leaves the offer in place, so the take can be tried again.
    Receive(action::AdvProgressOfferTakeResponse{});  // without its result: refused
    take();
    Receive(action::AdvProgressOfferTakeResponse{.result = Result()});
    // Taking the offer clears the info only, and the time-out of 60000 ms goes on running.
    EXPECT_GT(Micro<Offer>().OfferFinishTimeoutInMillis(), 50000);
    take();
    ExpectError("Request error (TIMEOUT)");
    // A take waits for the extended time-out, so the default one would be the wrong length to wait
    // for here.
    Wait(net::EXTENDED_TIMEOUT + 1);
    EXPECT_THAT(answers, ElementsAre("refused", "offer held", "ok", "offer gone", "none", "offer gone"));
    // The offer's change is announced once, for the take that was OK. The refusal and the time-out
    // are silent.
    EXPECT_THAT(heard, ElementsAre("info 1", "no info"));
}

TEST_F(ActionTest, TheBeginnerSetIsAskedForAtTheFirstLevelsWhileItIsNotOnOffer) {
    auto& set = Micro<BeginnerSet>();
    auto& levelUp = account::UserProfile::Instance().UserInfo.OnLevelUp;
    // Counts the requests that one level-up causes and clears the record for the next call.
    const auto requestsAt = [&](int level) {
        levelUp.Raise(level);
        Step();
        return TakeSent().size();
    };
    // Without a result, then refused: not on offer.
    Receive(action::BeginnerSetOfferInfoResponse{.newUnitName = "Golem"});
    EXPECT_FALSE(set.IsBeginnerSetOfferAvailable());
    EXPECT_EQ(requestsAt(2), 1u);
    Receive(action::BeginnerSetOfferInfoResponse{.result = Result(action::ResultCode::BEGINNER_SET_OFFER_UNAVAILABLE)});
    // The earlier question has been answered, so the silence at levels 1 and 10 is due to the
    // level and not to a request still under way. With 2 and 9 asking, the range runs from 2 to 9.
    EXPECT_EQ(requestsAt(1), 0u);
    EXPECT_EQ(requestsAt(10), 0u);
    EXPECT_EQ(requestsAt(9), 1u);
    Receive(action::BeginnerSetOfferInfoResponse{.result = Result(), .newUnitName = "Golem", .finishTimeout = 5000});
    EXPECT_TRUE(set.IsBeginnerSetOfferAvailable());
    // Level 5 lies in that range, but the set is on offer already, so nothing is asked.
    EXPECT_EQ(requestsAt(5), 0u);
    EXPECT_EQ(set.BeginnerSetOfferInfo()->newUnitName, "Golem");
    // The offer ends after 5000 ms, and its end asks again without a level-up.
    Wait(5);
    EXPECT_THAT(TakeSent(), ElementsAre("BeginnerSetOfferInfoRequest"));
}

TEST_F(ActionTest, ABeginnerSetPurchaseAsksAgainButARepurchaseOnlyRefunds) {
    auto& set = Micro<BeginnerSet>();
    Words heard;
    set.OnBeginnerSetOfferPurchase.Subscribe(&Actions(), [&] { heard.emplace_back("purchased"); });
    set.OnRepurchaseBeginnerSetOffer.Subscribe(&Actions(), [&](int gold) { heard.push_back(std::to_string(gold)); });
    // The service has an event of its own with the same name, which code outside uses. It is
    // raised before the one of the part, as the order in `heard` shows.
    Actions().OnRepurchaseBeginnerSetOffer.Subscribe(
        &Actions(), [&](int gold) { heard.push_back("seam " + std::to_string(gold)); });

    // Settles the question from loading, so the one that the purchase causes finds the channel
    // free.
    Receive(action::BeginnerSetOfferInfoResponse{.result = Result()});
    Receive(action::BeginnerSetOfferPurchaseNotification{.repurchaseGoldReward = 100});
    // A repurchase pays gold and leaves the offer as it was, so there is nothing to ask.
    EXPECT_THAT(TakeSent(), IsEmpty());
    // No gold amount makes it a first purchase, after which the offer has to be asked for anew.
    Receive(action::BeginnerSetOfferPurchaseNotification{});
    EXPECT_THAT(TakeSent(), ElementsAre("BeginnerSetOfferInfoRequest"));
    EXPECT_THAT(heard, ElementsAre("seam 100", "100", "purchased"));
}

TEST_F(ActionTest, AFreeBeginnerSetIsAskedForAgainBeforeItsTakerHears) {
    Receive(action::BeginnerSetOfferInfoResponse{.result = Result(), .isOfferFree = true});
    Words sentBeforeCallback;
    const auto take = [&] {
        Micro<BeginnerSet>().BeginnerSetOfferTakeRequest([&] { sentBeforeCallback = TakeSent(); });
    };
    take();
    Receive(action::BeginnerSetOfferTakeResponse{.result = Result()});
    // Both requests are in the record when the callback runs, so the taker hears after the new
    // question has left.
    EXPECT_THAT(sentBeforeCallback, ElementsAre("BeginnerSetOfferTakeRequest", "BeginnerSetOfferInfoRequest"));
    take();
    Receive(action::BeginnerSetOfferTakeResponse{.result =
                                                     Result(action::ResultCode::FREE_BEGINNER_SET_OFFER_UNAVAILABLE)});
    // Only the take itself: a refusal sends no new question, and the callback still comes.
    EXPECT_THAT(sentBeforeCallback, ElementsAre("BeginnerSetOfferTakeRequest"));
}

TEST_F(ActionTest, TheReturningBeginnerIsAskedForOnceAndTheReadyNoticeMarksTheHeldAnswer) {
    auto& beginner = Micro<ActionReturnBeginnerUserNetworkMicroService>();
    std::vector<bool> ready;
    beginner.ReturnBeginnerUserActionInfoChanged.Subscribe(
        &Actions(), [&](const auto& info) { ready.push_back(info.isAwardReady); });
    // With no answer held yet there is nothing to mark, so the notice is dropped and subscribers
    // hear nothing.
    Receive(action::ReturnNoviceUserActionAwardReadyNotification{});
    EXPECT_EQ(beginner.ReturnBeginnerUserInfo(), nullptr);
    Receive(action::ReturnNoviceUserActionInfoResponse{.result = Result()});
    // Now an answer is held: the notice sets its flag and announces it again without asking the
    // server.
    Receive(action::ReturnNoviceUserActionAwardReadyNotification{});
    EXPECT_TRUE(beginner.ReturnBeginnerUserInfo()->isAwardReady);
    ExpectError("Request error (TIMEOUT)");
    Wait(120);
    // Unlike the offers that run out, this one is not asked for again as time passes.
    EXPECT_THAT(TakeSent(), IsEmpty());
    // One entry for the answer and one for the second notice. The first notice left no trace.
    EXPECT_THAT(ready, ElementsAre(false, true));
}

}  // namespace
}  // namespace mg::store
