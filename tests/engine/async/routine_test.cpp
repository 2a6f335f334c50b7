/*
 * Runs coroutines on a stepped world and checks when each wait ends, what stops a routine and
 * where its errors go. Routines belong to the runner component, and most of them append a word to
 * notes, so the order of words shows the order of resumption.
 */
#include <thread>

#include "engine/async/clock.hpp"
#include "engine/async/dispatcher.hpp"
#include "engine/world_fixture.hpp"

namespace mg {
namespace {

class Routines : public WorldTest {
protected:
    // Both arguments are taken by value because the coroutine outlives the call that starts it.
    Routine Note(Wait wait, std::string text) {
        co_await wait;
        notes += text;
    }

    Component& runner = SceneObject::Create("Runner").Add<Component>();
    std::string notes;
};

TEST_F(Routines, EachWaitEndsOnItsOwnClock) {
    // At double speed one scaled second takes 30 frames of 1/60 s: after 29 the wait is one frame
    // short, and the next step ends it together with the routine that joins it.
    Clock::Current().SetTimeScale(2);
    runner.StartRoutine(Note(RealTime(std::chrono::milliseconds::max()), "never "));
    runner.StartRoutine(Note(RealSeconds(1), "real "));
    const auto scaled = runner.StartRoutine(Note(Seconds(1), "scaled "));
    runner.StartRoutine(Note(EndOfFrame(), "end "));
    runner.StartRoutine(Note(Seconds(0), "zero "));
    runner.StartRoutine(Note(Until([] { return true; }), "met "));
    runner.StartRoutine([&]() -> Routine {
        co_await scaled;
        notes += "joined ";
    });
    EXPECT_EQ(notes, "met ");
    Step(29);
    EXPECT_EQ(notes, "met zero end ");
    EXPECT_NEAR(world.RealSecondsUntilDue(), 1.0 / 60, 1e-4);
    Step();
    EXPECT_EQ(notes, "met zero end scaled joined ");

    Clock::Current().SetTimeScale(0);
    runner.StartRoutine(Note(Seconds(0.1), "frozen "));
    // A huge step ends the real second, but neither the wait on the frozen clock nor the one of
    // milliseconds::max.
    world.Step(1e9);
    EXPECT_EQ(notes, "met zero end scaled joined real ");
}

TEST_F(Routines, OutliveDisablingButNotDeactivationWhichRunsTheirCleanUp) {
    runner.StartRoutine([&]() -> Routine {
        // The deleter runs even for a null pointer, so "hidden" is noted when the coroutine's
        // frame is destroyed, here on deactivation.
        const std::shared_ptr<void> overlay(nullptr, [&](void*) { notes += "hidden"; });
        for (;;) co_await Note(NextFrame(), "tick ");
    });
    StartTask(Note(Seconds(1), " task"));
    runner.SetEnabled(false);
    Step();
    runner.Object().SetActive(false);
    EXPECT_FALSE(runner.StartRoutine(Note(NextFrame(), "inactive")).Running());
    runner.Object().SetActive(true);
    Pass(1);
    EXPECT_EQ(notes, "tick hidden task");
}

TEST_F(Routines, StoppedFromWithinOneGoesOnToItsNextWait) {
    runner.StartRoutine([&]() -> Routine {
        // The body runs on to its next co_await after its owner is gone, but is not resumed from
        // there.
        runner.Object().DestroyNow();
        notes += "still here";
        co_await Note(NextFrame(), "too late");
    });
    Step(2);
    EXPECT_EQ(notes, "still here");
}

TEST_F(Routines, AnErrorClimbsToTheAwaitingRoutineAndThenToTheLog) {
    const auto failing = []() -> Routine {
        co_await NextFrame();
        throw std::runtime_error("tripped");
    };
    const auto outer = runner.StartRoutine([&]() -> Routine {
        co_await failing();
        notes += "went on";
    });
    Step();
    EXPECT_TRUE(outer.Failed());
    EXPECT_EQ(notes, "");
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("tripped"));
}

TEST_F(Routines, AnAnswerPostedByAnotherThreadResumesOnTheFrameLoop) {
    const Pending<int> answer;
    runner.StartRoutine(Note(answer.Arrival(), "arrived"));
    // The dispatcher is fetched on this thread, before the other one starts. After join the post
    // has surely been made, yet the answer arrives only with the next step.
    std::thread([answer, dispatcher = Dispatcher::Current()] { dispatcher->Post([answer] { answer(42); }); }).join();
    EXPECT_FALSE(answer.Arrived());
    Step();
    EXPECT_EQ(notes, "arrived");
    EXPECT_EQ(answer.Value(), 42);
}

}  // namespace
}  // namespace mg
