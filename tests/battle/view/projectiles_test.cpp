// Shots on a board without a battle: each class gets from its weapon to real units and strikes them once, and ends
// once, whatever became of its target.
#include <gmock/gmock.h>

#include <optional>
#include <stdexcept>

#include "battle/view/effects/projectiles/laser.hpp"
#include "battle/view/effects/projectiles/lightning_bolt_projectile.hpp"
#include "battle/view/effects/projectiles/parabolic_projectile.hpp"
#include "battle/view/effects/projectiles/projectile_with_particles.hpp"
#include "battle/view/effects/projectiles/rocket.hpp"
#include "battle/view/effects/projectiles/vfx_projectile.hpp"
#include "battle/view/effects/vfx_effects_controller.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/units/unit.hpp"
#include "battle/view/units/unit_factory.hpp"
#include "core/scene/vector_math.hpp"
#include "engine/animation/particle_system.hpp"
#include "engine/device/log.hpp"
#include "support/game_test.hpp"

namespace mg::battle {
namespace {

using core::kWorldUnit;
using testing::ElementsAre;

// Places 5 to 7 stand at x = 1, 3 and -1 units; the gun is far to the left.
class Projectiles : public GameTest {
protected:
    // A unit of distance is 100 pixels here, so the gun stands at x = -6 units. Each shot is a
    // child of the gun with a name of its own, by which the tests fetch it.
    Projectiles()
        : board(Spawn(R"(
            <Object>
              <UnitFactory/>
              <FakeBattleMicroServicesResolver shaker="."/>
              <Shaker targetTransform="Field"/>
              <VFXEffectsController defaultVFX="battle/effects/default"
                                    baseVFX="battle/projectiles/impacts/blast, battle/effects/target_burst"/>
              <Object name="Field">
                <Use template="battle/place_flipped" name="P5" firstPlace="5" pos="100 -200"/>
                <Use template="battle/place_flipped" name="P6" firstPlace="6" pos="300 -200"/>
                <Use template="battle/place_flipped" name="P7" firstPlace="7" pos="-100 -200"/>
              </Object>
              <Object name="Gun" pos="-600 0">
                <Object name="Shot"><Projectile speed="10" startDelay="0.3"/></Object>
                <Object name="Arc"><ParabolicProjectile speed="2"/></Object>
                <Object name="Rocket">
                  <Rocket speed="10" lookToTarget="false" startPoint="Start"/>
                  <Object name="Start" rotation="90"><BoneFollower bone="Muzzle"/></Object>
                </Object>
                <Object name="Blast"><VfxProjectile impactEffectKey="Blast"/></Object>
                <Object name="Stream">
                  <ProjectileWithParticles speed="2"/>
                  <ParticleSystem name="Particles" rate="40"><ProjectileParticlesObserver/></ParticleSystem>
                </Object>
                <Object name="Beam"><Laser speed="10" lookToTarget="false"/></Object>
                <Object name="Bolt">
                  <LightningBoltProjectile><chainLightning segmentsCount="3" lightningLength="4" speed="40"/></LightningBoltProjectile>
                </Object>
              </Object>
            </Object>)")) {}

    // Puts a Knight with 20 health on the given place and runs one frame before handing it over.
    // Only places 5 to 7 exist; another number throws, so a slip in a test does not pass as a
    // missing target.
    Unit& Stand(int place) {
        for (UnitPlace* unitPlace : board.FindAllInChildren<UnitPlace>()) {
            if (unitPlace->Place() != place) continue;
            const UnitCardModel card{.name = "Knight", .attackValue = 4, .healthValue = 20};
            const auto model = std::make_shared<UnitCardStateModel>(2, UnitCardState{.unitCard = card,
                                                                                     .placeNum = place,
                                                                                     .currAttackValue = 4,
                                                                                     .currMaxHealthValue = 20,
                                                                                     .currHealthValue = 20});
            Unit& unit = board.Get<UnitFactory>().CreateUnit(model, *unitPlace);
            unit.InitStats();
            Step();
            return unit;
        }
        throw std::out_of_range("no such place");
    }

    template <class T>
    T& Shot(std::string_view name) {
        return board.FindChild(fmt::format("Gun/{}", name))->Get<T>();
    }

    // Steps in frames of a tenth of a second until the condition holds, and gives the seconds that took.
    double Until(const std::function<bool()>& condition, double limit = 5) {
        // The condition is asked before each wait, so one that already holds gives 0. Running into
        // the limit is no failure here: the caller has to check afterwards that what it waited for
        // has happened.
        double waited = 0;
        for (; !condition() && waited < limit; waited += 0.1) Wait(0.1);
        return waited;
    }

    // The flinches of each unit, in the order they came.
    std::vector<std::string> hits;
    // The prefix is 17 characters long, so "SetDamaged() for Knight" leaves "Knight". The listener
    // is declared after the list it writes to, and so is created after it and destroyed before it.
    LogListener listener{[this](LogChannel, std::string_view line) {
        if (line.starts_with("SetDamaged() for ")) hits.emplace_back(line.substr(17));
    }};
    SceneObject& board;
};

TEST_F(Projectiles, AShotWaitsItsStartDelayThenStrikesItsTargetOnceAndEndsOnce) {
    Unit& target = Stand(5);
    auto& shot = Shot<Projectile>("Shot");
    int ends = 0;
    shot.Attack(&target, [&] { ++ends; });
    // The target is held from the call on, though the shot stays inactive until its delay of 0.3
    // seconds is over: at 0.25 it still waits, at 0.35 it flies.
    EXPECT_EQ(shot.Target.Get(), &target);
    EXPECT_TRUE(shot.IsDelayed());
    EXPECT_FALSE(shot.Active());

    Wait(0.25);
    EXPECT_FALSE(shot.Active());
    Wait(0.1);
    EXPECT_TRUE(shot.Active());
    EXPECT_TRUE(shot.IsMoving);

    Until([&] { return ends > 0; });
    // Half a second more than needed, so that a second strike or a second end would still be
    // counted.
    Wait(0.5);
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(hits, ElementsAre("Knight"));
    EXPECT_FALSE(shot.Active());
    EXPECT_EQ(shot.Target.Get(), nullptr);
}

TEST_F(Projectiles, AShotWhoseTargetIsGoneOrMissingStillEndsOnce) {
    Unit& target = Stand(5);
    auto& shot = Shot<Projectile>("Shot");
    int ends = 0;
    shot.Attack(&target, [&] { ++ends; });
    // The unit goes while the shot is still in its start delay, so the shot sets out with its
    // target already gone. It must call back all the same, or whoever waits for the end would be
    // stuck, but it strikes nobody.
    target.Object().Destroy();
    Until([&] { return ends > 0; });

    // The same shot is used again, now without a target from the start; the counter runs on, so
    // the second end is the one that makes it 2.
    shot.Attack(nullptr, [&] { ++ends; });
    Until([&] { return ends > 1; });
    Wait(0.5);
    EXPECT_EQ(ends, 2);
    EXPECT_THAT(hits, testing::IsEmpty());
}

TEST_F(Projectiles, AnArcLastsOneOverItsSpeedAndPeaksThreeUnitsAboveItsHigherEnd) {
    // The two targets lie about 5 and 9 units from the gun, yet both flights must take 1 / 2 = 0.5
    // seconds: the speed sets the duration, not the distance covered per second.
    Unit& near = Stand(7);
    Unit& far = Stand(6);
    auto& arc = Shot<ParabolicProjectile>("Arc");
    for (Unit* target : {&near, &far}) {
        int ends = 0;
        arc.Attack(target, [&] { ++ends; });
        // Read before a frame has passed, while the shot is still at the muzzle.
        const Vec2 start = arc.Object().WorldPosition();
        const Vec2 end = target->CenterPosition();
        EXPECT_FLOAT_EQ(arc.MiddlePoint().x, (start.x + end.x) / 2);
        EXPECT_FLOAT_EQ(arc.MiddlePoint().y, std::max(start.y, end.y) + 3 * kWorldUnit);
        // Time is counted in frames of 0.1, so the tolerance lets the end fall one frame early or
        // late.
        EXPECT_NEAR(Until([&] { return ends > 0; }), 0.5, 0.11) << target->PlaceNumber();
    }
    EXPECT_THAT(hits, ElementsAre("Knight", "Knight"));
}

TEST_F(Projectiles, ARocketClimbsSevenUnitsTurnsDownAboveItsTargetAndFallsOnIt) {
    Unit& target = Stand(6);
    auto& rocket = Shot<Rocket>("Rocket");
    int ends = 0;
    rocket.Attack(&target, [&] { ++ends; });
    float highest = rocket.Object().WorldPosition().y;
    // During the climb x must stay at the gun's -600. By the time the rocket reports that it is
    // falling it already stands over the target, so the way across is not part of the climb.
    while (!rocket.IsFalling()) {
        EXPECT_NEAR(rocket.Object().WorldPosition().x, -600, 0.5);
        Wait(0.05);
        highest = std::max(highest, rocket.Object().WorldPosition().y);
    }
    // The gun stands at height 0, so the highest point can be compared with the climb directly.
    EXPECT_GE(highest, Rocket::TopHeight * kWorldUnit);
    EXPECT_NEAR(rocket.Object().WorldPosition().x, target.CenterPosition().x, 0.5);
    Until([&] { return ends > 0; });
    EXPECT_EQ(ends, 1);
    EXPECT_THAT(hits, ElementsAre("Knight"));
}

TEST_F(Projectiles, AMuzzleEffectKeepsItsTargetAndWoundsItOnceThroughItsImpact) {
    Unit& target = Stand(5);
    // The blow is written into the unit's state beforehand, as the shot itself is given no damage.
    target.UnitCardStateModel()->healthDelta = -4;
    auto& blast = Shot<VfxProjectile>("Blast");
    int ends = 0;
    blast.Attack(&target, [&] { ++ends; });
    Step();
    // The shot reports its end within the first frame and does not wait for its impact; the wound
    // is looked for only after the two seconds below.
    EXPECT_EQ(ends, 1);
    // The impact plays at the muzzle, not at the target.
    const auto* impact = board.FindInChildren<BaseVFX>(Inactive::Include);
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->Object().WorldPosition(), Vec2(-600, 0));
    Wait(2);
    EXPECT_THAT(hits, ElementsAre("Knight"));
    EXPECT_EQ(ends, 1);
}

TEST_F(Projectiles, AStreamLivesAsLongAsItsFlightAndEndsWhenItsParticlesHaveGone) {
    auto& stream = Shot<ProjectileWithParticles>("Stream");
    stream.Object().SetWorldPosition({0, 0});
    // 5.678 units at a speed of 2 take 2.839 seconds. The expected 2.83 shows that the time is cut
    // to two decimals and not rounded, which would give 2.84.
    stream.SetLifeTime(Vec2(5.678f, 0) * kWorldUnit);
    EXPECT_FLOAT_EQ(stream.Particles().front()->duration, 2.83f);
    EXPECT_FLOAT_EQ(stream.Particles().front()->startLifetime.max, 2.83f);

    Unit& target = Stand(7);
    int ends = 0;
    // Stays empty until the stream first goes inactive and then keeps that first answer, so a
    // stream that never did so fails the check below instead of passing as false.
    std::optional<bool> completedOnArrival;
    stream.OnActivityChanged.Subscribe(&stream, [&](bool active) {
        if (!active && !completedOnArrival) completedOnArrival = stream.IsParticlesCompleted();
    });
    stream.Attack(&target, [&] { ++ends; });
    Until([&] { return ends > 0; });
    // The flight is over while particles are still in the air; the end comes only later, once they
    // have gone.
    EXPECT_THAT(completedOnArrival, testing::Optional(false));
    EXPECT_THAT(hits, ElementsAre("Knight"));
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(stream.IsParticlesCompleted());
}

TEST_F(Projectiles, ABoltStrikesItsTargetWhenItGetsThereOrOnceItIsSpentIfTheTargetStoodAside) {
    Unit& target = Stand(5);
    auto& bolt = Shot<LightningBoltProjectile>("Bolt");
    for (const bool standsAside : {false, true}) {
        // The list belongs to the fixture and would otherwise carry the first pass's strike into
        // the second.
        hits.clear();
        int ends = 0;
        bolt.Attack(&target, [&] { ++ends; });
        // Checked in both passes, so a bolt that has run once must start afresh on the next
        // attack.
        EXPECT_FALSE(bolt.Bolt().IsDone);
        // Moved 3 units up after the bolt has chosen its way, so the bolt does not meet the unit.
        // The strike must come all the same, and just once, when the bolt is spent.
        if (standsAside) target.Object().position.y += 300;
        Step();
        Until([&] { return ends > 0; });
        Wait(0.5);
        EXPECT_EQ(ends, 1) << standsAside;
        EXPECT_THAT(hits, ElementsAre("Knight")) << standsAside;
        EXPECT_EQ(bolt.Object().WorldPosition(), Vec2(-600, 0));  // the bolt runs; the shot stays
    }
}

TEST_F(Projectiles, ALaserSweepsItsTargetsInTheirOrderAlongTheBeamAndAnEarlyStopStrikesTheRest) {
    for (const float direction : {1.f, -1.f}) {
        // Given in an order that fits neither direction, so the laser has to sort them itself: by
        // rising x for direction 1, by falling x for -1.
        std::vector<Unit*> targets = {&Stand(6), &Stand(7), &Stand(5)};  // at 3, -1 and 1
        auto& laser = Shot<Laser>("Beam");
        hits.clear();
        std::vector<int> order;
        for (Unit* unit : targets) {
            // The strikes in the log carry only the name, which is the same for the three, so the
            // places are recorded from each unit's own event.
            unit->ActionUpdateHealth.Subscribe(unit, [&order, unit] { order.push_back(unit->PlaceNumber()); });
        }
        laser.Attack(UnitList(targets.begin(), targets.end()), direction);
        const std::vector<int> expected = direction > 0 ? std::vector{7, 5, 6} : std::vector{6, 5, 7};
        EXPECT_EQ(laser.Targets().front()->PlaceNumber(), expected.front());
        const Unit& first = *laser.Targets().front();
        const Unit& last = *laser.Targets().back();
        // The beam starts 1.5 units before the first target and ends 1.5 past the last. For
        // direction 1, with the targets from -1 to 3, that is from -2.5 to 4.5; for -1 it is the
        // same way back.
        EXPECT_FLOAT_EQ(laser.Object().WorldPosition().x, first.GroundPosition().x - 1.5f * direction * kWorldUnit);
        EXPECT_FLOAT_EQ(laser.MovePos.x, last.GroundPosition().x + 1.5f * direction * kWorldUnit);

        Until([&] { return !laser.IsMoving; });
        Wait(1);
        EXPECT_EQ(order, expected) << direction;
        EXPECT_EQ(hits.size(), 3u);
        laser.Disable();
        EXPECT_FALSE(laser.Active());
        // Clears the places for the next pass, which stands new units on them; the frame after it
        // lets the removal take effect.
        for (Unit* unit : targets) unit->Object().Destroy();
        Step();
    }

    std::vector<Unit*> targets = {&Stand(6), &Stand(7), &Stand(5)};
    auto& laser = Shot<Laser>("Beam");
    hits.clear();
    laser.Attack(UnitList(targets.begin(), targets.end()), 1);
    Step();
    // Stopped after one frame, the laser has to strike whoever the beam has not reached within
    // this very call, as the count is read without another frame. The second check makes sure that
    // none of them is struck again.
    laser.Disable();
    EXPECT_EQ(hits.size(), 3u);
    Wait(1);
    EXPECT_EQ(hits.size(), 3u);
}

TEST_F(Projectiles, TheComparerByXSortsAgainstItsNamesAndRefusesAMissingUnit) {
    Unit& left = Stand(7);
    Unit& right = Stand(6);
    const UnitComparerByXCoord descending(UnitComparerByXCoord::SortType::Descending);
    const UnitComparerByXCoord ascending(UnitComparerByXCoord::SortType::Ascending);
    // The left unit stands at -1 and the right one at 3. A result of -1 puts the left one first,
    // so Descending yields rising x and Ascending falling x; code that picks a sort type has to go
    // by this and not by the names.
    EXPECT_EQ(descending.Compare(&left, &right), -1);
    EXPECT_EQ(ascending.Compare(&left, &right), 1);
    EXPECT_EQ(ascending.Compare(&left, &left), 0);
    // Caught by hand because the message is checked as well as the type. The failure inside is
    // reached only if the comparison returns.
    try {
        (void)descending.Compare(&left, nullptr);
        ADD_FAILURE() << "a missing unit was compared";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Unit can`t be null");
    }
}

}  // namespace
}  // namespace mg::battle
