/*
 * Covers what runs later or in turn, and the values that tell others of a change. Task queues and
 * joins are driven by calling their completion callbacks by hand, delayed calls by letting the
 * world's time pass. Callbacks write to a string, a list or a counter, so that a test can compare
 * the order and number of calls, including those made after the owner is gone.
 */
#include "core/reactive/lazy_rx_property.hpp"
#include "core/reactive/user_property.hpp"
#include "core/tasks/behaviour_extensions.hpp"
#include "core/tasks/micro_services_container.hpp"
#include "core/tasks/multi_action.hpp"
#include "core/tasks/sequel_task_processor.hpp"
#include "engine/async/clock.hpp"
#include "engine/world_fixture.hpp"

namespace mg::core {
namespace {

using testing::ElementsAre;
using Tasks = WorldTest;

TEST_F(Tasks, EachStartsInsideTheCompletionOfTheOneBefore) {
    auto processor = std::make_unique<SequelTaskProcessor>();
    std::deque<std::function<void()>> started;
    // Enqueueing starts nothing. Each task merely hands out its completion, so the test decides
    // when it ends.
    for (int i = 0; i < 3; ++i) processor->EnqueueTask([&](auto onComplete) { started.push_back(onComplete); });
    EXPECT_TRUE(started.empty());

    processor->TryProcessNextTask();
    // With the first task still running, a second call starts nothing.
    processor->TryProcessNextTask();
    ASSERT_EQ(started.size(), 1);
    // The next task starts inside this very call, without another TryProcessNextTask.
    started[0]();
    ASSERT_EQ(started.size(), 2);

    processor.reset();
    // A completion that comes after the processor is gone must be harmless, and the third task
    // stays unstarted.
    started[1]();
    EXPECT_EQ(started.size(), 2);
}

TEST_F(Tasks, ALongRunThatCompletesAtOnceNeitherNestsNorStopsAtAFailure) {
    SequelTaskProcessor processor;
    int done = 0;
    // If each completion started the next task by a nested call, a run of this length would
    // exhaust the stack.
    for (int i = 0; i < 50'000; ++i) {
        processor.EnqueueTask([&done](auto onComplete) {
            onComplete();
            // Thrown after the task has already completed. The remaining tasks still run, and the
            // exception leaves TryProcessNextTask at the end.
            if (++done == 5) throw std::runtime_error("late failure");
        });
    }
    EXPECT_THROW(processor.TryProcessNextTask(), std::runtime_error);
    EXPECT_EQ(done, 50'000);
}

TEST_F(Tasks, AJoinCountsEachCallbackOnceAndOutlivesItsMaker) {
    int completions = 0, sum = 0;
    std::function<void(int)> first;
    std::function<void()> second;
    {
        MultiAction join;
        first = join.Add([&](int value) { sum += value; });
        second = join.Add([] { throw std::runtime_error("still counts"); });
        join.WaitForCompletion([&] { ++completions; });
        // A join takes one waiter: this callback is not called, or the count would pass 1.
        join.WaitForCompletion([&] { completions += 100; });
    }
    first(1);
    // The repeated call still delivers its value, so the sum is 1 + 2 = 3, but it does not stand
    // in for the second callback, and the join stays open.
    first(2);
    EXPECT_EQ(completions, 0);
    // The exception reaches the caller, yet the callback counts as done and the join completes.
    EXPECT_THROW(second(), std::runtime_error);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(sum, 3);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("Illegal state")));
}

TEST_F(Tasks, ADelayedCallKeepsRealTimeAndIsReplacedInItsSlot) {
    Clock::Current().SetTimeScale(2);
    auto& runner = SceneObject::Create("Runner").Add<Component>();
    RoutineHandle slot;
    std::string calls;
    ExecuteDelayedRealtime(runner, 2, [&] { calls += "replaced"; }, slot);
    Pass(1);
    // Taking the same slot cancels the call before it, one second ahead of its time, and starts a
    // new wait of two real seconds, which the doubled time scale does not shorten: 1.9 + 0.1.
    ExecuteDelayedRealtime(runner, 2, [&] { calls += "late "; }, slot);
    ExecuteDelayed(runner, 0, [&] { calls += "next "; });
    // With the last argument true a delay of zero runs at once, so "now" comes before "next",
    // which was asked for earlier but waits for a frame.
    ExecuteDelayed(runner, 0, [&] { calls += "now "; }, true);
    ExecuteDelayed(runner, 3, [&] { calls += "orphan"; });
    Pass(1.9);
    EXPECT_EQ(calls, "now next ");
    Pass(0.1);
    // The call still pending goes with its runner, so "orphan" is not heard in the two seconds
    // that follow.
    runner.Object().Destroy();
    Pass(2);
    EXPECT_EQ(calls, "now next late ");
}

TEST_F(Tasks, MicroServicesAreFoundByBaseAndLeaveInOrderOfArrival) {
    // Declared before the container, since the services write to it by reference up to their
    // removal.
    std::string calls;
    struct Named : SimpleMicroService {
        Named(std::string& log, char letter) : calls(log), name(letter) {}
        void OnRegistered() override { calls += {'+', name}; }
        void OnUnregistered() override { calls += {'-', name}; }
        std::string& calls;
        char name;
    };
    struct Special : Named {
        using Named::Named;
    };
    MicroServicesContainer container;
    const auto first = std::make_shared<Named>(calls, 'a');
    container.RegisterMicroService(first);
    // Registering the same service again has no effect: "+a" appears once in the log, and so does
    // "-a".
    container.RegisterMicroService(first);
    auto& second = container.RegisterMicroService<Special>(calls, 'b');

    // Special is found through its base Named, in order of registration.
    EXPECT_THAT(container.GetMicroServices<Named>(), ElementsAre(first.get(), &second));
    EXPECT_EQ(container.GetMicroService<Special>(), &second);
    container.DestroyMicroServices();
    EXPECT_EQ(calls, "+a+b-a-b");
}

using Properties = WorldTest;

TEST_F(Properties, OnlyTheStrictOneIgnoresAnEqualValue) {
    UserProperty<int> plain("Plain");
    StrictOnChangeUserProperty<int> strict("Strict");
    std::vector<int> heard;
    const auto note = [&](int value) { heard.push_back(value); };
    const std::array listening{plain.OnValueChanged.Subscribe(note), strict.OnValueChanged.Subscribe(note)};
    for (int i = 0; i < 2; ++i) {
        plain.SetValue(1);
        strict.SetValue(2);
    }
    // The plain property announces 1 in both rounds, the strict one its 2 in the first round
    // alone.
    EXPECT_THAT(heard, ElementsAre(1, 2, 1));
}

TEST_F(Properties, ALazyMirrorPublishesOnlyTheLastValueAndOnlyWhenApplied) {
    Event<int> watched;
    LazyRxProperty<int> mirror;
    std::vector<int> shown;
    const auto listening = mirror.OnValueApplied.Subscribe([&](int value) { shown.push_back(value); });
    mirror.Init(1, watched);
    EXPECT_FALSE(mirror.Apply());
    // Raised values wait in the mirror: the 3 overwrites the 2, and Value stays at 1 until Apply.
    watched.Raise(2);
    watched.Raise(3);
    EXPECT_EQ(mirror.Value(), 1);
    EXPECT_TRUE(mirror.Apply());
    // Forced, Apply announces the 3 again although nothing new has come.
    EXPECT_TRUE(mirror.Apply(true));
    EXPECT_THAT(shown, ElementsAre(1, 3, 3));

    // Ends the subscription to the watched event, after which the mirror must not be applied
    // without a new Init.
    mirror.CleanUp();
    EXPECT_FALSE(watched.HasListeners());
    EXPECT_THROW(mirror.Apply(), std::logic_error);
}

}  // namespace
}  // namespace mg::core
