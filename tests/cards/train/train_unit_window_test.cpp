/*
 * Plays the shop's side of the training window: the tests tap its controls, then hand it the
 * shop's response and the trained card's push by themselves. A training needs both, the response
 * first to renew the offer and then the push of the same unit to show the gain. The fixture keeps
 * the Knight's record from the start, from which the pushed cards are copied, and a handle that
 * turns null once the window is gone. Refusals, timeouts and a failed video claim are expected to
 * close the window.
 */
#include "cards/train/train_unit_window.hpp"

#include "account/account_test.hpp"
#include "cards/info/unit_content_info.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/sdk/local_reports.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "game/cards/game_card_service.hpp"
#include "store/service/store_service.hpp"
#include "store/service/store_test.hpp"
#include "ui/windows/seams.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::cards {
namespace {

namespace shop = protocol::shop;
using Code = shop::OperationResult::ResultCode;
using testing::Contains;
using testing::HasSubstr;

shop::OperationResult Result(Code code = Code::OK) {
    return {.resultCode = code};
}

// The test answers in place of the shop service, and pushes the trained card itself.
class TrainWindow : public store::StoreTest {
protected:
    TrainWindow() { _unit = game::CardsManager::Current().GetUnitCardInfo("Knight"); }

    static store::StoreService& Store() { return net::Service<store::StoreService>(); }

    // Builds an offer for the Knight in which each batch is a number of trainings with its price,
    // and the points follow as number times 20: the batch of 5 costs 270 and gives 100. An empty
    // list leaves the offer with its single cost of 60 and its 20 points.
    game::UserTrainingCardInfo SilverOffer(std::vector<std::pair<int, int>> batches = {
                                               {1, 60}, {5, 270}, {10, 500}}) const {
        game::UserTrainingCardInfo card{.trainingCardId = 7, .unitCardName = "Knight", .cost = 60, .points = 20};
        for (const auto& [number, cost] : batches) card.trainCostInfos.push_back({number, cost, number * 20});
        return card;
    }
    // An offer for the same unit, paid by watching a video: it has no price, and its one batch
    // gives 40 points.
    static game::UserTrainingCardInfo VideoOffer() {
        return {.trainingCardId = 1001,
                .unitCardName = "Knight",
                .points = 40,
                .trainCostInfos = {{.trainNumber = 1, .points = 40}},
                .isTrainingByAdv = true};
    }

    TrainUnitWindow& Open(game::UserTrainingCardInfo card) {
        Handle<ui::Window> made;
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::Train,
                                                 game::TrainUnitWindowParameters{std::move(card)},
                                                 [&](ui::Window* window) { made = window; });
        Do("await-window Train");
        _window = dynamic_cast<TrainUnitWindow*>(made.Get());
        return *_window;
    }
    // True while the handle still finds its window, so time must pass after a close before this is
    // asked.
    bool IsOpen() const { return _window != nullptr; }
    std::string Label(std::string_view path) const {
        return _window->Object().FindChild(path)->Get<Text>().PlainText();
    }
    const Button& Control(std::string_view path) const { return _window->Object().FindChild(path)->Get<Button>(); }
    void SetSilver(int silver) {
        Do(fmt::format("server set silver {}", silver));
        Profile().Silver.SetValue(silver);
    }
    // Hands a message to the store service as if it had come from the server, then takes one step
    // so that the window can react.
    template <class Message>
    void Answer(Message message) {
        Receive<store::StoreService>(protocol::Wrap(std::move(message)));
        Step();
    }
    // The collection's update goes to the card service, not the store, just as a push separate
    // from the shop's response.
    void Push(game::UnitCardInfo unit) {
        Receive<game::GameCardService>(
            protocol::Wrap(game::UpdateCardCollectionNotify{.unitCardInfo = std::move(unit)}));
        Step();
    }
    // The trained card as the server pushes it.
    game::UnitCardInfo Trained(int points) const {
        // A copy, so the fixture's own record keeps the old points for later sums.
        game::UnitCardInfo trained = *_unit;
        trained.points = points;
        return trained;
    }
    int ShownPoints() const {
        return _window->Object().FindInChildren<UnitContentInfo>(Inactive::Include)->Record()->points;
    }

    game::UnitCardPtr _unit;
    Handle<TrainUnitWindow> _window;
};

TEST_F(TrainWindow, AnOfferWithoutBatchesSellsOneAndTheBatchButtonStepsRoundTheOthers) {
    game::UserTrainingCardInfo bare = SilverOffer({});
    Open(bare);
    EXPECT_EQ(Label("Batch/Label"), "x1");
    EXPECT_EQ(Label("Silver/Experience"), "+20 experience for 60 ");
    ui::WindowsManager::Current().CloseWindow(*_window);
    Wait(0.5);

    Open(SilverOffer());
    std::string seen = Label("Batch/Label");
    // Three taps over three batches pass x5 and x10 and come round to x1. The extra tap after the
    // loop lands on x5, whose text must show 100 points for 270.
    for (int click = 0; click < 3; ++click) {
        Do("tap Batch");
        seen += " " + Label("Batch/Label");
    }
    EXPECT_EQ(seen, "x1 x5 x10 x1");
    Do("tap Batch");
    EXPECT_EQ(Label("Silver/Experience"), "+100 experience for 270 ");
}

TEST_F(TrainWindow, SilverEqualToThePriceIsEnoughAndOneLessOffersToBuySome) {
    Open(SilverOffer());
    // One below the price of 60. The refusal is local, so the button stays in use for another try.
    SetSilver(59);
    Do("tap Controls/Train\nawait-window NotEnoughMoney");
    EXPECT_TRUE(Control("Controls/Train").Usable());
    Do("key back\nawait-window Train");

    SetSilver(60);
    Do("tap Controls/Train");
    // No answer is given here, so the request is still open and both controls must be off: a
    // second tap would pay again, and a new batch would no longer match what was asked.
    EXPECT_FALSE(Control("Controls/Train").Usable());
    EXPECT_FALSE(Control("Controls/Batch").Usable());
}

TEST_F(TrainWindow, ATrainingWaitsForItsOwnUnitsPushThenShowsTheGainAndKeepsTheBatch) {
    SetSilver(1000);
    auto& window = Open(SilverOffer());
    int trained = 0;
    window.OnUnitTrained.Subscribe(&window, [&] { ++trained; });
    Do("tap Batch\ntap Controls/Train");
    // Taken before any push, so the gain is measured from the untrained state.
    const int before = _unit->points;

    // The renewed offer lists x10 first. A window that fell back to the first batch would show
    // x10, so the label x5 proves that the chosen batch was kept.
    game::UserTrainingCardInfo after = SilverOffer({{10, 500}, {5, 270}});
    after.points = 25;
    // Both offers are for the Knight and the video one comes first. Taking the first match for the
    // unit would leave a batch of one, so the window has to find its own offer again.
    Answer(shop::TrainCardResponse{.result = Result(), .trainingCards = {VideoOffer(), after}});
    EXPECT_TRUE(Control("Controls/Train").Usable());
    EXPECT_EQ(Label("Batch/Label"), "x5");
    EXPECT_THAT(LocalReports::Current().To("analytics"), Contains(HasSubstr("item=train_unit_knight")));

    // A push for another unit may arrive in between. Three seconds without a callback show that it
    // is not taken for the trained one.
    game::UnitCardInfo other = *game::CardsManager::Current().GetUnitCardInfo("Golem");
    Push(other);
    Wait(3);
    EXPECT_EQ(trained, 0);

    // The batch of 5 gives 5 times 20 points, hence 100 more. The callback must come exactly once,
    // and the window stays open for further training.
    Push(Trained(before + 100));
    Wait(3);
    EXPECT_EQ(trained, 1);
    EXPECT_EQ(ShownPoints(), before + 100);
    EXPECT_TRUE(IsOpen());
}

TEST_F(TrainWindow, ARefusedOrUnansweredTrainingClosesTheWindow) {
    SetSilver(1000);
    for (const bool answered : {true, false}) {
        Open(SilverOffer());
        Do("tap Controls/Train");
        if (answered) {
            Answer(shop::TrainCardResponse{.result = Result(Code::TRAININIG_CARD_FAILED)});
        } else {
            // The expected error is announced before the wait, since the timeout is logged while
            // the time runs.
            ExpectError("Request error (TIMEOUT)");
            Wait(net::DEFAULT_TIMEOUT + 1);
        }
        Wait(0.5);
        EXPECT_FALSE(IsOpen()) << answered;
    }
}

TEST_F(TrainWindow, AUnitAtTheEndOfItsTrainingKeepsItsControlsInSightButOutOfUse) {
    // Blocked and gone are different here: the two buttons stay visible but do not react, while
    // the experience text is taken away.
    game::UserTrainingCardInfo full = SilverOffer();
    full.maxTrainingReached = true;
    Open(full);
    Do("expect MaxReached\nexpect-blocked Controls/Train\nexpect-blocked Batch\nexpect-gone Silver/Experience");
}

TEST_F(TrainWindow, AnOfferForAUnitThatIsNotInTheCollectionClosesTheWindow) {
    game::UserTrainingCardInfo stranger = SilverOffer();
    stranger.unitCardName = "Nobody";
    Handle<ui::Window> made;
    // Opened by hand because the fixture's Open waits for the window and dereferences it, and here
    // none is left to find.
    ui::WindowsManager::Current().OpenWindow(ui::WindowType::Train, game::TrainUnitWindowParameters{stranger},
                                             [&](ui::Window* window) { made = window; });
    Wait(0.5);
    EXPECT_FALSE(made);
}

// The overlay stands for the video's controls being off: it comes down with the claim's answer, whatever it is.
TEST_F(TrainWindow, AWatchedVideoIsClaimedBehindTheOverlayAndAFailedClaimClosesTheWindow) {
    // The store needs to know the video offer before a window for it can claim it.
    Answer(shop::UserTrainingCardsResponse{.result = Result(), .trainingCards = {VideoOffer()}});
    for (const bool ok : {true, false}) {
        Open(VideoOffer());
        EXPECT_EQ(Label("Video/Experience"), "+40 experience for one video");
        auto& video = *_window->Object().FindInChildren<ui::IRewardedVideoController>(Inactive::Include);
        // Raised directly, in place of playing a video to its end.
        video.OnRewardedVideoFinished.Raise();
        EXPECT_TRUE(ui::WindowsManager::Current().IsProgressShown());
        Answer(
            shop::TrainAdvertisimentCardResponse{.result = Result(ok ? Code::OK : Code::ADV_TRAINING_NOT_AVAILABLE)});
        EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown());
        Answer(shop::UserTrainingCardsResponse{.result = Result(), .trainingCards = {VideoOffer()}});
        // After a good claim the window stays, shows 40 points more once the push is in, and is
        // closed by the test. After a failed one the test closes nothing, so the final check shows
        // that the window went by itself.
        if (ok) {
            Push(Trained(_unit->points + 40));
            Wait(3);
            EXPECT_EQ(ShownPoints(), _unit->points + 40);
            ui::WindowsManager::Current().CloseWindow(*_window);
        }
        Wait(0.5);
        EXPECT_FALSE(IsOpen());
    }
}

}  // namespace
}  // namespace mg::cards
