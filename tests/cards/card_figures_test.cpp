#include "account/account_test.hpp"
#include "game/cards/cards_manager.hpp"
#include "ui/kit/cards/card_skeleton_pools.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::cards {
namespace {

using CardFigures = account::AccountTest;

// The constructor's info panel is filled before it is shown for the first time, and its page must still stand the
// unit's figure on its backdrop, as every card page does; and the next card replaces it.
TEST_F(CardFigures, TheConstructorsUnitPanelStandsTheUnitsFigureFromTheFirstShow) {
    Enter();
    ui::WindowsManager::Current().OpenWindow(ui::WindowType::DeckConstructor, game::CardsManager::Current().GetDeck(1));
    Do("await-window DeckConstructor\ntap Slot1\nawait Panels/UnitInfo/Body/Actions/Replace\nwait 0.5");
    const auto& figure = The<ui::UnitSkeletonContainer>("Panels/UnitInfo/Body");
    ASSERT_NE(figure.CurrentUnit(), nullptr);
    EXPECT_EQ(figure.CurrentUnit()->Key(), "Knight");

    Do("tap Slot2\nwait 0.5");
    ASSERT_NE(figure.CurrentUnit(), nullptr);
    EXPECT_EQ(figure.CurrentUnit()->Key(), "Golem");
}

}  // namespace
}  // namespace mg::cards
