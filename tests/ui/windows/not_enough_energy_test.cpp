/*
 * Drives the dialog offered when energy runs out, with a probe in place of the rewarded video so
 * that the test decides when each answer comes. Open() asks for the window, the probe stores the
 * callbacks the dialog gives it, and the test calls them: first the refill's news, which lets the
 * dialog show, then the outcome of the video. Each closing is expected to add one entry to the
 * shared list of results, however many answers follow.
 */
#include "ui/windows/dialogs/not_enough_energy_dialog.hpp"

#include <gmock/gmock.h>

#include "app/ads/ads_rewards_service.hpp"
#include "engine/reflection/describe.hpp"
#include "support/game_test.hpp"
#include "ui/windows/seams.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::ui {
namespace {

using Result = NotEnoughEnergyDialog::Result;
using testing::ElementsAre;
using testing::IsEmpty;

// The refill as the adventure offers it, answering only when the test says so.
class ProbeRefill : public app::IAdsReward, public IRefillEnergyReward {
public:
    app::AdsRewardType Type() const override { return app::AdsRewardType::RefillEnergy; }
    bool Available() const override { return true; }
    std::int64_t NextVideoTimeoutInMillis() const override { return 0; }
    // The callback is kept and not called, so the dialog stays waiting until the test invokes it.
    void Consume(ConsumeCallback callback) override { consumed = std::move(callback); }
    void ChangeCurrentBattle(std::string zoneName, int battleNumber, std::function<void()> onComplete) override {
        // Joins the zone and the number into one string, so that a single comparison checks both:
        // "Marsh 3".
        battle = fmt::format("{} {}", zoneName, battleNumber);
        informed = std::move(onComplete);
    }

    std::string battle;
    std::function<void()> informed;
    ConsumeCallback consumed;
};

// Stands in for the video controller on the window's own object and counts requests to watch
// without playing anything.
class ProbeVideo : public Component, public IRewardedVideoController {
public:
    app::IAdsReward& Reward() override { return refill; }
    void WatchVideo() override { ++watched; }

    ProbeRefill refill;
    int watched = 0;
};
MG_COMPONENT(ProbeVideo, Component);

class EnergyDialog : public GameTest {
protected:
    EnergyDialog() {
        Template("WindowsManager").Instantiate();
        Step();
    }

    // With a video offer unless told otherwise.
    void Open(bool withVideo = true) {
        NotEnoughEnergyParameters parameters{.price = 30,
                                             .resultAction = [this](Result result) { results.push_back(result); },
                                             .zoneName = "Marsh",
                                             .battleNumber = 3};
        WindowsManager::Current().OpenWindow(WindowType::NotEnoughEnergy, std::move(parameters), [&](Window* window) {
            // The probe is attached as the window is handed over, so the dialog can find it there
            // when it looks for a video controller.
            if (withVideo) video = &window->Object().Add<ProbeVideo>();
        });
    }

    // A handle, because the probe belongs to the window's object and dies with it.
    Handle<ProbeVideo> video;
    std::vector<Result> results;
};

TEST_F(EnergyDialog, WaitsBehindTheOverlayForTheBattlesRefillAndReportsHowItClosedOnce) {
    struct Case {
        std::string_view commands;
        // Empty where no video is watched; otherwise the answer to give once it has finished.
        std::optional<bool> videoAccepted;
        Result result;
    };
    for (const auto& [commands, videoAccepted, result] : {
             Case{"tap Buy", {}, Result::StartBattleForGold},
             Case{"tap Video", true, Result::StartBattleForViewedRewardedVideo},
             Case{"tap Video", false, Result::Cancel},
             Case{"key back", {}, Result::Cancel},
             Case{"tap Close", {}, Result::Cancel},
         }) {
        SCOPED_TRACE(commands);
        // The cases share one fixture, so the results are emptied each time, and each case must
        // leave no dialog behind for the next.
        results.clear();
        Open();
        Step();
        // Until the refill's news arrives, the dialog exists but is hidden, with the progress
        // overlay above it.
        EXPECT_EQ(Do("windows"), "Loading\nNotEnoughEnergy [hidden]\n[progress]\n");
        EXPECT_EQ(video->refill.battle, "Marsh 3");

        video->refill.informed();
        Do("await-window NotEnoughEnergy\nexpect Buy/Amount 30\n" + std::string(commands));
        if (videoAccepted) {
            EXPECT_EQ(video->watched, 1);
            video->OnRewardedVideoFinished.Raise();
            // The handle is taken before the answer, since the dialog closes on that answer and
            // could not be looked up afterwards by the same means with certainty.
            const Handle dialog = &The<NotEnoughEnergyDialog>();
            video->refill.consumed(*videoAccepted, {});
            // It lives on to the end of the frame, where anything may close it again.
            dialog->Close();
        }
        Step();
        EXPECT_EQ(Do("windows"), "Loading\n");
        // Exactly one result is allowed, which also proves that the second Close() reported
        // nothing.
        EXPECT_THAT(results, ElementsAre(result));
    }
}

TEST_F(EnergyDialog, AnswersThatComeAfterItHasClosedAreIgnored) {
    Open();
    video->refill.informed();
    Do("await-window NotEnoughEnergy\ntap Video");
    video->OnRewardedVideoFinished.Raise();
    // Copied out of the probe, because the probe is gone by the time the late answer is given.
    const auto consumed = video->refill.consumed;
    Do("key back\nwait 0.1");
    consumed(true, {});
    EXPECT_THAT(results, ElementsAre(Result::Cancel));
}

TEST_F(EnergyDialog, GivesUpOnASilentServerAfterThirtySeconds) {
    Open();
    const auto informed = video->refill.informed;
    // Stops one second short of the limit, where the dialog must still be waiting; the two seconds
    // that follow carry it one second past.
    Wait(NotEnoughEnergyDialog::kRefillInfoTimeoutSeconds - 1);
    EXPECT_THAT(results, IsEmpty());
    EXPECT_TRUE(WindowsManager::Current().IsProgressShown());

    Wait(2);
    EXPECT_TRUE(Logged("giving up"));
    EXPECT_EQ(Do("windows"), "Loading\n");
    EXPECT_THAT(results, ElementsAre(Result::Cancel));
    // The news arrives after the dialog has given up, and must neither reopen it nor add a second
    // result.
    informed();
    Step();
    EXPECT_THAT(results, ElementsAre(Result::Cancel));
}

TEST_F(EnergyDialog, WithoutAVideoOfferGoldIsTheOnlyWay) {
    // With no video controller there is no news to wait for, so the window shows without being
    // told and has no Video button.
    Open(false);
    Do("await-window NotEnoughEnergy\nexpect-gone Video\ntap Buy");
    EXPECT_THAT(results, ElementsAre(Result::StartBattleForGold));
}

}  // namespace
}  // namespace mg::ui
