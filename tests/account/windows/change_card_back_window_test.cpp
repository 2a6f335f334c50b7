/*
 * Covers the order of card backs and the window that chooses one. A sort over plain data comes
 * first; the window tests then sign in, raise the level and tap tiles, judging each tile by its
 * list of themes. The worn back has the theme "selected", a locked one "need_achieve", and an open
 * but unworn one has none at all.
 */
#include "account/windows/change_card_back_window.hpp"
#include "account/account_test.hpp"
#include "app/themes/theme_switcher.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace profile = protocol::profile;

TEST(CardBackOrder, OwnedFirstThenLockedEachById) {
    std::vector<profile::UserCardsBackInfo> backs{{.cardBackId = 4, .isUnblock = true},
                                                  {.cardBackId = 2},
                                                  {.cardBackId = 9, .isUnblock = true},
                                                  {.cardBackId = 1},
                                                  {.cardBackId = -3}};
    // The owned 4 and 9 precede the locked 1 and 2 despite their higher ids, so ownership
    // outweighs the id. The entry -3 is not unblocked and still comes first.
    std::ranges::sort(backs, {}, UserCardBackInfoExt::Fitness);
    std::vector<int> ids;
    for (const auto& back : backs) ids.push_back(back.cardBackId);
    EXPECT_THAT(ids, ElementsAre(-3, 4, 9, 1, 2));
}

// The shipped card backs 0 to 3 open at levels 1, 3, 7 and 11.
class ChangeCardBack : public AccountTest {
protected:
    ChangeCardBack() {
        Enter();
        // Set before the window opens, so the tiles are built for level 7: backs 0, 1 and 2 are
        // open and 3, which needs level 11, is locked.
        Do("server set level 7");
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::ChangeCardBack);
        Do("await ChangeCardBackWindow/CardBack0\nserver forget");
    }

    static SelectCardBackItem& Tile(int id) {
        return Visible(fmt::format("ChangeCardBackWindow/CardBack{}", id)).Get<SelectCardBackItem>();
    }
    // Gives the whole list, so a tile that wears two themes at once fails the comparison with one.
    static std::vector<std::string> Themes(int id) {
        return Tile(id).Object().Get<app::ThemeSwitcher>().CurrentThemes();
    }
};

TEST_F(ChangeCardBack, MarksTheChosenOneAndLocksWhatIsNotEarned) {
    EXPECT_THAT(Themes(0), ElementsAre("selected"));
    EXPECT_THAT(Themes(2), IsEmpty());
    EXPECT_THAT(Themes(3), ElementsAre("need_achieve"));
}

TEST_F(ChangeCardBack, AChoiceMovesTheMarkOnceTheServerAgrees) {
    Do("tap ChangeCardBackWindow/CardBack2");
    Step(4);
    EXPECT_EQ(Profile().CardBackId.Value(), 2);
    EXPECT_THAT(Themes(2), ElementsAre("selected"));
    EXPECT_THAT(Themes(0), IsEmpty());
    EXPECT_EQ(OnServer().cardBacks.worn, 2);

    // Back 1 is open at this level, so the server's refusal is the sole reason for the mark to
    // stay on 2.
    Do("server refuse SetUserCardsBackRequest\ntap ChangeCardBackWindow/CardBack1");
    Step(4);
    EXPECT_THAT(Themes(2), ElementsAre("selected"));
    EXPECT_EQ(Profile().CardBackId.Value(), 2);
}

TEST_F(ChangeCardBack, ALockedOneTellsHowItIsEarnedAndAsksNothing) {
    Do("tap ChangeCardBackWindow/CardBack3\nawait AchievableCardBackInfoDialog/Message");
    Do("expect AchievableCardBackInfoDialog/Message This card back has to be earned. Reach level 11.");
    Do("tap AchievableCardBackInfoDialog/Buttons/Ok\nawait-gone AchievableCardBackInfoDialog/Message");
    // A locked back is settled on the client: the tap ends in the dialog and no request leaves.
    EXPECT_THAT(Heard("SetUserCardsBack"), IsEmpty());
}

}  // namespace
}  // namespace mg::account
