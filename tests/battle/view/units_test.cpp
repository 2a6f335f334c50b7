// Units on a board without a battle: every unit the server can send acts, flinches and falls to the end, and the board
// shows what happened to it.
#include <gmock/gmock.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "battle/view/units/kinds/range_unit.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/units/unit.hpp"
#include "battle/view/units/unit_factory.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/text/text.hpp"
#include "support/game_test.hpp"

namespace mg::battle {
namespace {

std::vector<std::string> ServerUnitNames() {
    std::ifstream file(MG_SOURCE_DIR "/assets/server/units.json");
    std::vector<std::string> names;
    for (const auto& unit : nlohmann::json::parse(file)) names.push_back(unit.at("name"));
    return names;
}

class UnitsOnTheBoard : public GameTest {
protected:
    UnitsOnTheBoard()
        : board(Spawn(R"(
            <Object>
              <UnitFactory/>
              <Shaker targetTransform="Field"/>
              <FakeBattleMicroServicesResolver shaker="."/>
              <VFXEffectsController defaultVFX="battle/effects/default" baseVFX="battle/effects/target_burst"/>
              <Object name="Field">
                <Use template="battle/place" name="P1" firstPlace="1" pos="-230 -40" scale="0.94"/>
                <Use template="battle/place" name="P2" firstPlace="2" pos="-400 -270"/>
                <Use template="battle/place_flipped" name="P5" firstPlace="5" pos="230 -40" scale="0.94"/>
                <Use template="battle/place_flipped" name="P6" firstPlace="6" pos="400 -270"/>
              </Object>
            </Object>)")) {}

    UnitPlace& Place(int number) {
        for (UnitPlace* place : board.FindAllInChildren<UnitPlace>()) {
            if (place->Place() == number) return *place;
        }
        throw std::out_of_range("no such place");
    }

    Unit& Stand(int place, const std::string& name, int health = 20, bool isHidden = false) {
        const UnitCardModel card{.name = name, .attackValue = 4, .abilityValue = 2, .healthValue = 20};
        const auto model =
            std::make_shared<UnitCardStateModel>(place < 5 ? 1 : 2, UnitCardState{.unitCard = card,
                                                                                  .placeNum = place,
                                                                                  .currAttackValue = 4,
                                                                                  .currMaxHealthValue = 20,
                                                                                  .currHealthValue = health});
        model->isHide = isHidden;
        Unit& unit = board.Get<UnitFactory>().CreateUnit(model, Place(place));
        unit.InitStats();
        Step();
        return unit;
    }

    // As the battle logic leaves a unit that has lost health.
    static void Wound(Unit& unit, int damage) {
        UnitCardStateModel& model = *unit.UnitCardStateModel();
        model.currentHealthValue = std::max(model.currentHealthValue - damage, 0);
        model.healthDelta = -damage;
        unit.ChangeHealth(model.currentHealthValue, -damage, 1, false);
    }

    // Steps until no unit is busy, as the battle waits at the end of a step, and tells whether that came in time.
    // With showPending false a change of health that nothing showed still keeps it waiting.
    bool Settles(double seconds = 12, bool showPending = true) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            const auto units = board.FindAllInChildren<Unit>();
            if (std::ranges::none_of(units, &Unit::IsInAction)) return true;
            if (std::ranges::none_of(units, &Unit::IsPlaying)) {
                if (!showPending) return true;
                for (Unit* unit : units) unit->ShowPendingHealthChange();
            }
            Wait(0.1);
        }
        return false;
    }

    static std::string Shown(const UnitPlace& place) { return place.GetPlatform().healthValue->text; }

    SceneObject& board;
};

TEST_F(UnitsOnTheBoard, EveryUnitTheServerSendsAttacksTwoTargetsAndTheBoardShowsEveryWound) {
    for (const std::string& name : ServerUnitNames()) {
        SCOPED_TRACE(name);
        Unit& attacker = Stand(2, name);
        Unit& first = Stand(5, "Golem");
        Unit& second = Stand(6, "Golem");
        Wound(first, 4);
        Wound(second, 4);
        attacker.PrepareToAttack({&first, &second});
        ASSERT_TRUE(attacker.FinishAction());
        EXPECT_TRUE(attacker.IsInAction());
        ASSERT_TRUE(Settles(12, false));
        EXPECT_EQ(first.HealthDelta(), 0) << "the hit showed the first wound";
        // Whatever the weapon did not reach is shown once nothing plays any more.
        ASSERT_TRUE(Settles(3));
        EXPECT_EQ(Shown(Place(5)), "16");
        EXPECT_EQ(Shown(Place(6)), "16");
        EXPECT_FALSE(attacker.GetAnimator().GetBool(Unit::ReadyToAttackTrigger));
        EXPECT_EQ(attacker.Object().position, Vec2(0)) << "it is back on its place";
    }
}

TEST_F(UnitsOnTheBoard, EveryUnitUsesItsAbilityFlinchesTwiceAndFalls) {
    for (std::string name : ServerUnitNames()) {
        SCOPED_TRACE(name);
        Unit& unit = Stand(2, name);
        Unit& friendly = Stand(1, "Knight");
        unit.PrepareToAbility({&friendly});
        ASSERT_TRUE(unit.FinishAction());
        ASSERT_TRUE(Settles());
        EXPECT_FALSE(unit.GetAnimator().GetBool(Unit::ReadyToAbilityTrigger));

        Wound(unit, 3);
        unit.SetDamaged();
        Step(2);
        Wound(unit, 3);
        unit.SetDamaged();
        ASSERT_TRUE(Settles(3));
        EXPECT_EQ(Shown(Place(2)), "14");

        const Handle fallen(&unit);
        Wound(unit, 14);
        unit.SetDamaged();
        EXPECT_TRUE(Settles(5));
        EXPECT_FALSE(fallen) << "it faded out and went";
        EXPECT_TRUE(Place(2).IsVacant());
        EXPECT_EQ(Shown(Place(2)), "");
    }
}

TEST_F(UnitsOnTheBoard, AnActionStartsOnlyWhenOneWasMadeReadyAndAnAttackGoesFirst) {
    Unit& knight = Stand(2, "Knight");
    Unit& golem = Stand(5, "Golem");
    EXPECT_FALSE(knight.FinishAction());
    EXPECT_FALSE(knight.IsInAction());

    knight.PrepareToAbility({&knight});
    knight.PrepareToAttack({&golem});
    EXPECT_TRUE(knight.FinishAction());
    EXPECT_TRUE(knight.GetAnimator().GetBool(Unit::AttackTrigger));
    EXPECT_FALSE(knight.GetAnimator().GetBool(Unit::UseAbilityTrigger));
}

TEST_F(UnitsOnTheBoard, AFaceDownUnitHasNoAbilityToPlayAndShowsNoFigures) {
    Unit& hidden = Stand(5, "Knight", 20, true);
    EXPECT_TRUE(hidden.IsHidden());
    EXPECT_EQ(Shown(Place(5)), "");

    hidden.PrepareToAbility({});
    EXPECT_TRUE(hidden.FinishAction());
    EXPECT_FALSE(hidden.IsInAction());
    EXPECT_FALSE(hidden.GetAnimator().GetBool(Unit::ReadyToAbilityTrigger));

    // Nothing shows a hidden unit's wound: the delta is only reset.
    Wound(hidden, 5);
    EXPECT_TRUE(hidden.IsInAction());
    EXPECT_FALSE(hidden.IsPlaying());
    hidden.ShowPendingHealthChange();
    EXPECT_EQ(hidden.HealthDelta(), 0);
    EXPECT_TRUE(Settles(1));
}

TEST_F(UnitsOnTheBoard, AChangeOfHealthThatNothingShowedIsShownOnceAllHasPlayed) {
    Unit& knight = Stand(2, "Knight");
    Wound(knight, 5);
    EXPECT_TRUE(knight.IsInAction()) << "until the change is shown";
    Wait(1);
    EXPECT_TRUE(knight.IsInAction());
    EXPECT_FALSE(knight.IsPlaying());

    knight.ShowPendingHealthChange();
    EXPECT_TRUE(knight.GetAnimator().GetBool(Unit::DamagedTrigger)) << "a loss is a flinch";
    ASSERT_TRUE(Settles(2));
    EXPECT_EQ(Shown(Place(2)), "15");

    // A gain only needs its new numbers.
    UnitCardStateModel& model = *knight.UnitCardStateModel();
    model.currentHealthValue = 18;
    model.healthDelta = 3;
    knight.ShowPendingHealthChange();
    EXPECT_FALSE(knight.IsInAction());
    EXPECT_EQ(Shown(Place(2)), "18");
    EXPECT_TRUE(The<Text>("Unit place 2/Gained").text == "+3");
}

TEST_F(UnitsOnTheBoard, AUnitKilledWithoutAWoundToShowStillFalls) {
    Unit& knight = Stand(2, "Knight");
    const Handle fallen(&knight);
    knight.UnitCardStateModel()->currentHealthValue = 0;
    EXPECT_TRUE(knight.IsInAction());
    knight.ShowPendingHealthChange();
    EXPECT_TRUE(Settles(5));
    EXPECT_FALSE(fallen);
}

TEST_F(UnitsOnTheBoard, TargetsThatWentBeforeTheHitAreSkipped) {
    for (const char* name : {"Knight", "Ronin", "Bonebow", "Gunslinger", "Rocketman", "Gatling", "Tinker", "Furnace"}) {
        SCOPED_TRACE(name);
        Unit& attacker = Stand(2, name);
        Unit& gone = Stand(5, "Golem");
        Unit& left = Stand(6, "Golem");
        Wound(left, 4);
        gone.UnitCardStateModel()->healthDelta = 0;
        attacker.PrepareToAttack({&gone, &left, nullptr});
        Place(5).DestroyUnit();
        Step();
        ASSERT_TRUE(attacker.FinishAction());
        ASSERT_TRUE(Settles());
        EXPECT_EQ(Shown(Place(6)), "16");
    }
}

TEST_F(UnitsOnTheBoard, AShotGoesUpDownOrStraightByTheLinesOfTheTwoPlaces) {
    const struct {
        int attacker;
        int target;
        const char* trigger;
    } cases[] = {{2, 5, RangeUnit::AttackUpTrigger},
                 {2, 6, RangeUnit::AttackCenterTrigger},
                 {1, 6, RangeUnit::AttackDownTrigger},
                 {1, 5, RangeUnit::AttackCenterTrigger}};
    for (const auto& [attackerPlace, targetPlace, trigger] : cases) {
        Unit& attacker = Stand(attackerPlace, "Bonebow");
        Unit& target = Stand(targetPlace, "Golem");
        attacker.PrepareToAttack({&target});
        attacker.Attack();
        for (const char* direction :
             {RangeUnit::AttackUpTrigger, RangeUnit::AttackCenterTrigger, RangeUnit::AttackDownTrigger}) {
            EXPECT_EQ(attacker.GetAnimator().GetBool(direction), direction == trigger)
                << attackerPlace << " at " << targetPlace << ": " << direction;
        }
        ASSERT_TRUE(Settles());
        Place(attackerPlace).DestroyUnit();
    }
}

TEST_F(UnitsOnTheBoard, AnEffectIdAddedTwiceIsRefusedAndAnUnknownOneCanStillBeRemoved) {
    Unit& knight = Stand(2, "Knight");
    int removed = 0;
    knight.ActionRemoveEffect.Subscribe(&knight, [&](const UnitEffect&) { ++removed; });
    const UnitEffect poison{.id = 7, .effectType = UnitEffectType::UE_POISONED, .effectValue = 2};
    knight.AddEffect(poison, false);
    EXPECT_THROW(knight.AddEffect({.id = 7, .effectType = UnitEffectType::UE_POISONED, .effectValue = 5}, false),
                 std::invalid_argument);
    EXPECT_EQ(knight.Poison(), 2);

    knight.RemoveEffect({.id = 9, .effectType = UnitEffectType::UE_RAGE});
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(knight.Poison(), 2);
}

}  // namespace
}  // namespace mg::battle
