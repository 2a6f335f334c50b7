// A world in which animations write down what they call.
#pragma once

#include "engine/animation/clip.hpp"
#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/world_fixture.hpp"

namespace mg {

// Kept as a local of the world, so that handlers and state behaviours can write to it without a
// reference to the test.
struct Journal {
    std::string text;

    // Separates entries with one space and puts none before the first, so expected strings can be
    // written as plain word lists.
    static void Write(std::string_view entry) {
        std::string& text = World::Current().Local<Journal>().text;
        text.append(text.empty() ? "" : " ").append(entry);
    }
};

// Handlers and fields for templates to aim at. The handlers differ in parameter type, and those
// that write put their argument into the entry, so the journal shows what was passed as well as
// what was called.
class Witness : public Component, public IAnimationListener {
public:
    enum class Mood { Calm, Angry };

    float level = 0;
    int count = 0;
    // Counts the callbacks after a pose is applied, which lets a test check how often that
    // happens.
    int applied = 0;

    void Say(const std::string& text) { Journal::Write(text); }
    void attack(int weapon) { Say(fmt::format("attack{}", weapon)); }
    void Record(const AnimationEvent& event) { Say(fmt::format("{}{}", event.stringValue, event.intValue)); }
    void Measure(float value) { Say(fmt::format("{}", value)); }
    void Flag(bool value) { Say(fmt::format("{}", value)); }
    void Feel(Mood mood) { Say(std::string(EnumName(mood))); }
    void Done() { Say("done"); }
    // Destroys the object while the caller is still delivering the event, so the caller must not
    // touch it afterwards.
    void Vanish() { Object().DestroyNow(); }
    void Fail() { throw std::runtime_error("a broken handler"); }

    void OnAnimationApplied() override { ++applied; }
};
// Templates refer to these names, so renaming a member means changing the markup in the tests as
// well.
MG_COMPONENT(Witness, Component, level, count, Say, attack, Record, Measure, Flag, Feel, Done, Vanish, Fail);

class AnimationTest : public WorldTest {
protected:
    // What has been called since the last look.
    std::string Heard() { return std::exchange(world.Local<Journal>().text, {}); }

    // Plays the template for that much game time at several paces, and expects the same calls from each.
    void ExpectAtAnyPace(const std::string& xml, double seconds, std::string_view calls) {
        // At 5 frames a second and scale 2.25 one step covers 0.45 s of game time, so several
        // events or states often fall into a single frame.
        for (const auto& [rate, scale] : {std::pair{5, 1.f}, {60, 1.f}, {240, 1.f}, {5, 2.25f}, {60, 2.25f}}) {
            Clock::Current().SetTimeScale(scale);
            // A handle rather than a reference, because the template may destroy its own object
            // during the run.
            const Handle object = &Make(xml);
            // Steps take real time, hence the division by the scale. The last step is cut short so
            // that the total is exact: 0.31 s at 5 frames a second is a step of 0.2 and one of
            // 0.11.
            for (double left = seconds / scale; left > 0; left -= 1.0 / rate) world.Step(std::min(left, 1.0 / rate));
            // Destroyed before the journal is read, so it cannot write into the next round.
            if (object) object->DestroyNow();
            EXPECT_EQ(Heard(), calls) << rate << " frames a second at time scale " << scale;
        }
        // The scale belongs to the shared clock and would otherwise carry over into the rest of
        // the test.
        Clock::Current().SetTimeScale(1);
    }

    // The template's second line is the wrong one.
    void ExpectRefused(const std::string& xml, const std::string& complaint) {
        using testing::HasSubstr;
        EXPECT_THAT([&] { Make(xml); },
                    testing::ThrowsMessage<AssetError>(testing::AllOf(HasSubstr(".xml:2:"), HasSubstr(complaint))));
    }
};

}  // namespace mg
