// Units on a board without a battle: every unit the server can send acts, flinches and falls to the end, and the board
// shows what happened to it.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "battle/view/effects/vfx_effects_controller.hpp"
#include "battle/view/units/animation/animator_feeders.hpp"
#include "battle/view/units/animation/skeleton_events.hpp"
#include "battle/view/units/kinds/mirror.hpp"
#include "battle/view/units/kinds/range_unit.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/units/shaker.hpp"
#include "battle/view/units/stats/change_params_view.hpp"
#include "battle/view/units/stats/unit_health_bar.hpp"
#include "battle/view/units/unit.hpp"
#include "battle/view/units/unit_factory.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/skeleton.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "source_directory.hpp"
#include "support/game_test.hpp"
#include "ui/timeline/components/look_at_helper.hpp"

namespace mg::battle {

// The human's choice of the unit that acts, as the move input makes it.
class ChosenUnit final : public Component, public IUnitSelection {
public:
    // Dragging is allowed throughout, so in these tests the chosen unit alone decides whether a
    // drag is heard.
    bool CanDragUnits() const override { return true; }
    Unit* CurrentMoveUnit() const override { return chosen; }

    // Empty until a test sets it, which means that no unit may be dragged.
    Handle<Unit> chosen;
};
MG_COMPONENT(ChosenUnit, Component);

namespace {

// The names come from the server's own list, so a unit added there is played by the looping tests
// without a change here. An entry without a name throws.
std::vector<std::string> ServerUnitNames() {
    std::ifstream file(test::SourceDirectory() / "assets/server/units.json");
    std::vector<std::string> names;
    for (const auto& unit : nlohmann::json::parse(file)) names.push_back(unit.at("name"));
    return names;
}

// The board has two lines and two sides: places 1 and 2 on the left, 5 and 6 on the right. Places
// 1 and 5 form the upper line, drawn at 0.94 of the size, and 2 and 6 the lower line at full size.
// The tests on running and on the direction of shots depend on this layout.
class UnitsOnTheBoard : public GameTest {
protected:
    UnitsOnTheBoard()
        : board(Spawn(R"(
            <Object>
              <UnitFactory/>
              <Shaker targetTransform="Field"/>
              <FakeBattleMicroServicesResolver shaker="."/>
              <VFXEffectsController defaultVFX="battle/effects/default" baseVFX="battle/effects/target_burst"/>
              <ChosenUnit/>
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

    // Places below 5 belong to side 1 and the others to side 2. Standing a unit on an occupied
    // place destroys the one before it, so the loops can call this again without clearing the
    // board.
    Unit& Stand(int place, const std::string& name, int health = 20, bool isHidden = false) {
        const UnitCardModel card{.name = name, .attackValue = 4, .abilityValue = 2, .healthValue = 20};
        const auto model =
            std::make_shared<UnitCardStateModel>(place < 5 ? 1 : 2, UnitCardState{.unitCard = card,
                                                                                  .placeNum = place,
                                                                                  .currAttackValue = 4,
                                                                                  .currMaxHealthValue = 20,
                                                                                  .currHealthValue = health});
        // Set before the factory gets the model, so that the unit is face down from its creation.
        model->isHide = isHidden;
        Unit& unit = board.Get<UnitFactory>().CreateUnit(model, Place(place));
        unit.InitStats();
        Step();
        return unit;
    }

    // As the battle logic leaves a unit that has lost health.
    static void Wound(Unit& unit, int damage) {
        UnitCardStateModel& model = *unit.UnitCardStateModel();
        // Health stops at 0 but the delta keeps the whole damage: 5 damage to 3 health leaves 0
        // with a delta of -5. The delta is replaced, not added to, so a second wound forgets an
        // unshown first one.
        model.currentHealthValue = std::max(model.currentHealthValue - damage, 0);
        model.healthDelta = -damage;
        unit.ChangeHealth(model.currentHealthValue, -damage, 1, false);
    }

    // Steps until no unit or effect is busy, as the battle waits at the end of a step, and tells whether that came in
    // time. With showPending false a change of health that nothing showed still keeps it waiting.
    bool Settles(double seconds = 12, bool showPending = true) {
        for (double waited = 0; waited < seconds; waited += 0.1) {
            // Looked up anew in each round, because a unit that falls is destroyed during the wait
            // and a kept pointer to it would dangle.
            const auto units = board.FindAllInChildren<Unit>();
            if (std::ranges::none_of(units, &Unit::IsInAction)) return true;
            // An impact effect that a shot left behind shows its wound a little later.
            if (std::ranges::none_of(units, &Unit::IsPlaying) && !board.Get<IUnitEffects>().IsAnyEffectPlaying()) {
                if (!showPending) return true;
                // Showing a change can start a flinch or a fall, so the loop goes on waiting after
                // it and does not report success here.
                for (Unit* unit : units) unit->ShowPendingHealthChange();
            }
            Wait(0.1);
        }
        return false;
    }

    // Reads the label of the place and not the model, so it tells what a player sees. It is empty
    // when the place is vacant or its unit is face down.
    static std::string Shown(const UnitPlace& place) { return place.GetPlatform().healthValue->text; }
    // The text of the last change of health that floated up from the place, with its look.
    std::string Popup(int place) {
        // Several changes can float at once and the last one counts. The result joins the look and
        // the text, such as "Lost 0" or "Gained +2", and is empty when nothing floats.
        const auto views = Place(place).Object().FindAllInChildren<ChangeParamsView>();
        if (views.empty()) return "";
        const SceneObject& view = views.back()->Object();
        const auto shown = [&](const char* name) { return view.FindChild(name)->ActiveInHierarchy(); };
        const char* label = shown("Lost") ? "Lost" : "Gained";
        return std::string(label) + " " + view.FindChild(label)->Get<Text>().text;
    }

    SceneObject& board;
};

TEST_F(UnitsOnTheBoard, EveryUnitTheServerSendsAttacksTwoTargetsAndTheBoardShowsEveryWound) {
    for (const std::string& name : ServerUnitNames()) {
        SCOPED_TRACE(name);
        Unit& attacker = Stand(2, name);
        Unit& first = Stand(5, "Golem");
        Unit& second = Stand(6, "Golem");
        // The model loses its health before the attack is played, as 20 - 4 = 16. The labels still
        // read 20 until a hit, or the wait at the end, shows the change.
        Wound(first, 4);
        Wound(second, 4);
        attacker.PrepareToAttack({&first, &second});
        ASSERT_TRUE(attacker.FinishAction());
        EXPECT_TRUE(attacker.IsInAction());
        // Pending changes are left alone here. Otherwise the wait itself could clear the first
        // target's delta, and the next check would no longer prove that the weapon did it.
        ASSERT_TRUE(Settles(12, false));
        EXPECT_EQ(first.HealthDelta(), 0) << "the hit showed the first wound";
        // Whatever the weapon did not reach is shown once nothing plays any more.
        ASSERT_TRUE(Settles(3));
        EXPECT_EQ(Shown(Place(5)), "16");
        EXPECT_EQ(Shown(Place(6)), "16");
        // An action trigger that stays set could start the same action again later, so both the
        // general triggers and those for the directions of a shot must be gone.
        for (const char* left : {Unit::ReadyToAttackTrigger, Unit::AttackTrigger, RangeUnit::AttackUpTrigger,
                                 RangeUnit::AttackCenterTrigger, RangeUnit::AttackDownTrigger}) {
            EXPECT_FALSE(attacker.GetAnimator().GetBool(left)) << left << " is used up";
        }
        // The position is relative to the place, so zero means that the unit has come home.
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
        // Only two frames pass between the wounds, so the second flinch is asked for right after
        // the first. Both must be counted: 20 - 3 - 3 = 14.
        Step(2);
        Wound(unit, 3);
        unit.SetDamaged();
        ASSERT_TRUE(Settles(3));
        EXPECT_EQ(Shown(Place(2)), "14");

        // The unit is destroyed when it has fallen, so from then on only this handle may be asked
        // about it, not the reference.
        const Handle fallen(&unit);
        // The 14 points left are taken exactly, which brings the health to 0 and turns the flinch
        // into a fall.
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
    // With nothing prepared the call returns false and leaves the unit idle.
    EXPECT_FALSE(knight.FinishAction());
    EXPECT_FALSE(knight.IsInAction());

    // The ability is made ready first and the attack second, yet only the attack's trigger is set,
    // so the kind of action decides.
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

    // The action counts as prepared and finished, so the caller gets true, but nothing is played
    // and the unit is not busy afterwards.
    hidden.PrepareToAbility({});
    EXPECT_TRUE(hidden.FinishAction());
    EXPECT_FALSE(hidden.IsInAction());
    EXPECT_FALSE(hidden.GetAnimator().GetBool(Unit::ReadyToAbilityTrigger));

    // Nothing shows a hidden unit's wound: the delta is only reset.
    Wound(hidden, 5);
    // The unshown delta alone makes the unit count as in action, although nothing plays. Until it
    // is reset, a wait for the end of the step would go on.
    EXPECT_TRUE(hidden.IsInAction());
    EXPECT_FALSE(hidden.IsPlaying());
    hidden.ShowPendingHealthChange();
    EXPECT_EQ(hidden.HealthDelta(), 0);
    EXPECT_TRUE(Settles(1));
}

TEST_F(UnitsOnTheBoard, AChangeOfHealthThatNothingShowedIsShownOnceAllHasPlayed) {
    Unit& knight = Stand(2, "Knight");
    // SetDamaged is not called, so no flinch starts by itself and the wound stays pending.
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
    // From 15 to 18 there is nothing to play: the label changes within the call and the unit is
    // free at once, unlike after a loss.
    knight.ShowPendingHealthChange();
    EXPECT_FALSE(knight.IsInAction());
    EXPECT_EQ(Shown(Place(2)), "18");
    EXPECT_TRUE(The<Text>("Unit place 2/Gained").text == "+3");
}

TEST_F(UnitsOnTheBoard, AUnitKilledWithoutAWoundToShowStillFalls) {
    Unit& knight = Stand(2, "Knight");
    const Handle fallen(&knight);
    int deadEvents = 0;
    knight.OnUnitDeadEvent.Subscribe(&board, [&] { ++deadEvents; });
    // The delta stays 0 here, so zero health on its own must keep the unit in action until its
    // fall has been played.
    knight.UnitCardStateModel()->currentHealthValue = 0;
    EXPECT_TRUE(knight.IsInAction());
    knight.ShowPendingHealthChange();
    EXPECT_TRUE(Settles(5));
    EXPECT_FALSE(fallen);
    // The wait may ask for pending changes more than once, but the death must be announced a
    // single time.
    EXPECT_EQ(deadEvents, 1) << "a quarter of a second into the fade";
}

TEST_F(UnitsOnTheBoard, AUnitKilledWithItsOwnAbilityToComeFallsOnlyAfterUsingIt) {
    Unit& furnace = Stand(2, "Furnace");
    const Handle fallen(&furnace);
    // The damage takes all 20 points, so without the flag set below the unit would fall at once.
    Wound(furnace, 20);
    // As the battle answers when the unit's death comes with its ability.
    furnace.GetAnimator().SetBool(AbilityPredictionOnHealthChangeUpdater::HasRecentAbilityKey, true);
    furnace.SetDamaged();
    // This has to succeed with a unit at zero health still on the board: one that waits for its
    // ability does not count as busy, or the battle could never get as far as that ability.
    ASSERT_TRUE(Settles(3));
    Wait(2);
    ASSERT_TRUE(fallen) << "still standing";

    // The ability is played with no targets at all, and the fall follows by itself without another
    // SetDamaged.
    furnace.PrepareToAbility({});
    EXPECT_TRUE(furnace.FinishAction());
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
        // The list holds a target that will be destroyed, a living one and a null. The attack has
        // to pass over the first and the last and still reach the one between.
        attacker.PrepareToAttack({&gone, &left, nullptr});
        // Destroyed after the attack was prepared and before it starts, so the attacker holds a
        // target that no longer exists. The reference to it must not be used from here on.
        Place(5).DestroyUnit();
        Step();
        ASSERT_TRUE(attacker.FinishAction());
        ASSERT_TRUE(Settles());
        EXPECT_EQ(Shown(Place(6)), "16");
    }
}

TEST_F(UnitsOnTheBoard, AMeleeUnitTakesTheSizeOfTheFartherLineAsItRunsThereAndBack) {
    Unit& knight = Stand(2, "Knight");
    Unit& golem = Stand(5, "Golem");
    knight.PrepareToAttack({&golem});
    knight.FinishAction();
    std::vector<float> scales;
    // Collects the size in each frame of the run until the blow begins. The limit of 300 frames
    // keeps the loop finite if that state never comes.
    for (int frame = 0; frame < 300 && knight.GetAnimator().CurrentState().name != "Windup"; ++frame) {
        scales.push_back(knight.Object().scale.x);
        Step();
    }
    EXPECT_FLOAT_EQ(knight.Object().scale.x, 0.94f) << "at the place's attack position, on the upper line";
    // The size may only shrink or stay on the way there. The check after it wants a value between
    // 0.95 and 0.99, which a jump straight from 1 to 0.94 would not give.
    EXPECT_TRUE(std::ranges::is_sorted(scales, std::greater<>()));
    EXPECT_TRUE(std::ranges::any_of(scales, [](float scale) { return scale < 0.99f && scale > 0.95f; }));
    ASSERT_TRUE(Settles());
    EXPECT_EQ(knight.Object().scale, Vec2(1));
}

TEST_F(UnitsOnTheBoard, AShotGoesUpDownOrStraightByTheLinesOfTheTwoPlaces) {
    // The lower line shoots up at the upper one (2 at 5) and the upper one down at the lower (1 at
    // 6). Within one line the shot goes straight, so the side of the attacker plays no part.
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
        // Attack is called directly and the triggers are read before any frame passes, because the
        // animator uses them up once it runs.
        attacker.Attack();
        for (const char* direction :
             {RangeUnit::AttackUpTrigger, RangeUnit::AttackCenterTrigger, RangeUnit::AttackDownTrigger}) {
            // This compares addresses and not letters, so the table and this list must name the
            // same constants. Exactly one of the three directions may be set.
            EXPECT_EQ(attacker.GetAnimator().GetBool(direction), direction == trigger)
                << attackerPlace << " at " << targetPlace << ": " << direction;
        }
        ASSERT_TRUE(Settles());
        EXPECT_FALSE(attacker.GetAnimator().GetBool(trigger)) << "used up by the shot";
        // The next case can use the other place on this side, and the old attacker would otherwise
        // stay on the board.
        Place(attackerPlace).DestroyUnit();
    }
}

TEST_F(UnitsOnTheBoard, AnEffectIdAddedTwiceIsRefusedAndAnUnknownOneCanStillBeRemoved) {
    Unit& knight = Stand(2, "Knight");
    int removed = 0;
    knight.ActionRemoveEffect.Subscribe(&knight, [&](const UnitEffect&) { ++removed; });
    const UnitEffect poison{.id = 7, .effectType = UnitEffectType::UE_POISONED, .effectValue = 2};
    knight.AddEffect(poison, false);
    // The id alone makes it a duplicate, though the value differs. The refusal changes nothing:
    // the poison stays 2 and becomes neither 5 nor 7.
    EXPECT_THROW(knight.AddEffect({.id = 7, .effectType = UnitEffectType::UE_POISONED, .effectValue = 5}, false),
                 std::invalid_argument);
    EXPECT_EQ(knight.Poison(), 2);

    // No effect has the id 9, yet the removal is still announced to the listeners and does not
    // throw. The poison with the id 7 is untouched.
    knight.RemoveEffect({.id = 9, .effectType = UnitEffectType::UE_RAGE});
    EXPECT_EQ(removed, 1);
    EXPECT_EQ(knight.Poison(), 2);
}

TEST_F(UnitsOnTheBoard, AFigureIsColouredByHowItStandsToTheCardsAndHealthByItsMaximum) {
    Unit& knight = Stand(2, "Knight");
    const Text& attack = *Place(2).GetPlatform().attackValue;
    const Text& health = *Place(2).GetPlatform().healthValue;
    // Taken while the attack equals the card's 4, so this is the colour of an unchanged figure.
    const Color normal = attack.color;
    UnitCardStateModel& model = *knight.UnitCardStateModel();

    // Attack 6 is above the card's 4. Health 15 is below the card's 20, but the maximum of 25 is
    // above it, and the maximum decides the colour.
    model.currentAttackValue = 6;
    model.currentMaxHealthValue = 25;
    model.currentHealthValue = 15;
    knight.UpdateStats();
    const Color buffed = attack.color;
    EXPECT_NE(buffed, normal);
    EXPECT_EQ(health.color, buffed) << "a raised maximum, though below the card's health";
    EXPECT_EQ(health.text, "15");

    // Attack 2 is below the card's 4 and gets a third colour. The maximum is back at the card's
    // 20, so the health turns normal although it still reads 15.
    model.currentAttackValue = 2;
    model.currentMaxHealthValue = 20;
    knight.UpdateStats();
    EXPECT_NE(attack.color, normal);
    EXPECT_NE(attack.color, buffed);
    EXPECT_EQ(health.color, normal);
}

TEST_F(UnitsOnTheBoard, AForcedChangeOfNothingIsShownAsALossAndAHealCountsFromWhatWasShown) {
    Unit& knight = Stand(2, "Knight", 3);
    // The last argument forces the display, so even a change of 0 floats up, and with no gain in
    // it it takes the look of a loss.
    knight.ChangeHealth(3, 0, 1, true);
    knight.UpdateHealth();
    EXPECT_EQ(Popup(2), "Lost 0");

    // The battle reset the delta already; the label still reads 3.
    knight.UnitCardStateModel()->currentHealthValue = 5;
    knight.UpdateHealth();
    EXPECT_EQ(Popup(2), "Gained +2");
    EXPECT_EQ(Shown(Place(2)), "5");

    Wait(2);
    EXPECT_EQ(Popup(2), "") << "each lives for one clip";
}

TEST_F(UnitsOnTheBoard, TheHealthBarEasesAFullBarDownInTwoAndAHalfSecondsAndThePoisonAlike) {
    Unit& knight = Stand(2, "Knight");
    const SceneObject& bar = *Place(2).Object().FindChild("HealthBar");
    const Image& health = bar.FindChild("Left")->Get<Image>();
    const Image& poison = bar.FindChild("Poison")->Get<Image>();
    // Lets the bar reach full first, so that the times measured below start from exactly 1.
    Wait(3);
    ASSERT_FLOAT_EQ(health.fillAmount, 1);

    // The health goes to 10 / 20 = 0.5 and the poison to 4 / 20 = 0.2 of the bar.
    knight.UnitCardStateModel()->currentHealthValue = 10;
    knight.AddEffect({.id = 3, .effectType = UnitEffectType::UE_POISONED, .effectValue = 4}, false);
    knight.UpdateStats();
    // A full bar in 2.5 seconds is 0.4 a second. After half a second the health stands at 1 - 0.2
    // = 0.8, while the poison has risen by the same 0.2 and is already at its goal.
    Wait(0.5);
    EXPECT_NEAR(health.fillAmount, 0.8f, 0.01f);
    EXPECT_FLOAT_EQ(poison.fillAmount, 0.2f);
    // The way from 0.8 to 0.5 takes another 0.75 seconds, so 0.8 is just enough.
    Wait(0.8);
    EXPECT_FLOAT_EQ(health.fillAmount, 0.5f);
}

TEST_F(UnitsOnTheBoard, AnInstantUpdateShowsNoChangeAndLeavesTheChangeToShow) {
    Unit& knight = Stand(2, "Knight");
    Wound(knight, 5);
    // Writes the new figure without a popup and keeps the delta of -5, so the wound can still be
    // played afterwards.
    knight.InitStats();
    EXPECT_EQ(Shown(Place(2)), "15");
    EXPECT_EQ(Popup(2), "");
    EXPECT_EQ(knight.HealthDelta(), -5);
}

TEST_F(UnitsOnTheBoard, AUnitPlacedOverAnotherDestroysItAtOnceAndTheOldOneLeavesFirst) {
    const Handle old(&Stand(2, "Knight"));
    std::vector<std::string> heard;
    // Subscribed after the Knight was placed, so its own arrival is not in the list. Listeners
    // must hear of the leaving unit before the new one arrives.
    Place(2).OnUnitRemovedFromPlace.Subscribe(&board, [&](Unit& unit) { heard.push_back("left " + unit.Alias()); });
    Place(2).OnUnitAssignedToPlace.Subscribe(&board, [&](Unit& unit) { heard.push_back("came " + unit.Alias()); });
    Unit& ronin = Stand(2, "Ronin");
    EXPECT_THAT(heard, testing::ElementsAre("left Knight", "came Ronin"));
    EXPECT_FALSE(old);
    EXPECT_TRUE(Logged("[OnUnitDestroyed]: Knight, Releasing Instance")) << "the factory hears of it";
    EXPECT_EQ(Place(2).GetUnit(), &ronin);
    EXPECT_TRUE(ronin.IsFlipped() == false && Stand(5, "Ronin").IsFlipped()) << "the right side faces left";
}

TEST_F(UnitsOnTheBoard, OnlyTheUnitChosenToActIsDraggedAndADragEndsInAUseOrAFailure) {
    Unit& knight = Stand(2, "Knight");
    std::vector<std::string> heard;
    UnitPlace& place = Place(2);
    place.OnUnitDrag.Subscribe(&board, [&](UnitPlace&, Vec2) { heard.push_back("drag"); });
    place.UseUnitEvent.Subscribe(&board, [&](UnitPlace&, Vec2) { heard.push_back("use"); });
    place.UseUnitFailedEvent.Subscribe(&board, [&](UnitPlace&) { heard.push_back("failed"); });

    // Without a chosen unit neither the drag nor the release may reach the place's listeners.
    knight.OnDrag({1, 1});
    knight.OnPointerUp({1, 1});
    EXPECT_THAT(heard, testing::ElementsAre()) << "not chosen";

    The<ChosenUnit>().chosen = &knight;
    knight.OnDrag({1, 1});
    knight.OnPointerUp({2, 2});
    // The first release ended the drag, so the second one finds nothing to end and adds no event.
    knight.OnPointerUp({2, 2});
    knight.OnDrag({1, 1});
    // A cancelled pointer also ends a drag, but as a failure and not as a use.
    knight.OnPointerCanceled();
    EXPECT_THAT(heard, testing::ElementsAre("drag", "use", "drag", "failed"));
}

TEST_F(UnitsOnTheBoard, AUnitThatNoTemplateDrawsIsRefused) {
    const auto model =
        std::make_shared<UnitCardStateModel>(1, UnitCardState{.unitCard = UnitCardModel{.name = "Nobody"}});
    EXPECT_THROW(
        {
            try {
                // The inner handler checks the message and throws on, because the macro around it
                // checks only the type.
                board.Get<UnitFactory>().CreateUnit(model, Place(2));
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Can't create unit with name Nobody");
                throw;
            }
        },
        std::invalid_argument);
    // The refusal must come before the place is taken, so a failed creation leaves it free for
    // another unit.
    EXPECT_TRUE(Place(2).IsVacant());
}

TEST_F(UnitsOnTheBoard, AWoundedUnitsHealthRatioFallsToAFixedStepByAFrameAtATime) {
    Unit& knight = Stand(2, "Knight");
    auto& ratio = *knight.Object().FindInChildren<HealthRatioPropertyUpdater>(Inactive::Include);
    // The steps are not plain rounding down: 0.6 falls to 0.4, while 0.1 and even 0 rise to 0.2.
    // Only exact values such as 0.4 and 1 stay as they are here.
    const struct {
        float ratio;
        float fixed;
    } steps[] = {{0.6f, 0.4f}, {0.1f, 0.2f}, {0.4f, 0.4f}, {1, 1}, {0, 0.2f}};
    for (const auto& [share, fixed] : steps) EXPECT_EQ(ratio.GetTargetRatio(share), fixed) << share;

    // Health 10 of 20 is a ratio of 0.5, which has 0.4 as its fixed step.
    knight.UnitCardStateModel()->currentHealthValue = 10;
    ratio.UpdateHealth();
    int frames = 1;
    // From 1 to 0.4 at 0.05 a frame takes 0.6 / 0.05 = 12. The count starts at 1 for UpdateHealth,
    // so eleven steps follow it. The comparison is exact and needs the ratio to land on 0.4
    // itself; 30 frames bound the loop.
    for (; ratio.HealthRatio() != 0.4f && frames < 30; ++frames) Step();
    EXPECT_EQ(frames, 12) << "0.05 a frame, and the target at last";
}

TEST_F(UnitsOnTheBoard, AWeaponAimsAtTheTargetThatItsEventNamesOrElseLooksAhead) {
    Unit& gatling = Stand(2, "Gatling");
    Unit& first = Stand(5, "Golem");
    Unit& second = Stand(6, "Golem");
    gatling.PrepareToAttack({&first, &second});
    auto& event = *gatling.Object().FindInChildren<SetWeaponTargetEvent>(Inactive::Include);
    const auto& sight = *gatling.Object().FindInChildren<ui::LookAtHelper>(Inactive::Include);
    // The rows run in order on one sight, and the aim carries over. After "0;1" the texts "1;0"
    // and "x;0" still leave it on the second target, while "0;0" moves it to the first. A second
    // part that is missing, unreadable or past the two targets gives zero. The repeated "0;1" rows
    // restore a known aim, so changing the order of the rows changes what they prove.
    const struct {
        const char* text;
        Vec2 aim;
    } cases[] = {{"0;1", second.CenterPosition()}, {"1;0", second.CenterPosition()},
                 {"0;0", first.CenterPosition()},  {"0;2", Vec2(0)},
                 {"0;1", second.CenterPosition()}, {"0", Vec2(0)},
                 {"0;1", second.CenterPosition()}, {"0;x", Vec2(0)},
                 {"0;1", second.CenterPosition()}, {"x;0", second.CenterPosition()}};
    for (const auto& [text, aim] : cases) {
        event.SetWeaponTarget(text);
        EXPECT_EQ(sight.TargetPosition(), aim) << text;
    }
}

TEST_F(UnitsOnTheBoard, AMirrorWearsTheCopiedFaceAtOnceFromTheStartOrElseAfterItsNextAbility) {
    // The sprite is empty until the mirror has copied someone, so it serves both as a yes or no
    // and for comparing two faces.
    const auto face = [](const Unit& mirror) { return mirror.Object().FindChild("Face")->Get<Image>().sprite; };
    const UnitEffect copy{.id = 1, .effectType = UnitEffectType::UE_COPY_ABILITY, .effectValueStr = "golem"};

    Unit& restored = Stand(2, "Mirror");
    restored.AddEffect(copy, true);
    EXPECT_TRUE(face(restored)) << "a restored board shows it at once";

    Unit& mirror = Stand(1, "Mirror");
    // With false the copy is known but not yet worn. The face appears only after the ability has
    // been played to its end.
    mirror.AddEffect(copy, false);
    EXPECT_FALSE(face(mirror));
    mirror.PrepareToAbility({&restored});
    mirror.FinishAction();
    ASSERT_TRUE(Settles());
    EXPECT_EQ(face(mirror), face(restored));

    // A copied death ability keeps it standing until it has been used.
    Unit& melting = Stand(5, "Mirror");
    // Copying the Furnace sets the flag at once, before any ability is used. The other mirror
    // copied a golem and must not have it.
    melting.AddEffect({.id = 2, .effectType = UnitEffectType::UE_COPY_ABILITY, .effectValueStr = "Furnace"}, false);
    EXPECT_TRUE(melting.GetAnimator().GetBool(Mirror::IsDeathWithAbilityKey));
    EXPECT_FALSE(mirror.GetAnimator().GetBool(Mirror::IsDeathWithAbilityKey));
}

TEST_F(UnitsOnTheBoard, WithSuppressionABlendOfClipsHitsOncePerAttackAndWithoutItEachEventHits) {
    for (const bool suppress : {true, false}) {
        SCOPED_TRACE(suppress);
        Unit& target = Stand(5, "Golem");
        // The unit is spawned straight from its template to change one attribute of its Body, so
        // the factory is not involved. The test therefore has to put it on its place and give it
        // its model itself.
        auto& bow = Spawn(fmt::format(R"(
            <Use template="battle/units/Bonebow">
              <Edit name="Body"><AttackEvent suppressBlendTreeMultipleEventFiring="{}"/></Edit>
            </Use>)",
                                      suppress),
                          &Place(2).Object())
                        .Get<Unit>();
        Place(2).PlaceUnit(bow);
        bow.Init(std::make_shared<UnitCardStateModel>(
            1, UnitCardState{.unitCard = UnitCardModel{.name = "Bonebow"}, .placeNum = 2, .currHealthValue = 5}));
        int hits = 0;
        bow.ActionOnAnimAttackTarget.Subscribe(&bow, [&] { ++hits; });
        auto& event = *bow.Object().FindInChildren<AttackEvent>(Inactive::Include);

        for (int attack = 0; attack < 2; ++attack) {
            bow.PrepareToAttack({&target, &target});
            // Marks the start of a new attack. Suppression has to begin anew here, or the second
            // attack would not hit at all.
            bow.OnAnimStartAttack();
            // Two events in one attack stand for two blended clips that each fire their own.
            event.attack(0);
            event.attack(0);
        }
        // Over two attacks of two events each, suppression lets one through per attack, which
        // makes 2, and without it all 4 count.
        EXPECT_EQ(hits, suppress ? 2 : 4);
        Place(2).DestroyUnit();
    }
}

// The keys of the impact effects that the units' templates and animations name.
std::set<std::string> ImpactKeys() {
    std::set<std::string> keys;
    // The first group matches either the attribute of a template or the string of an animation
    // event, and the second is the key. A key is found only if it consists of letters alone. The
    // pattern itself contains a bracket followed by a quote, so the raw string needs its own
    // delimiter.
    const std::regex named(R"re((impactTargetVFX="|"OnAnimChangeAttackImpactEffect" string=")([A-Za-z]+)")re");
    for (const char* folder : {"assets/templates/battle/units", "assets/animation/rigs", "assets/animation/figures"}) {
        // Only files directly in the folder are read, not those in folders below it, and a missing
        // folder throws.
        for (const auto& file : std::filesystem::directory_iterator(test::SourceDirectory() / folder)) {
            std::ifstream in(file.path());
            // The iterator over the matches keeps pointing into this string, so it must be a named
            // variable that outlives the loop.
            const std::string text{std::istreambuf_iterator<char>(in), {}};
            for (std::sregex_iterator match(text.begin(), text.end(), named), end; match != end; ++match) {
                keys.insert((*match)[2]);
            }
        }
    }
    return keys;
}

TEST_F(UnitsOnTheBoard, EveryImpactThatAUnitNamesIsAnEffectOfTheBattle) {
    std::ifstream in(test::SourceDirectory() / "assets/windows/Battle.xml");
    const std::string battle{std::istreambuf_iterator<char>(in), {}};
    std::smatch listed;
    // The list of effects is taken from the real battle window, so the controller spawned below
    // knows the same impacts as the game does.
    ASSERT_TRUE(std::regex_search(battle, listed, std::regex(R"re(baseVFX="([^"]+)")re")));
    auto& effects = Spawn(fmt::format(R"(<VFXEffectsController defaultVFX="battle/effects/default" baseVFX="{}"/>)",
                                      listed[1].str()))
                        .Get<VFXEffectsController>();
    const std::set<std::string> keys = ImpactKeys();
    // If the pattern or the folders stopped matching, the loop below would pass without checking
    // anything. This minimum prevents that.
    EXPECT_GE(keys.size(), 5u);
    for (const std::string& key : keys) {
        effects.PrepareVFX(key, 5, false, {});
        // An unknown key is noticed only by its line in the log, so this text has to match the
        // controller's message word for word.
        EXPECT_FALSE(Logged(fmt::format("VFXEffect {} not implemented", key))) << key;
    }
}

class IdleVariation : public GameTest {
protected:
    // The moments, in seconds from now, at which the switch was asked for.
    std::vector<int> TenthsWhenSwitched(double seconds) {
        std::vector<int> moments;
        // A second has 60 frames, so a frame divided by 6 gives tenths of a second. The trigger is
        // read before the step, so a request that is already waiting counts as moment 0.
        for (int frame = 0; frame < int(seconds * 60); ++frame) {
            if (animator.GetBool("Switch")) {
                moments.push_back(int(std::lround(frame / 6.0)));
                // The graph has no transition that would use the trigger up, so it is cleared by
                // hand. Otherwise each later frame would be counted too.
                animator.ResetTrigger("Switch");
            }
            Step();
        }
        return moments;
    }

    // The state lasts one second and asks for the switch at 0.5. At 100 percent, chance has no
    // part in the result.
    Animator& animator = Spawn(R"(
        <Object>
          <Animator>
            <graph triggers="Switch">
              <State name="Idle" length="1">
                <SwitchIdleBehaviour switcherName="Switch" switchPercent="100" timeToFireAction="0.5"/>
              </State>
            </graph>
          </Animator>
        </Object>)")
                             .Get<Animator>();
};

TEST_F(IdleVariation, ComesOnceInEveryRoundOfTheLoopAtItsMomentOrAtOnceWhenEnteredPastIt) {
    // The moments are 0.5, 1.5 and 2.5 seconds; the next at 3.5 lies past the 3.2 that are
    // watched.
    EXPECT_THAT(TenthsWhenSwitched(3.2), testing::ElementsAre(5, 15, 25));
    // Entering at 0.7 is past the moment, so the request comes at once. The round ends 0.3 seconds
    // later and the next moment is 0.5 into the new one, at 0.8 and then 1.8.
    animator.Play("Idle", 0.7f);
    EXPECT_THAT(TenthsWhenSwitched(2.2), testing::ElementsAre(0, 8, 18));
}

class Shaking : public GameTest {
protected:
    // Where the board stands, in world units, at each of the next frames while it moves.
    std::vector<Vec2> Offsets(double seconds) {
        std::vector<Vec2> offsets;
        for (double waited = 0; waited < seconds; waited += 1. / 60) {
            // Taken before the step, so the first entry is where the board stands now. A world
            // unit is 100 units of the scene.
            offsets.push_back(board.WorldPosition() / 100.f);
            Step();
        }
        return offsets;
    }

    // The board and the shaker are found inside this object, so it has to be declared before them.
    SceneObject& shaken = Spawn(R"(<Object><Shaker targetTransform="Board"/><Object name="Board"/></Object>)");
    SceneObject& board = *shaken.FindChild("Board");
    Shaker& shaker = shaken.Get<Shaker>();
};

TEST_F(Shaking, AShakeMovesTheBoardByItsMagnitudeForItsLengthAndPutsItBack) {
    shaker.Stop();  // while nothing shakes, this is forgotten
    shaker.Shake({});
    const std::vector<Vec2> offsets = Offsets(0.95);
    EXPECT_TRUE(
        std::ranges::all_of(offsets, [](Vec2 at) { return std::abs(at.x) <= 0.005f && std::abs(at.y) <= 0.005f; }));
    // About 57 frames are recorded, and more than 40 of them must be off the centre, so the board
    // moves throughout and not just at the start.
    EXPECT_GT(std::ranges::count_if(offsets, [](Vec2 at) { return at != Vec2(0); }), 40);
    Wait(0.1);
    EXPECT_EQ(board.WorldPosition(), Vec2(0));

    shaker.Shake({.durationScale = 2, .magnitudeScale = 300});
    // A plain shake is over by 1.05 seconds, as checked above, so movement at 1.9 shows that the
    // doubled length is used.
    Wait(1.9);
    EXPECT_NE(board.WorldPosition(), Vec2(0)) << "twice as long";
    // Stops the shake before its own end. The board must return to its exact place and not stay at
    // the last offset.
    shaker.Stop();
    Step(2);
    EXPECT_EQ(board.WorldPosition(), Vec2(0));
}

}  // namespace
}  // namespace mg::battle
