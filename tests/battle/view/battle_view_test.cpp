// The battle screen's own rules: which scenery a table gets, and how passing effects treat their targets.
#include <gmock/gmock.h>

#include "battle/engine/core/card_models.hpp"
#include "battle/view/effects/vfx_effects_controller.hpp"
#include "battle/view/window/location/battle_background_changer.hpp"
#include "battle/view/window/location/directional_light_switcher.hpp"
#include "battle/view/window/location/location.hpp"
#include "engine/reflection/describe.hpp"
#include "protocol/table/table.hpp"
#include "support/counting_unit.hpp"
#include "support/game_test.hpp"

namespace mg::battle {

namespace {

using protocol::parameter::Parameter;
using protocol::parameter::ParamType;
using protocol::parameter::TypeValue;
using protocol::table::Profile;

// The type has to name the same kind of value as the field that is filled, here strVal.
Parameter Text(std::string name, std::string value) {
    return {.name = std::move(name), .value = TypeValue{.strVal = std::move(value)}, .type = ParamType::STRING};
}

TEST(BattleBackground, EveryGameTypeHasAFallbackAndAnUnknownOneGetsTheArenas) {
    const struct {
        const char* gameType;
        const char* fallback;
    } cases[] = {{"ARENA", "Arena_1"},     {"TUTORIAL", "Zone1_1"}, {"ADVENTURE", "Zone2_1"},
                 {"CHALLENGE", "Arena_1"}, {"DUEL", "Arena_1"},     {"", "Arena_1"}};
    for (const auto& [gameType, fallback] : cases) {
        // Every profile names Zone2 as its zone, yet TUTORIAL answers Zone1_1 and DUEL Arena_1, so
        // a zone in the profile does not override the game type.
        const Profile profile{.gameType = Text("gameType", gameType), .conventions = {Text("zoneName", "Zone2")}};
        EXPECT_EQ(BattleBackgroundChanger::GetFallbackAliasFromTableProfile(profile), fallback) << gameType;
    }
}

// The order of locationsAR is the order that next and previous follow. The camera carries one
// directional and one point light, so a test can tell which kind a location puts out.
class Locations : public GameTest {
protected:
    Locations() {
        SceneObject& root = Spawn(R"(
            <Object>
              <LocationFactory instantiationRoot="Scenery"
                               locationsAR="battle/locations/Arena_1, battle/locations/Zone1_1, battle/locations/Zone3_1"/>
              <Object name="Scenery"/>
              <Object name="Camera"><MainCamera/>
                <Object name="Moon"><Light type="directional"/></Object>
                <Object name="Lamp"><Light type="point"/></Object>
              </Object>
            </Object>)");
        factory = &root.Get<LocationFactory>();
        changer = factory->CreateBackgroundChanger();
    }

    std::string Shown() const {
        const Location* location = World::Current().Find<Location>();
        return location ? location->Alias() : "";
    }

    Handle<LocationFactory> factory;
    std::unique_ptr<IBattleBackground> changer;
};

TEST_F(Locations, ALocationWithItsOwnLightPutsOutTheCamerasDirectionalOnesWhileItIsShown) {
    // The interface has neither Init nor SetBattleBackground, so the test needs the concrete
    // class.
    auto& background = static_cast<BattleBackgroundChanger&>(*changer);
    background.Init("Arena_1");
    background.SetBattleBackground("zone3_1");  // the factory's keys match in any case
    Step();
    EXPECT_EQ(Shown(), "Zone3_1");
    EXPECT_FALSE(IsVisible("Camera/Moon"));
    EXPECT_TRUE(IsVisible("Camera/Lamp"));

    // An unknown name brings back Arena_1, the one given to Init. The Moon shines again because
    // the location with its own light has gone.
    background.SetBattleBackground("Nowhere");
    Step();
    EXPECT_EQ(Shown(), "Arena_1");
    EXPECT_TRUE(IsVisible("Camera/Moon"));
}

// With the list Arena_1, Zone1_1, Zone3_1, next after the last is the first and previous before
// the first is the last. Without a current location, next begins at the first and previous at the
// last.
TEST_F(Locations, NextAndPreviousGoRoundTheListAndStartFromAnEndWithoutOne) {
    const struct {
        const char* current;
        bool next;
        const char* shown;
    } cases[] = {{"", true, "Arena_1"},         {"", false, "Zone3_1"},       {"Zone3_1", true, "Arena_1"},
                 {"Arena_1", false, "Zone3_1"}, {"Zone1_1", true, "Zone3_1"}, {"Zone1_1", false, "Arena_1"}};
    for (const auto& [current, next, shown] : cases) {
        Location* location = *current ? factory->CreateLocation(current) : nullptr;
        Location* made = next ? factory->CreateNextLocation(location) : factory->CreatePrevLocation(location);
        EXPECT_EQ(made->Alias(), shown) << current << (next ? " next" : " previous");
        // Both locations go at once, so that the next case starts with an empty scene.
        made->Object().DestroyNow();
        if (location) location->Object().DestroyNow();
    }
}

// The CountingUnit notes hits and updates separately, which lets the tests tell a wound from a
// plain change of numbers.
class Effects : public GameTest {
protected:
    Effects() {
        auto& board = Spawn(R"(
            <Object>
              <VFXEffectsController defaultVFX="battle/effects/default" baseVFX="battle/effects/target_burst"/>
              <CountingUnit name="Unit"/>
            </Object>)");
        controller = &board.Get<VFXEffectsController>();
        unit = board.FindInChildren<CountingUnit>();
    }

    // Plays it to its end and tells how often the end was called.
    int Play(IBattleEffect& effect) {
        // The callback writes to this local counter, so the effect has to end within the wait
        // below. A count of 1 rules out both a missing and a doubled end.
        int ends = 0;
        effect.Play([&] { ++ends; }, {});
        Wait(2);
        return ends;
    }

    Handle<VFXEffectsController> controller;
    Handle<CountingUnit> unit;
};

TEST_F(Effects, AWoundIsShownAsAHitAndAHealAsNewNumbers) {
    IBattleEffect& effect = controller->PrepareVFX("Cinder(SE_DAMAGE)", 3, true, {});
    effect.SetTargets({unit.Get()});
    unit->Wound();
    EXPECT_EQ(Play(effect), 1);
    EXPECT_EQ(std::ssize(unit->hits), 1);

    // A positive delta has to raise the updates by one and leave the hits alone. The count is
    // compared with its value just before, since the wound may have added to it.
    unit->UnitCardStateModel()->healthDelta = 4;
    const int updatedBefore = unit->updated;
    IBattleEffect& heal = controller->PrepareVFX("Mend(SE_HEAL)", 4, true, {});
    heal.SetTargets({unit.Get()});
    EXPECT_EQ(Play(heal), 1);
    EXPECT_EQ(std::ssize(unit->hits), 1);
    EXPECT_EQ(unit->updated, updatedBefore + 1);
    EXPECT_FALSE(controller->IsAnyEffectPlaying());
}

TEST_F(Effects, AnEffectUsedAgainActsOnlyOnItsNewTargets) {
    IBattleEffect& first = controller->PrepareVFX("Cinder(SE_DAMAGE)", 3, true, {});
    first.SetTargets({unit.Get()});
    unit->Wound();
    Play(first);

    // The key differs by its ending and the source is another, yet the same object comes back. It
    // gets no targets this time, so a second hit on the unit would mean that the old ones were
    // kept.
    IBattleEffect& second = controller->PrepareVFX("Cinder(SE_DAMAGE)-NT", 4, true, {});
    EXPECT_EQ(&second, &first);
    EXPECT_EQ(Play(second), 1);
    EXPECT_EQ(std::ssize(unit->hits), 1);
}

TEST_F(Effects, AnEffectWhoseTargetIsGoneStillEndsOnce) {
    IBattleEffect& effect = controller->PrepareVFX("Skyfall(SE_DAMAGE)", 3, true, {});
    // Covers two kinds of missing target: one that is null from the start and one destroyed
    // between SetTargets and Play. The effect must still call its end once, or a battle waiting
    // for it would stand still.
    effect.SetTargets({unit.Get(), nullptr});
    unit->Object().DestroyNow();
    EXPECT_EQ(Play(effect), 1);
    EXPECT_EQ(controller->GetActiveVFX(3, true), nullptr);
}

TEST_F(Effects, OnlyAPreparedEffectThatHasNotStartedIsFoundBySource) {
    IBattleEffect& effect = controller->PrepareVFX("Warcry(SE_RAGE)-NT", 7, true, {});
    EXPECT_EQ(controller->GetActiveVFX(7, true), &effect);
    // The flag is part of the search: source 7 was prepared with true and is not found with false.
    EXPECT_EQ(controller->GetActiveVFX(7, false), nullptr);
    // Empty callbacks are allowed. No frame passes before the next check, so it is the start of
    // the effect that takes it out of the search, not its end.
    effect.Play({}, {});
    EXPECT_EQ(controller->GetActiveVFX(7, true), nullptr);
}

}  // namespace
}  // namespace mg::battle
