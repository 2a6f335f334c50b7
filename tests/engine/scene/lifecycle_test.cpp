/*
 * Checks the order in which the hooks of components run as objects are made, switched, moved and
 * destroyed, and as scenes change. An Actor passes each hook to a Script kept in the world; the
 * Lifecycle fixture's script writes it down as "name.hook" and then runs the test's own script,
 * which may change the world from within the hook. Tests make objects, Step through frames and
 * compare what Calls returns. The last test needs no world and checks events that change while
 * they are raised.
 */
#include <random>

#include "engine/reflection/describe.hpp"
#include "engine/world_fixture.hpp"

namespace mg {
namespace {

using testing::ElementsAre;

// Reports each of its hooks to the test's script, which may do anything in return.
using Script = std::function<void(class Actor&, std::string_view hook)>;

class Actor : public Component {
    void Tell(std::string_view hook) {
        // An empty script makes the hooks silent, which the fixture's destructor relies on.
        if (const Script& script = World::Current().Local<Script>()) script(*this, hook);
    }
    void OnAwake() override { Tell("wake"); }
    void OnEnable() override { Tell("enable"); }
    void OnStart() override { Tell("start"); }
    void OnUpdate() override { Tell("update"); }
    void OnLateUpdate() override { Tell("late"); }
    void OnDisable() override { Tell("disable"); }
    void OnDestroy() override { Tell("destroy"); }
};
MG_COMPONENT(Actor, Component);

class Lifecycle : public WorldTest {
protected:
    Lifecycle() {
        world.Local<Script>() = [this](Actor& actor, std::string_view hook) {
            // Written down before the test's script runs, so a hook stands ahead of those it sets
            // off itself.
            _calls += fmt::format("{}{}.{}", _calls.empty() ? "" : " ", actor.Object().name, hook);
            if (script) script(actor, hook);
        };
    }
    // This class's members die before the base fixture does, and the stored script refers to them;
    // a hook that ran later would reach a dead _calls.
    ~Lifecycle() override { world.Local<Script>() = nullptr; }

    // Hands over the record and empties it, so the next call returns just what came since.
    std::string Calls() { return std::exchange(_calls, ""); }

    Script script;

private:
    std::string _calls;
};

// The disabled b wakes but is never enabled; c, on an inactive object, doesn't even wake. The
// start waits for the first frame and isn't repeated in the second.
TEST_F(Lifecycle, AllWakeRootFirstThenEnableAndOnlyOnActiveObjects) {
    auto& a = Make(R"(<Actor name="a"><Actor name="b" enabled="false"/><Actor name="c" active="false"/></Actor>)");
    EXPECT_EQ(Calls(), "a.wake b.wake a.enable");
    Step(2);
    EXPECT_EQ(Calls(), "a.start a.update a.late a.update a.late");

    a.SetActive(false);
    // Active itself, c still sleeps under the inactive a. Once a is back, c wakes before a is
    // enabled, and a gets no second start.
    a.Child(1).SetActive(true);
    Step();
    EXPECT_EQ(Calls(), "a.disable");
    a.SetActive(true);
    Step();
    EXPECT_EQ(Calls(), "c.wake a.enable c.enable c.start a.update c.update a.late c.late");
}

TEST_F(Lifecycle, DestructionWaitsForTheEndOfTheFrameAndHooksStillSeeTheChildren) {
    const Handle a = &Make(R"(<Actor name="a"><Actor name="b"/><Actor name="asleep" active="false"/></Actor>)");
    const Handle b = a->FindChild("b");
    // Runs in the destroy hooks too, so b must still hang under a when both are being destroyed.
    script = [&](Actor&, std::string_view) { EXPECT_EQ(b->Parent(), a); };
    Calls();
    a->Destroy();
    // Destroy leaves the object alive until the frame's end, so the handle still holds.
    EXPECT_TRUE(a);
    Step();

    // Both are disabled before either is destroyed, parent first. The child "asleep" never woke
    // and so gets no hook at all.
    EXPECT_THAT(Calls(), testing::EndsWith("b.late a.disable b.disable a.destroy b.destroy"));
    EXPECT_FALSE(b);
    EXPECT_THROW(b->Destroy(), std::logic_error);
}

TEST_F(Lifecycle, AnObjectMayGoWhileItWakesAndAHookThatThrowsIsOnlyLogged) {
    script = [](Actor& actor, std::string_view hook) {
        // Destroyed within its own wake, b gets its destroy but no enable or disable, and its
        // child never wakes.
        if (actor.Object().name == "b" && hook == "wake") actor.Object().DestroyNow();
        // The error ends up in the log, and c is enabled all the same.
        if (actor.Object().name == "c" && hook == "wake") throw std::runtime_error("overslept");
    };
    Make(R"(<Object><Actor name="b"><Actor name="never"/></Actor><Actor name="c"/></Object>)");
    EXPECT_EQ(Calls(), "b.wake b.destroy c.wake c.enable");
    EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("overslept")));
}

TEST_F(Lifecycle, ASceneIsGoneBeforeTheNextWakesButResidentsStay) {
    DefineAsset("scenes/One.xml", R"(<Actor name="one"><Object name="Keeper"/></Actor>)");
    DefineAsset("scenes/Two.xml", R"(<Actor name="two"/>)");
    world.LoadScene("One");
    // LoadScene itself wakes nothing; the scene comes in with the next Step.
    EXPECT_EQ(Calls(), "");
    Step();
    const Handle keeper = world.Root().FindChild("Keeper");
    // Keeper lies inside the object "one" and would go with it when scene One is dropped.
    keeper->MakeResident();

    // A failed load logs one error and leaves One standing, as the name checked further down
    // shows.
    const auto missing = world.LoadScene("Nowhere");
    Step();
    EXPECT_EQ(missing->state, SceneLoad::State::Failed);
    EXPECT_EQ(TakeErrors().size(), 1);

    // With false the load runs to full progress but the old scene stays until allowActivation is
    // set.
    const auto load = world.LoadScene("Two", false);
    Step();
    EXPECT_EQ(load->Progress(), 1);
    EXPECT_EQ(world.SceneName(), "One");
    Calls();
    load->allowActivation = true;
    Step();
    EXPECT_THAT(Calls(), testing::StartsWith("one.disable one.destroy two.wake"));
    EXPECT_TRUE(keeper);
}

TEST_F(Lifecycle, ReparentingCanKeepThePlaceInTheWorldEvenUnderAMirror) {
    auto& mirror = Make(R"(<Object pos="100 50" scale="-2 2" rotation="30" size="300"/>)");
    auto& card = Make(R"(<Object anchor="fill-top" size="0 80" rotation="10"/>)");
    const auto before = card.WorldCorners();
    card.SetParent(&mirror, Keep::World);
    // Compares corner by corner, so corners swapped by the mirror's negative scale would show.
    for (int i = 0; i < 4; ++i) EXPECT_LT(glm::distance(card.WorldCorners()[i], before[i]), 0.01f);
    // By now card lies under mirror, so this would close a circle.
    EXPECT_THROW(mirror.SetParent(&card), std::logic_error);
}

// The sanitizers judge memory; the test itself checks that every component's hooks come in a legal order.
TEST_F(Lifecycle, SurvivesRandomChangesFromHooksEventsAndRoutines) {
    // A fixed seed, so that a failing run can be repeated.
    std::mt19937 random(7);
    std::vector<Handle<Actor>> actors;
    // The last of wake, enable or disable that an actor had. An entry goes with the destroy hook,
    // so a new actor at the same address starts from the empty state again.
    std::map<const Actor*, std::string> states;
    Event<> bell;
    int budget = 0;

    // Makes one random change. The change may run hooks, bells or clean-ups that call meddle
    // again, so it can nest; budget limits this to 20 changes a frame.
    const std::function<void()> meddle = [&] {
        // Handles of actors that are gone compare equal to nullptr, so pick chooses among living
        // ones.
        std::erase(actors, nullptr);
        if (budget-- <= 0) return;
        const auto pick = [&] { return actors.empty() ? nullptr : actors[random() % actors.size()].Get(); };
        Actor* actor = pick();
        // Without a living actor the choice is 0, which makes a new one.
        switch (actor ? random() % 14 : 0) {
        case 0:
        case 1:
        case 2: return void(Make(R"(<Actor><Actor name="child"/></Actor>)", actor ? &actor->Object() : nullptr));
        case 3: return actor->Object().Destroy();
        case 4: return actor->Object().DestroyNow();
        case 5: return actor->DestroyComponent();
        // True for two of the three remainders, so objects are switched on more often than off.
        case 6: return actor->Object().SetActive(random() % 3);
        case 7: return actor->SetEnabled(random() % 3);
        case 8: return actor->Object().SetParent(nullptr);
        case 9:
            // Moving an object into its own subtree would throw, so such a pair is passed over.
            if (Actor* other = pick(); !other->Object().IsWithin(actor->Object()))
                actor->Object().SetParent(&other->Object());
            return;
        case 10: return bell.Subscribe(actor, meddle);
        case 11: return bell.Raise();
        case 12: return actor->StopAllRoutines();
        default:
            actor->StartRoutine([&, owner = Handle(actor)]() -> Routine {
                // A shared_ptr calls its deleter even for a null pointer, so the world is also
                // meddled with at the moment the routine is torn down.
                for (const std::shared_ptr<void> cleanUp(nullptr, [&](void*) { meddle(); });;) {
                    meddle();
                    co_await NextFrame();
                    // A routine must not go on while its object is inactive.
                    EXPECT_TRUE(owner->Object().ActiveInHierarchy());
                }
            });
        }
    };
    // Pairs a hook with a state it may come in. For example, destroy may follow wake or disable
    // but not enable, so an enabled actor has to be disabled first.
    const std::multimap<std::string_view, std::string> follows = {
        {"wake", ""},       {"enable", "wake"},    {"enable", "disable"}, {"start", "enable"},   {"update", "enable"},
        {"late", "enable"}, {"disable", "enable"}, {"destroy", "wake"},   {"destroy", "disable"}};
    script = [&](Actor& actor, std::string_view hook) {
        const auto [first, last] = follows.equal_range(hook);
        EXPECT_TRUE(std::any_of(first, last, [&](const auto& rule) { return rule.second == states[&actor]; })) << hook;
        if (hook == "wake") actors.emplace_back(&actor);
        // start, update and late leave the state at "enable". The state is set before meddle runs,
        // because nested hooks of the same actor are judged by it.
        if (hook == "wake" || hook == "enable" || hook == "disable") states[&actor] = hook;
        if (hook == "destroy") states.erase(&actor);
        if (random() % 3 == 0) meddle();
    };

    for (int frame = 0; frame < 1500 && !HasFailure(); ++frame) {
        budget = 20;
        meddle();
        Step();
        // Empties the record, which would otherwise grow through 1500 frames.
        Calls();
    }
    // Keeps the hooks and clean-ups of the final destruction from making new actors.
    budget = 0;
    for (SceneObject* object : world.Root().Children()) object->Destroy();
    Step();
    EXPECT_TRUE(states.empty()) << "some never got their destroy hook";
    // The script refers to locals of this test and must not outlive them.
    script = nullptr;
}

// The outer raise runs first0, whose handler removes second, adds added and raises again. The
// inner raise reaches first1, owned, last1 and added. Then the owner and the event itself go, yet
// the outer raise still reaches last0; it skips owned, which is gone, and added, which came after
// its start.
TEST(Events, ARaiseReachesThosePresentAtItsStartLessThoseRemovedSince) {
    auto event = std::make_unique<Event<int>>();
    auto owner = std::make_unique<Tracked>();
    std::string heard;
    Subscription second, added;
    // Kept in a local, since a subscription ends when its Subscription is reset.
    const auto first = event->Subscribe([&](int depth) {
        heard += fmt::format("first{} ", depth);
        if (depth == 1) return;
        second.Reset();
        added = event->Subscribe([&] { heard += "added "; });
        event->Raise(1);
        owner.reset();
        event.reset();
    });
    second = event->Subscribe([&] { heard += "second "; });
    event->Subscribe(owner.get(), [&] { heard += "owned "; });
    const auto last = event->Subscribe([&](int depth) { heard += fmt::format("last{} ", depth); });

    event->Raise(0);
    EXPECT_EQ(heard, "first0 first1 owned last1 added last0 ");
}

}  // namespace
}  // namespace mg
