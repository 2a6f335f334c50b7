/*
 * Runs particle systems and checks how many particles exist, where they are and when the system
 * reports its end. Every system carries a Witness whose Done handler is called on stopping, so the
 * journal shows how often an end was reported. Emission and motion must depend on elapsed time and
 * not on the number of frames.
 */
#include "engine/animation/animation_fixture.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/math/random.hpp"

namespace mg {
namespace {

class Particles : public AnimationTest {
protected:
    // Children go inside the system, so nested particle systems form one family with it.
    ParticleSystem& System(std::string_view fields, std::string_view children = "") {
        return Make(fmt::format(
                        R"(<ParticleSystem playOnEnable="true" onStopped="Done" {}><Witness/>{}</ParticleSystem>)",
                        fields, children))
            .Get<ParticleSystem>();
    }
};

TEST_F(Particles, AreTheSameInNumberAndPlaceAtAnyFrameRate) {
    std::vector<Vec2> lastPlaces;
    for (const int rate : {5, 240}) {
        // The same seed for each round leaves the frame rate as the only difference.
        Random::Current().Seed(1);
        ParticleSystem& system = System(R"(bursts="0: 3; 0.25: 2" rate="21" loop="true" duration="0.7" startLifetime="5"
            startSpeed="500" spread="0" direction="0" drag="2" gravity="0 -300")");
        for (int frame = 0; frame < rate * 4 / 5; ++frame) world.Step(1.0 / rate);
        // After 0.8 s the first lap has given 3 + 2, the second, begun at 0.7 s, another 3, and
        // the steady rate 0.8 * 21 = 16.8, of which 16 are complete. With a lifetime of 5 s none
        // has died.
        ASSERT_EQ(system.Particles().size(), 3 + 2 + 3 + 16);
        lastPlaces.push_back(system.Particles().front().position);
    }
    // The exact solution for speed 500 under drag 2 after 0.8 s; gravity acts on y alone and does
    // not enter into it.
    EXPECT_NEAR(lastPlaces[0].x, 250 * (1 - std::exp(-1.6)), 0.1);
    EXPECT_LT(glm::distance(lastPlaces[0], lastPlaces[1]), 0.1);
}

TEST_F(Particles, ReportTheirEndOnceAfterTheLastOfTheFamilyHasDied) {
    ParticleSystem& system = System(R"(rate="30" loop="true" startLifetime="0.5")",
                                    R"(<ParticleSystem name="Smoke" bursts="1" startLifetime="2"/>)");
    system.Play();
    Pass(1);
    // Stopping ends emission but lets living particles finish. The parent's are gone within 0.5 s,
    // while the Smoke particle lives for 2 s and holds back the report until then.
    system.Stop();
    EXPECT_FALSE(system.Particles().empty());
    Pass(0.9);
    EXPECT_TRUE(system.Particles().empty());
    EXPECT_EQ(Heard(), "");
    Pass(1);
    EXPECT_EQ(Heard(), "done");
    EXPECT_GT(world.RealSecondsUntilDue(), 0);

    // Clearing and playing again within a frame is no end; clearing alone is.
    for (int run = 0; run < 2; ++run) {
        system.StopAndClear();
        system.Play();
        Pass(0.2);
    }
    system.StopAndClear();
    EXPECT_TRUE(system.Particles().empty());
    // The two restarts must have reported nothing, so this single done belongs to the last
    // clearing.
    Step(2);
    EXPECT_EQ(Heard(), "done");
}

TEST_F(Particles, ATrailIsLaidEvenlyAlongTheWayAndStaysThere) {
    ParticleSystem& system = System(R"(spacing="25" loop="true" worldSpace="true")");
    // Fixes the starting place before the move; no particle is laid there.
    Step();
    // A jump of 100 in one frame must be filled in at every 25, not given one particle at the new
    // place.
    system.Object().position.x = 100;
    Step();
    std::vector<int> places;
    for (const Particle& particle : system.Particles()) places.push_back(int(std::lround(particle.position.x)));
    EXPECT_THAT(places, testing::ElementsAre(25, 50, 75, 100));
}

}  // namespace
}  // namespace mg
