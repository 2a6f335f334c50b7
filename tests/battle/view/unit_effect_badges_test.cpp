// The badges under a unit place: each follows one kind of lasting effect of whichever unit stands there.
#include <gmock/gmock.h>

#include "app/themes/theme_switcher.hpp"
#include "battle/view/units/effects/unit_effect_presenter.hpp"
#include "battle/view/units/place/unit_place.hpp"
#include "battle/view/units/unit_factory.hpp"
#include "engine/text/text.hpp"
#include "support/game_test.hpp"

namespace mg::battle {
namespace {

class EffectBadges : public GameTest {
protected:
    EffectBadges()
        : board(Spawn(R"(
            <Object>
              <UnitFactory/>
              <FakeBattleMicroServicesResolver shaker="."/>
              <Shaker targetTransform="Field"/>
              <VFXEffectsController defaultVFX="battle/effects/default"/>
              <Object name="Field"><Use template="battle/place" name="P1" firstPlace="1"/></Object>
            </Object>)")),
          place(*board.FindInChildren<UnitPlace>()),
          poison(Badge("Poisoned")) {}

    // Hidden badges are searched too, since the badge must be found before anything has shown it.
    // An unknown name throws, so the returned reference is never empty.
    UnitEffectPresenter& Badge(std::string_view name) const {
        for (UnitEffectPresenter* badge : board.FindAllInChildren<UnitEffectPresenter>(Inactive::Include)) {
            if (badge->Object().name == name) return *badge;
        }
        throw std::out_of_range("no such badge");
    }

    // Puts a fresh Knight with 20 of 20 health on the one place, through the factory, then steps
    // one frame. A test calls it again to bring the next unit.
    Unit& Stand() {
        const UnitCardModel card{.name = "Knight", .attackValue = 4, .healthValue = 20};
        const auto model = std::make_shared<UnitCardStateModel>(1, UnitCardState{.unitCard = card,
                                                                                 .placeNum = 1,
                                                                                 .currAttackValue = 4,
                                                                                 .currMaxHealthValue = 20,
                                                                                 .currHealthValue = 20});
        Unit& unit = board.Get<UnitFactory>().CreateUnit(model, place);
        unit.InitStats();
        Step();
        return unit;
    }

    static UnitEffect Effect(int id, UnitEffectType type, int value) {
        return {.id = id, .effectType = type, .effectValue = value};
    }

    std::string Amount() const { return poison.Object().FindChild("Icon/Amount")->Get<Text>().PlainText(); }
    // A badge counts as shown by its theme, not by whether its object is active, so the number can
    // still be read while it is hidden.
    bool Shown() const {
        return std::ranges::count(poison.Object().Get<app::ThemeSwitcher>().CurrentThemes(), "active") > 0;
    }

    // The constructor finds the place and the badge inside the spawned board, and members are
    // initialised in this order, so the board must stay declared first.
    SceneObject& board;
    UnitPlace& place;
    UnitEffectPresenter& poison;
};

TEST_F(EffectBadges, PoisonAddsUpAndChangesShowWhenTheBadgeAnimationSaysSo) {
    Unit& unit = Stand();
    EXPECT_FALSE(Shown());

    // With false the effect is listed at once but shown later. The shield has another type, so the
    // badge lists two effects and shows 2 + 3 = 5.
    unit.AddEffect(Effect(1, UnitEffectType::UE_POISONED, 2), false);
    unit.AddEffect(Effect(2, UnitEffectType::UE_POISONED, 3), false);
    unit.AddEffect(Effect(3, UnitEffectType::UE_SHIELD, 7), false);
    EXPECT_EQ(poison.UnitEffects().size(), 2u);
    EXPECT_FALSE(Shown());  // the blow that brings it has not landed yet
    Wait(2);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Amount(), "5");

    // Both calls come before the next wait: effect 2 goes from 3 to 4 and effect 1 leaves, so 4
    // remains, while the label still reads the old 5.
    unit.ChangeEffect(Effect(2, UnitEffectType::UE_POISONED, 4));
    unit.RemoveEffect(Effect(1, UnitEffectType::UE_POISONED, 2));
    EXPECT_EQ(Amount(), "5");
    Wait(2);
    EXPECT_EQ(Amount(), "4");

    unit.RemoveEffect(Effect(2, UnitEffectType::UE_POISONED, 4));
    Wait(2);
    EXPECT_FALSE(Shown());
    EXPECT_EQ(Amount(), "4");  // a hidden badge keeps its last number
}

TEST_F(EffectBadges, EffectsOfTheStartingStateShowAtOnce) {
    Unit& unit = Stand();
    // True marks an effect that was there from the start, so no wait is needed before the badge
    // shows.
    unit.AddEffect(Effect(1, UnitEffectType::UE_POISONED, 6), true);
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Amount(), "6");
}

TEST_F(EffectBadges, AUnitThatGoesTakesItsEffectsAlongAndTheNextOneIsFollowedOnce) {
    Unit& first = Stand();
    first.AddEffect(Effect(1, UnitEffectType::UE_POISONED, 6), true);
    // As a restore does: the place is cleared without the effects being removed.
    place.ResetAll();
    Step();
    EXPECT_TRUE(poison.UnitEffects().empty());
    EXPECT_FALSE(Shown());

    Unit& second = Stand();
    // Presenting the unit that is already followed must not follow it twice: the single effect of
    // 1 still gives one entry and the amount 1.
    poison.Present(&second);
    poison.Present(&second);
    second.AddEffect(Effect(2, UnitEffectType::UE_POISONED, 1), true);
    EXPECT_EQ(poison.UnitEffects().size(), 1u);
    EXPECT_EQ(Amount(), "1");
}

}  // namespace
}  // namespace mg::battle
