// Passing effects on the battle screen: their timetable, their sub-effects on each target, the pool they come from,
// what each kind shows on its targets, and the ones that travel (a bomb, a bouncing shot, a chain of lightning).
#include <fmt/format.h>
#include <gmock/gmock.h>

#include "battle/engine/core/card_models.hpp"
#include "battle/view/effects/ability_vfx_effect.hpp"
#include "battle/view/effects/card_vfx.hpp"
#include "battle/view/effects/chain_lightning.hpp"
#include "battle/view/effects/spell_vfx.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/units/unit.hpp"
#include "battle/view/units/unit_factory.hpp"
#include "core/scene/vector_math.hpp"
#include "engine/async/clock.hpp"
#include "engine/input/input.hpp"
#include "engine/math/random.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "support/counting_unit.hpp"
#include "support/game_test.hpp"

namespace mg::battle {

// A card on its way out of the hand.
class FlyingCard final : public Component, public IFlyingCard {
public:
    bool IsMoving() const override { return moving; }
    void SetVisible(bool isVisible) override { visible = isVisible; }

    // Starts out true, so that an effect given this card has to wait until a test clears the flag.
    bool moving = true;
    bool visible = false;
};
MG_COMPONENT(FlyingCard, Component);

namespace {

// Allowance for the frame in which a moment falls.
constexpr double kFrame = 0.05;

// Puts three counting units in a row under one effects controller. Effects come either from the
// controller's pool or from Make, and Play records their moments in the fields below, which the
// tests compare with each unit's `hits`.
class BattleEffects : public GameTest {
protected:
    BattleEffects() {
        // A fixed seed makes random draws, such as the kinks of a lightning bolt, repeat from run
        // to run.
        Random::Current().Seed(3);
        board = &Spawn(R"(
            <Object>
              <VFXEffectsController defaultVFX="battle/effects/default"
                                    baseVFX="battle/effects/storm_burst, battle/effects/target_burst"/>
              <CountingUnit name="Left" pos="-400 0"/>
              <CountingUnit name="Middle" pos="0 100"/>
              <CountingUnit name="Right" pos="400 0"/>
            </Object>)");
        controller = &board->Get<VFXEffectsController>();
        for (const char* name : {"Left", "Middle", "Right"})
            targets.push_back(&board->FindChild(name)->Get<CountingUnit>());
    }

    // An effect of the test's own, under the controller, prepared under "Test" with the storm's strike on each target.
    template <class T>
    T& Make(const std::string& fields, const std::string& children = "") {
        // The element's name fills {0} twice, for its opening and closing tags; {1} takes its
        // attributes and {2} the child objects, which stand beside the component under the same
        // Object. An effect that looks up a child by name, such as a bomb's "Keg", needs it passed
        // here.
        T& effect =
            Spawn(
                fmt::format(R"(<Object><{0} {1}><VFXKeys MainVFXKey="Test" SubVFXKey="StormBurst"/></{0}>{2}</Object>)",
                            ClassName<T>(), fields, children),
                &controller->Object())
                .template Get<T>();
        // The effect comes back prepared, so a test has just to set targets and play. One that is
        // reset has to be prepared again before its next Play.
        effect.Prepare("Test", 4, true);
        return effect;
    }

    // Left without a general body: an effect type used with Make needs its own specialization
    // below, ahead of the first test that uses it, or the program does not link.
    template <class T>
    static const char* ClassName();

    std::vector<IUnitPresenter*> All() const { return {targets.begin(), targets.end()}; }

    // Plays it and counts its ends; the end also tells whether the effect had gone back to the pool by then.
    void Play(IBattleEffect& effect) {
        // The first callback is for the end and the second for the action moment. Both keep
        // references to the fixture and the effect, so the effect has to outlive its run. `ends`
        // adds up over several runs, and a test that plays more than once sets it back to zero
        // itself.
        effect.Play(
            [this, &effect] {
                ++ends;
                // Read inside the callback, because the question is whether the effect was hidden
                // before it reported its end, not some time later.
                endedHidden = !dynamic_cast<BaseVFX&>(effect).IsActive() &&
                              !dynamic_cast<BaseVFX&>(effect).Object().ActiveInHierarchy();
                endedAt = Clock::Current().Time();
            },
            [this] { actedAt = Clock::Current().Time(); });
    }

    SceneObject* board = nullptr;
    Handle<VFXEffectsController> controller;
    std::vector<CountingUnit*> targets;
    int ends = 0;
    bool endedHidden = false;
    // Minus one means that the moment has not come. Otherwise both fields hold absolute clock
    // times, from which a test subtracts its own start.
    double actedAt = -1;
    double endedAt = -1;
};

template <>
const char* BattleEffects::ClassName<DamageVFX>() {
    return "DamageVFX";
}
template <>
const char* BattleEffects::ClassName<SpellVFX>() {
    return "SpellVFX";
}
template <>
const char* BattleEffects::ClassName<BombVFX>() {
    return "BombVFX";
}
template <>
const char* BattleEffects::ClassName<RicochetVFX>() {
    return "RicochetVFX";
}
template <>
const char* BattleEffects::ClassName<ChainLightningVFX>() {
    return "ChainLightningVFX";
}
template <>
const char* BattleEffects::ClassName<ProjectileVFX>() {
    return "ProjectileVFX";
}
template <>
const char* BattleEffects::ClassName<UpdateAndDamageVFX>() {
    return "UpdateAndDamageVFX";
}
template <>
const char* BattleEffects::ClassName<CardVFX>() {
    return "CardVFX";
}

TEST_F(BattleEffects, ActsAndCompletesOnItsTimetableOrLeavesTheEndToItsParticles) {
    // An effect ends by itself when its completion does not come before its action: 0.3 then 0.5
    // does, and so does 0 with 0. With 0.5 and 0.2, or with a completion of -1, it goes on playing
    // until told to stop.
    const struct {
        float action, complete;
        bool ends;
    } cases[] = {{0.3f, 0.5f, true}, {0.5f, 0.2f, false}, {0.2f, -1, false}, {0, 0, true}};
    for (const auto& [action, complete, endsByItself] : cases) {
        auto& effect = Make<DamageVFX>(fmt::format(R"(onActionTime="{}" onCompleteTime="{}")", action, complete));
        ends = 0;
        const double start = Clock::Current().Time();
        Play(effect);
        Wait(1.5);
        EXPECT_NEAR(actedAt - start, action, kFrame) << action << " " << complete;
        EXPECT_EQ(ends, endsByItself ? 1 : 0) << action << " " << complete;
        if (endsByItself) EXPECT_NEAR(endedAt - start, complete, kFrame);
        EXPECT_EQ(effect.IsPlaying(), !endsByItself);
        // A particle system's stop completes the one that waits for it, once.
        effect.OnEffectCompleted();
        effect.OnEffectCompleted();
        // One end in either case. If the timetable has ended the effect, both calls add nothing;
        // if not, the first call ends it and the second adds nothing.
        EXPECT_EQ(ends, 1);
    }
}

TEST_F(BattleEffects, SubEffectsFollowOneAnotherAndTheEndComesOnceTheLastIsOverWithTheEffectPutAway) {
    auto& effect = Make<SpellVFX>(R"(onActionTime="0" onCompleteTime="0.2" delayBetweenSubVfx="0.5")");
    effect.SetTargets(All());
    const double start = Clock::Current().Time();
    Play(effect);
    Wait(3);
    for (std::size_t i = 0; i < targets.size(); ++i) {
        ASSERT_EQ(targets[i]->hits.size(), 1u) << i;
        // The first strike falls at the completion time of 0.2 and each later one half a second
        // on: 0.2, 0.7 and 1.2.
        EXPECT_NEAR(targets[i]->hits[0] - start, 0.2 + 0.5 * double(i), kFrame) << i;
    }
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(endedHidden);
    // The strict comparison rules out an end reported in the same moment as the last strike.
    EXPECT_GT(endedAt, targets.back()->hits[0]);
}

TEST_F(BattleEffects, AMissingTargetGetsNoSubEffectButTheEffectStillEndsOnce) {
    auto& effect = Make<SpellVFX>(R"(onActionTime="0" onCompleteTime="0.1")");
    effect.SetTargets({targets[0], nullptr, targets[2]});
    // Destroyed after it was handed over, so the effect meets one target that was null from the
    // start and one that vanished later. The pointer in targets[2] dangles from here on and must
    // not be read.
    targets[2]->Object().DestroyNow();
    Play(effect);
    Wait(2);
    EXPECT_EQ(targets[0]->hits.size(), 1u);
    EXPECT_EQ(ends, 1);
}

TEST_F(BattleEffects, ABusyCopyIsNotHandedOutAgainAndAnIdleOneIs) {
    BaseVFX& first = controller->PrepareVFX("StormBurst", 1, false, {});
    BaseVFX& second = controller->PrepareVFX("StormBurst", 2, false, {});
    // The first copy has been prepared but not played, and that alone keeps it from being handed
    // out again.
    EXPECT_NE(&first, &second);
    // A prepared copy that waits to be played is found by the number and the flag it was prepared
    // with.
    EXPECT_EQ(controller->GetActiveVFX(2, false), &second);
    first.Play({}, {});
    second.Play({}, {});
    Wait(1);
    // Both copies are idle after a second, and the one made first is taken rather than a third
    // being made.
    EXPECT_EQ(&controller->PrepareVFX("StormBurst", 3, false, {}), &first);

    // A key that nothing answers gets the default, whose copy is used again for the next such key.
    BaseVFX& unknown = controller->PrepareVFX("Nothing(SE_DAMAGE)", 4, true, {});
    EXPECT_NE(dynamic_cast<DefaultVFX*>(&unknown), nullptr);
    unknown.Play({}, {});
    Wait(1);
    EXPECT_EQ(&controller->PrepareVFX("Else(SE_HEAL)-NT", 5, true, {}), &unknown);
}

// Ahead of the battle's first spell: the copies that it and its strikes will use, hidden until then.
TEST_F(BattleEffects, APrefetchedKeyFindsItsCopiesAndThoseOfItsSubEffectsReadyAndMakesNoMore) {
    // A second controller with templates of its own, so that its copies can be counted apart from
    // those of the fixture's.
    auto& ahead = Spawn(R"(<VFXEffectsController defaultVFX="battle/effects/default"
                                                  baseVFX="battle/effects/heal, battle/effects/heal_burst"/>)",
                        board)
                      .Get<VFXEffectsController>();
    // Prefetched copies are inactive, and a search without Inactive::Include would miss them.
    const auto copies = [&] { return ahead.Object().FindAllInChildren<BaseVFX>(Inactive::Include); };
    for (int twice = 0; twice < 2; ++twice) ahead.Prefetch("Mend(SE_HEAL)");
    const std::vector<BaseVFX*> made = copies();
    // One copy of the heal and one of its strike. The second Prefetch of the same key finds them
    // there and adds none.
    ASSERT_EQ(made.size(), 2u);
    for (const BaseVFX* copy : made) EXPECT_FALSE(copy->IsActive() || copy->Object().ActiveInHierarchy());

    BaseVFX& heal = ahead.PrepareVFX("Mend(SE_HEAL)", 1, true, {});
    EXPECT_EQ(&heal, made[0]);
    heal.SetTargets({targets[0]});
    Play(heal);
    Wait(3);
    EXPECT_EQ(ends, 1);
    // Compares the pointers in order, so replacing a copy would fail just as adding one would.
    EXPECT_EQ(copies(), made) << "the strike on the target came from the pool too";

    ahead.Prefetch("Nothing(SE_HEAL)");
    ahead.Prefetch("Else(SE_HEAL)-NT");
    // Two copies from before plus a single default, although two unknown keys were asked for.
    EXPECT_EQ(copies().size(), 3u) << "keys that no template answers share the default's copy";
}

TEST_F(BattleEffects, AResetCopyForgetsItsTargetsAndCallbacks) {
    BaseVFX& effect = controller->PrepareVFX("StormBurst", 1, false, {});
    effect.SetTargets({targets[0]});
    Play(effect);
    // Comes straight after Play, before a frame has passed, so the copy is reset with its target
    // and callbacks still pending.
    controller->ResetAll();
    EXPECT_EQ(&controller->PrepareVFX("StormBurst", 2, false, {}), &effect);
    // Played without new targets or callbacks: a hit or an end counted after this could come just
    // from what the copy held before the reset.
    effect.Play({}, {});
    Wait(1);
    EXPECT_THAT(targets[0]->hits, testing::IsEmpty());
    EXPECT_EQ(ends, 0);
}

TEST_F(BattleEffects, TheDefaultShowsAChangeOfHealthAndStrikesOnlyForALoss) {
    const struct {
        int delta;
        std::size_t hits;
    } cases[] = {{3, 0}, {-3, 1}, {0, 0}};
    for (const auto& [delta, hits] : cases) {
        CountingUnit& target = *targets[0];
        // The same unit serves all three cases, so its counters start afresh in each.
        target.hits.clear();
        target.updated = 0;
        target.UnitCardStateModel()->healthDelta = delta;
        BaseVFX& effect = controller->PrepareVFX("Unknown", 1, true, {});
        effect.SetTargets({&target});
        effect.Play({}, {});
        Wait(1);
        EXPECT_EQ(target.hits.size(), hits) << delta;
        // The unit is updated once whatever the change, even for a change of zero; the strike
        // alone depends on the sign.
        EXPECT_EQ(target.updated, 1) << delta;
    }
}

TEST_F(BattleEffects, AHammerStrikesAsItStartsAndAgainAtItsActionMoment) {
    auto& effect = Make<UpdateAndDamageVFX>(R"(onActionTime="0.3" onCompleteTime="0.4")");
    effect.SetTargets({targets[1]});
    effect.Play({}, {});
    // Read without a step in between, so the first strike has to land within Play itself.
    EXPECT_EQ(targets[1]->hits.size(), 1u);
    Wait(0.35);
    EXPECT_EQ(targets[1]->hits.size(), 2u);
}

TEST_F(BattleEffects, ABombFliesToTheFirstTargetAndStrikesWhereItLands) {
    auto& bomb = Make<BombVFX>(R"(onActionTime="0" onCompleteTime="0.1" bomb="Keg" bombSpeed="10")",
                               R"(<Object name="Keg" active="false"/>)");
    bomb.Object().SetWorldPosition({-400, 0});
    // The flight goes to the first in the list, the unit on the right. The second stands where the
    // bomb starts, so a bomb that picked the nearest would strike at once.
    bomb.SetTargets({targets[2], targets[0]});
    Play(bomb);
    Wait(0.2);
    EXPECT_TRUE(bomb.Object().FindChild("Keg")->Active());
    EXPECT_THAT(targets[2]->hits, testing::IsEmpty());
    // Eight units at ten a second.
    Wait(1);
    EXPECT_EQ(targets[2]->hits.size(), 1u);
    // The second target is struck as well, though the bomb does not fly to it.
    EXPECT_EQ(targets[0]->hits.size(), 1u);
    Wait(1);
    EXPECT_EQ(ends, 1);
    // The keg is inactive in the markup, shown for the flight and hidden again by the end.
    EXPECT_FALSE(bomb.Object().FindChild("Keg")->Active());
}

TEST_F(BattleEffects, TravellersWithoutTargetsEndOnceAndAResetStopsTheirFlight) {
    auto& bomb = Make<BombVFX>(R"(onActionTime="0" onCompleteTime="0.1" bomb="Keg" bombSpeed="1")",
                               R"(<Object name="Keg" active="false"/>)");
    auto& ricochet = Make<RicochetVFX>(R"(speed="1")");
    auto& chain = Make<ChainLightningVFX>(R"(onActionTime="0" onCompleteTime="0.1")");
    auto& projectile = Make<ProjectileVFX>("");
    for (BaseVFX* effect : std::initializer_list<BaseVFX*>{&bomb, &ricochet, &chain, &projectile}) {
        // Reset for each effect, so that one that ends twice cannot make up for one that does not
        // end.
        ends = 0;
        Play(*effect);
        Wait(0.5);
        EXPECT_EQ(ends, 1) << effect->ToString();
    }

    // Reset in the air, and played again with nobody to hit: the old flight strikes nobody.
    bomb.Prepare("Test", 5, true);
    bomb.SetTargets({targets[2]});
    bomb.Play({}, {});
    // Half a second at a speed of 1 covers half a world unit, while the target stands several
    // away, so the reset catches the bomb in mid-air.
    Wait(0.5);
    bomb.ResetEffect();
    bomb.Prepare("Test", 6, true);
    ends = 0;
    Play(bomb);
    // Long enough for the first flight to have landed, had it gone on.
    Wait(10);
    EXPECT_THAT(targets[2]->hits, testing::IsEmpty());
    EXPECT_EQ(ends, 1);
}

TEST_F(BattleEffects, AChainOfLightningStrikesEachTargetAsItArrivesAndEndsAfterTheLast) {
    auto& chain =
        Make<ChainLightningVFX>(R"(onActionTime="0" onCompleteTime="0.1")", R"(<Polyline worldSpace="true"/>)");
    chain.Object().SetWorldPosition({-800, 0});
    // The middle unit is listed twice and is to be struck twice, once for each place in the list.
    chain.SetTargets({targets[0], targets[1], targets[1]});
    Play(chain);
    Wait(0.2);
    EXPECT_FALSE(chain.Bolt().IsDone);
    // Key A asks for a look at a test bolt, which must not take the place of the battle's.
    Input::Current().Push(Input::KeyDown{KeyCode::A});
    Input::Current().Push(Input::KeyUp{KeyCode::A});
    Step(2);
    // TestPoints are in world units and the bolt's points in scene units, hence the scaling.
    // Finding this point among the pending ones would mean that the test bolt had replaced the
    // path of the battle's.
    const Vec2 testEnd = ChainLightningVFX::TestPoints[2] * core::kWorldUnit;
    EXPECT_EQ(std::ranges::count(chain.Bolt().PendingPoints(), testEnd), 0);
    Wait(3);
    EXPECT_EQ(targets[0]->hits.size(), 1u);
    EXPECT_EQ(targets[1]->hits.size(), 2u);
    // Strikes follow the bolt along its path, so the first target's hit has to be earlier than the
    // next one's.
    EXPECT_LT(targets[0]->hits[0], targets[1]->hits[0]);
    EXPECT_EQ(ends, 1);
}

TEST_F(BattleEffects, ATargetThatStoodAsideFromTheBoltIsStruckOnceTheBoltIsSpent) {
    auto& chain = Make<ChainLightningVFX>(R"(onActionTime="0" onCompleteTime="0")", R"(<Polyline worldSpace="true"/>)");
    chain.SetTargets({targets[0], targets[2]});
    Play(chain);
    Step(3);
    ASSERT_FALSE(chain.Bolt().IsDone);
    // The bolt's path was laid when it was thrown and does not follow the unit, so it passes
    // through the old position. The strike still has to come, or the effect would be left waiting
    // for a target that is not reached.
    targets[2]->Object().position.y += 300;
    Wait(3);
    EXPECT_EQ(targets[0]->hits.size(), 1u);
    EXPECT_EQ(targets[2]->hits.size(), 1u);
    EXPECT_EQ(ends, 1);
}

TEST_F(BattleEffects, ACardIsTakenOnceItHasLeftTheHandShownAndGivenBack) {
    auto& flight =
        Make<CardVFX>(R"(onActionTime="0" onCompleteTime="0.3" cardContent="Content")", R"(<Object name="Content"/>)");
    SceneObject& hand = Spawn(R"(<Object><Object name="Card"><FlyingCard/></Object></Object>)");
    SceneObject& card = *hand.FindChild("Card");
    flight.SetCard(card);
    Play(flight);
    Wait(0.5);
    EXPECT_EQ(card.Parent(), &hand);
    // Still at its starting value: the action is set for time 0 and the whole effect for 0.3, yet
    // after half a second the timetable has not begun, because the card is still moving.
    EXPECT_EQ(actedAt, -1);

    card.Get<FlyingCard>().moving = false;
    Step(2);
    // While the effect shows the card it is a child of "Content"; its end puts the card back under
    // its former parent.
    EXPECT_EQ(card.Parent(), flight.Object().FindChild("Content"));
    EXPECT_TRUE(card.Get<FlyingCard>().visible);
    Wait(0.5);
    EXPECT_EQ(card.Parent(), &hand);
    EXPECT_EQ(ends, 1);
}

TEST_F(BattleEffects, AnAbilityForgetsTheMissingTargetsAndThrowsOneEffectOverAllOfThemEvenNone) {
    SceneObject& caster =
        Spawn(R"(<Object><AbilityVFXEffect targetVFXKey="StormBurst" multiTargetVFX="true"/></Object>)");
    // Hides the fixture's list of the same name. Play takes this list and strips the nulls from it
    // in place, which leaves it empty.
    UnitList targets{nullptr, nullptr};
    caster.Get<AbilityVFXEffect>().Play(targets);
    EXPECT_THAT(targets, testing::IsEmpty());
    // The lookup finds copies that are prepared and not yet playing, so null together with a
    // playing effect shows that the effect was thrown at once.
    BaseVFX* thrown = controller->GetActiveVFX(0, false);
    EXPECT_EQ(thrown, nullptr) << "it is playing already";
    EXPECT_TRUE(controller->IsAnyEffectPlaying());
}

TEST_F(BattleEffects, AHealersBeamBowsForwardAndEndsOnTheTargetUnlessTheStepsFallShort) {
    const struct {
        int vertexCount;
        std::size_t points;
        bool endsOnTarget;
    } cases[] = {{8, 9, true}, {10, 10, false}};
    for (const auto& [vertexCount, points, endsOnTarget] : cases) {
        auto& beam = Spawn("<Object><HealerBeamVFX/></Object>").Get<HealerBeamVFX>();
        beam.VertexCount = vertexCount;
        beam.Draw({0, 0}, {400, 0});
        ASSERT_EQ(beam.Points().size(), points) << vertexCount;
        EXPECT_EQ(beam.Points().front(), Vec2(0, 0));
        EXPECT_EQ(beam.Points().back() == Vec2(400, 0), endsOnTarget) << vertexCount;
        // Halfway it leans towards the bow, which lies five units ahead of the healer.
        EXPECT_GT(beam.Points()[points / 2].x, 200) << vertexCount;
    }
    // The healer's own beam takes a count of steps that add up to the target exactly.
    auto& beam = Spawn(R"(<Use template="battle/effects/healer_beam"/>)").Get<HealerBeamVFX>();
    beam.Draw({0, 0}, {400, 0});
    EXPECT_EQ(beam.Points().back(), Vec2(400, 0)) << beam.VertexCount;
}

TEST_F(BattleEffects, ALightningBoltKeepsEachLegsEndsAndKinksItsMiddleByAtMostTheChaos) {
    ChainLightning bolt;
    bolt.SegmentsCount = 1;
    bolt.ChaosFactor = 0.15f;
    const std::vector<Vec2> path{{0, 0}, {4, 0}};
    // The kink is random, so its range is tried over twenty bolts. Each Blast starts a new path,
    // and the count of points stays at three.
    for (int i = 0; i < 20; ++i) {
        bolt.Blast(path);
        ASSERT_EQ(bolt.PendingPoints().size(), 3u);
        EXPECT_EQ(bolt.PendingPoints()[0], Vec2(0, 0));
        EXPECT_EQ(bolt.PendingPoints()[2], Vec2(4, 0));
        EXPECT_EQ(bolt.PendingPoints()[1].x, 2);
        // The largest offset is the leg's length times the chaos: 4 * 0.15 = 0.6. The lower bound
        // can be met and the upper one cannot, as in a half-open random range.
        EXPECT_GE(bolt.PendingPoints()[1].y, -0.6f);
        EXPECT_LT(bolt.PendingPoints()[1].y, 0.6f);
    }
    bolt.SegmentsCount = 3;
    bolt.Blast(std::vector<Vec2>{{0, 0}, {4, 0}, {4, 4}});
    // Each round halves every piece, so three rounds make 8 pieces and 9 points a leg.
    EXPECT_EQ(bolt.PendingPoints().size(), 18u) << "two legs of nine, the junction twice";

    // A single point makes no leg. The bolt counts as under way after Blast and is done at the
    // first advance, so the end comes from advancing and not from Blast itself.
    bolt.Blast(std::vector<Vec2>{{1, 1}});
    EXPECT_FALSE(bolt.IsDone);
    bolt.AdvanceLightningBolt(0.01f);
    EXPECT_TRUE(bolt.IsDone);
}

TEST_F(BattleEffects, ALightningBoltTravelsAsABandOfItsLengthAndReportsEveryPointItReaches) {
    ChainLightning bolt;
    bolt.SegmentsCount = 2;
    bolt.Speed = 10;
    bolt.LightningLength = 2;
    std::vector<Vec2> reached;
    bolt.SetCheckTargetForHitDelegate([&](Vec2 point) { reached.push_back(point); });
    bolt.Blast(std::vector<Vec2>{{0, 0}, {8, 0}, {8, 8}});
    // Copied before the bolt moves, to be compared later with the points it reports.
    const std::deque<Vec2> path = bolt.PendingPoints();

    std::vector<std::size_t> revealedAfterFrame;
    std::size_t mostInView = 0;
    // The limit of 80 frames turns a bolt that does not finish into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 80 && !bolt.IsDone; ++frame) {
        bolt.AdvanceLightningBolt(0.05f);
        revealedAfterFrame.push_back(reached.size());
        mostInView = std::max(mostInView, bolt.ActivePoints().size());
    }
    EXPECT_TRUE(bolt.IsDone);
    EXPECT_THAT(reached, testing::ElementsAreArray(path));
    EXPECT_EQ(std::ranges::count(reached, Vec2(8, 0)), 2) << "the junction is reported twice";
    // With this length of lightning the band shows two points at the most, however long the whole
    // path is: old points leave as new ones come in.
    EXPECT_EQ(mostInView, 2u);
    ASSERT_GE(revealedAfterFrame.size(), 4u);
    // Counts of points reported so far: none in the first frame, then a new one in the second and
    // in the fourth. Points come out one by one as the bolt travels, not all at once.
    EXPECT_THAT(std::vector(revealedAfterFrame.begin(), revealedAfterFrame.begin() + 4),
                testing::ElementsAre(0, 1, 1, 2));
}

// Real units on their places, for what effects show on a unit's own platform and at its feet.
class EffectsOnUnits : public GameTest {
protected:
    // The board has just two places, 1 on the near side and 5, flipped, on the far side. The
    // shaker and the resolver stand in the same tree for the units to work with.
    EffectsOnUnits()
        : board(Spawn(R"(
            <Object>
              <UnitFactory/>
              <Shaker targetTransform="Field"/>
              <FakeBattleMicroServicesResolver shaker="."/>
              <VFXEffectsController defaultVFX="battle/effects/default" baseVFX="battle/effects/heal_burst"
                                    permanentVFX="battle/effects/permanent/shield, battle/effects/permanent/poison"/>
              <ChosenUnit/>
              <Object name="Field">
                <Use template="battle/place" name="P1" firstPlace="1" pos="-230 -40"/>
                <Use template="battle/place_flipped" name="P5" firstPlace="5" pos="230 -40"/>
              </Object>
            </Object>)")),
          effects(board.Get<VFXEffectsController>()) {}

    // Places below 5 belong to player 1 and the rest to player 2. The unit stands at 20 health out
    // of 30, which leaves room for a heal.
    Unit& Stand(int place) {
        const UnitCardModel card{.name = "Knight", .attackValue = 4, .healthValue = 20};
        const auto model =
            std::make_shared<UnitCardStateModel>(place < 5 ? 1 : 2, UnitCardState{.unitCard = card,
                                                                                  .placeNum = place,
                                                                                  .currAttackValue = 4,
                                                                                  .currMaxHealthValue = 30,
                                                                                  .currHealthValue = 20});
        UnitPlace* at = nullptr;
        for (UnitPlace* each : board.FindAllInChildren<UnitPlace>()) {
            if (each->Place() == place) at = each;
        }
        // `at` is still null if no place has the number asked for, so callers have to keep to 1
        // and 5.
        Unit& unit = board.Get<UnitFactory>().CreateUnit(model, *at);
        unit.InitStats();
        Step();
        return unit;
    }

    // The id tells apart two effects of the same type on one unit, as with the two poisons below.
    static UnitEffect Effect(int id, UnitEffectType type) { return {.id = id, .effectType = type, .effectValue = 2}; }

    // Declared ahead of `effects`, whose initializer reads it; members are set up in order of
    // declaration.
    SceneObject& board;
    VFXEffectsController& effects;
};

TEST_F(EffectsOnUnits, ALastingLookStandsAtItsUnitsFeetMirroredOnTheFarSideAndGoesWithItsEffect) {
    Unit& mine = Stand(1);
    Unit& theirs = Stand(5);
    mine.AddEffect(Effect(1, UnitEffectType::UE_SHIELD), false);
    theirs.AddEffect(Effect(2, UnitEffectType::UE_GOD_SHIELD), false);
    PermanentVFX* shield = effects.GetActiveUnitVFXEffect("UE_SHIELD", 1);
    PermanentVFX* blessed = effects.GetActiveUnitVFXEffect("UE_GOD_SHIELD", 5);
    ASSERT_NE(shield, nullptr);
    ASSERT_NE(blessed, nullptr);
    EXPECT_NE(shield, blessed);
    EXPECT_EQ(shield->Object().WorldPosition(), mine.GroundPosition());
    EXPECT_GT(shield->Object().scale.x, 0);
    // A negative x scale is the mirroring: a look on the far side faces the other way.
    EXPECT_LT(blessed->Object().scale.x, 0);

    // Two poisons show two looks; a removal takes one. A kind without a look shows nothing, and nothing is removed.
    mine.AddEffect(Effect(3, UnitEffectType::UE_POISONED), false);
    mine.AddEffect(Effect(4, UnitEffectType::UE_POISONED), false);
    mine.AddEffect(Effect(5, UnitEffectType::UE_FEAR), false);
    const auto poisons = [&] {
        return std::ranges::count_if(board.FindAllInChildren<PermanentVFX>(), [](const PermanentVFX* look) {
            // Looks that were removed stay in the tree as inactive objects, so the count has to
            // ask for active ones.
            return look->IsActive() && look->Answers("UE_POISONED") && look->UnitPlace == 1;
        });
    };
    EXPECT_EQ(poisons(), 2);
    mine.RemoveEffect(Effect(3, UnitEffectType::UE_POISONED));
    mine.RemoveEffect(Effect(5, UnitEffectType::UE_FEAR));
    // One look went with effect 3. Removing the fear, which had no look, must not take the other
    // poison's.
    EXPECT_EQ(poisons(), 1);
    mine.RemoveEffect(Effect(1, UnitEffectType::UE_SHIELD));
    EXPECT_EQ(effects.GetActiveUnitVFXEffect("UE_SHIELD", 1), nullptr);
    // The pointer can still be read after the removal, because the look is hidden and kept rather
    // than destroyed.
    EXPECT_FALSE(shield->Object().Active());

    effects.ResetAll();
    EXPECT_EQ(poisons(), 0);
}

TEST_F(EffectsOnUnits, AHealShowsTheNewHealthOnThePlatform) {
    Unit& unit = Stand(1);
    UnitCardStateModel& model = *unit.UnitCardStateModel();
    // The model is changed first, as the outcome of a heal of 7 on 20, and the platform is to
    // catch up when the effect plays.
    model.currentHealthValue = 27;
    model.healthDelta = 7;
    BaseVFX& heal = effects.PrepareVFX("HealBurst", 1, true, unit.CenterPosition());
    heal.SetTargets({&unit});
    heal.Play({}, {});
    Wait(1);
    EXPECT_EQ(unit.GetUnitPlace()->GetPlatform().healthValue->text, "27");
    // By now the effect is over and must have released the unit, which would otherwise still count
    // as acting.
    EXPECT_FALSE(unit.IsInAction());
}

}  // namespace
}  // namespace mg::battle
