#include "battle/engine/pipeline/game_events_executor.hpp"

#include "engine/world_fixture.hpp"

namespace mg::battle {
namespace {

using testing::ElementsAre;

struct Item : IPendingGameEvent {
    Item(std::string name, std::string& started, bool isImmediate)
        : name(std::move(name)), started(started), isImmediate(isImmediate) {}

    void Execute(Completion onComplete) override {
        started += name;
        complete = onComplete;
        if (isImmediate) complete();
    }

    std::string name;
    std::string& started;
    bool isImmediate;
    Completion complete;
};

struct KeptItem : Item, INotClearableGameEvent {
    using Item::Item;
};

class Executor : public WorldTest {
protected:
    Executor() {
        executor.OnGameEventsQueueEmpty.Subscribe(
            &executor, [this](const IPendingGameEvent& last) { emptied += static_cast<const Item&>(last).name; });
    }

    template <class T = Item>
    std::shared_ptr<T> Enqueue(std::string name, bool isImmediate) {
        const auto item = std::make_shared<T>(name, started, isImmediate);
        executor.Enqueue(item);
        return item;
    }

    GameEventsExecutor executor;
    std::string started;
    std::string emptied;
};

TEST_F(Executor, RunsOneItemAtATimeAndIgnoresASecondCompletion) {
    const auto first = Enqueue("a", false);
    Enqueue("b", true);
    const auto third = Enqueue("c", false);
    Enqueue("d", true);
    EXPECT_EQ(started, "a");

    first->complete();
    first->complete();
    EXPECT_EQ(started, "abc");
    EXPECT_FALSE(executor.IsBypassing());

    third->complete();
    EXPECT_EQ(started, "abcd");
    EXPECT_EQ(emptied, "d");
    EXPECT_TRUE(executor.IsBypassing());
}

TEST_F(Executor, ALongRunOfImmediateItemsDoesNotOverflowTheStack) {
    const auto first = Enqueue("", false);
    for (int i = 0; i < 20'000; ++i) Enqueue(".", true);
    first->complete();
    EXPECT_EQ(started.size(), 20'000u);
}

TEST_F(Executor, ClearForgetsTheCurrentItemAndKeepsOnlyThoseThatMustSurvive) {
    const auto forgotten = Enqueue("a", false);
    Enqueue("b", true);
    Enqueue<KeptItem>("C", false);
    Enqueue<KeptItem>("D", true);

    executor.Clear();
    forgotten->complete();
    EXPECT_EQ(started, "aC");
    EXPECT_EQ(emptied, "");
}

TEST_F(Executor, ListenersHearTheirExactClassEvenAfterOneFails) {
    int heard = 0;
    const auto failing = executor.SubscribeToOnGameEventExecuted<Item>([] { throw std::runtime_error("deaf"); });
    auto counting = executor.SubscribeToOnGameEventExecuted<Item>([&] { ++heard; });
    Enqueue<KeptItem>("A", true);
    Enqueue("b", true);
    EXPECT_EQ(heard, 1);
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("Exception during event type Item"), "deaf"));
}

}  // namespace
}  // namespace mg::battle
