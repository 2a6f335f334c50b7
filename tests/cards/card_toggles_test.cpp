/*
 * Checks how a toggle group turns a deck number into the toggle that carries it, and that a number
 * which none of its toggles carries changes nothing and raises no event.
 */
#include "cards/constructor/card_toggles.hpp"

#include "support/game_test.hpp"

namespace mg::cards {
namespace {

using CardToggles = GameTest;

TEST_F(CardToggles, ADeckGroupPicksTheToggleOfADeckNumberAndIgnoresAnUnknownOne) {
    SceneObject& group = Spawn(R"(
        <Object>
          <DeckToggleButtonGroup/>
          <Collider name="Three" size="88"><DeckToggleButton deckNumber="3"/></Collider>
          <Collider name="Five" size="88"><DeckToggleButton deckNumber="5"/></Collider>
        </Object>)");
    Step();
    auto& deckGroup = group.Get<DeckToggleButtonGroup>();
    const auto& five = group.FindChild("Five")->Get<DeckToggleButton>();
    int switches = 0;
    const Subscription heard = deckGroup.OnToggleSwitched.Subscribe([&](ui::ToggleButton&) { ++switches; });

    deckGroup.SetActiveDeck(5);
    EXPECT_TRUE(five.IsActive());
    EXPECT_EQ(switches, 1);
    // Neither toggle carries 9, so Five stays active and the counter keeps the 1 from the call
    // before.
    deckGroup.SetActiveDeck(9);
    EXPECT_TRUE(five.IsActive());
    EXPECT_EQ(switches, 1);
}

}  // namespace
}  // namespace mg::cards
