/*
 * Covers how avatars are ordered and priced, then plays the avatar window against the test server.
 * The first test sorts plain data and needs no game; the others share a fixture that signs in,
 * opens the window and clears the record of requests. From there a tap leads to one of three ends:
 * an owned avatar is requested at once, a priced one goes through a purchase dialog, and one to be
 * earned opens an explanation. Outcomes are compared in the tiles, the client's profile and the
 * server's own state, since a choice has to agree in all of them.
 */
#include "account/windows/change_avatar_window.hpp"
#include "account/account_test.hpp"
#include "app/themes/theme_switcher.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;
namespace profile = protocol::profile;

TEST(AvatarOrder, OwnedThenForGoldForSilverForBothThenToEarnEachByIdWithTheCostThatTheyShow) {
    const struct {
        profile::UserAvatarInfo avatar;
        std::string label;
    } avatars[] = {
        {{.avatarId = 1}, ""},
        {{.avatarId = 9, .goldCost = 100, .silverCost = 50}, "<sprite name=gold>100 <sprite name=silver>50"},
        {{.avatarId = 5, .silverCost = 50}, "<sprite name=silver>50"},
        {{.avatarId = 12, .isUnblock = true}, ""},
        {{.avatarId = 3, .goldCost = 100}, "<sprite name=gold>100"},
        {{.avatarId = 7, .goldCost = 100, .isUnblock = true}, "<sprite name=gold>100"},
        {{.avatarId = 4, .isUnblock = true}, ""},
        {{.avatarId = -2}, ""},
    };
    // The label follows the price and not the ownership: 7 is unblocked and still shows its 100
    // gold. The entry -2 is neither unblocked nor priced, yet it sorts in front of the owned ones.
    std::vector<profile::UserAvatarInfo> sorted;
    for (const auto& [avatar, label] : avatars) {
        sorted.push_back(avatar);
        EXPECT_EQ(AvatarCostLabel(avatar), label) << avatar.avatarId;
    }
    // Fitness serves as the sort key, smallest first, so group and id both have to be contained in
    // it. Among the owned, 4, 7 and 12 come out by id although 7 has a price.
    std::ranges::sort(sorted, {}, UserAvatarInfoExt::Fitness);
    std::vector<int> ids;
    for (const auto& avatar : sorted) ids.push_back(avatar.avatarId);
    EXPECT_THAT(ids, ElementsAre(-2, 4, 7, 12, 3, 5, 9, 1));
}

// The shipped avatars: 0 to 2 for everybody, 3 for 400 silver, 4 for 1200 silver, 5 for 40 gold, 8 for 60 gold, 9 for
// 2500 silver, 10 for 30 gold and 300 silver, 6, 7 and 11 earned by level. A new player has 500 silver and 60 gold, and
// wears 0.
class ChangeAvatar : public AccountTest {
protected:
    ChangeAvatar() {
        Enter();
        ui::WindowsManager::Current().OpenWindow(ui::WindowType::ChangeAvatar);
        Do("await ChangeAvatarWindow/Avatar0");
        // Comes last, so that Heard reports what the test itself causes and not the traffic of
        // signing in and opening.
        Do("server forget");
    }

    // Reads the ids from the grid's children, so this is the order on screen and not that of the
    // data behind it.
    static std::vector<int> Order() {
        std::vector<int> ids;
        for (SceneObject* tile : Visible("ChangeAvatarWindow/Grid").Children())
            ids.push_back(tile->Get<SelectAvatarItem>().Id());
        return ids;
    }
    static SelectAvatarItem& Tile(int id) {
        return Visible(fmt::format("ChangeAvatarWindow/Avatar{}", id)).Get<SelectAvatarItem>();
    }
    static std::string Theme(int id) {
        const auto& themes = Tile(id).Object().Get<app::ThemeSwitcher>().CurrentThemes();
        return themes.empty() ? "" : themes.front();
    }
    // Returns a list rather than one id, so a mark left behind on the previous tile makes the
    // comparison fail.
    std::vector<int> Selected() {
        std::vector<int> ids;
        for (const int id : Order()) {
            if (Tile(id).Selected()) ids.push_back(id);
        }
        return ids;
    }
};

TEST_F(ChangeAvatar, ListsTheOwnedFirstWithTheWornOneMarked) {
    // Owned 0 to 2, then 5 and 8 for gold, 3, 4 and 9 for silver, 10 for both, and 6, 7 and 11 to
    // be earned.
    EXPECT_THAT(Order(), ElementsAre(0, 1, 2, 5, 8, 3, 4, 9, 10, 6, 7, 11));
    EXPECT_THAT(Selected(), ElementsAre(0));
    EXPECT_EQ(std::tuple(Theme(1), Theme(3), Theme(6)), std::tuple("available", "need_buy", "need_achieve"));
    Do("expect ChangeAvatarWindow/Avatar3/Cost 400");
}

TEST_F(ChangeAvatar, AnOwnedAvatarIsWornAtATap) {
    Do("tap ChangeAvatarWindow/Avatar2");
    Step(4);
    EXPECT_EQ(Profile().AvatarId.Value(), 2);
    EXPECT_THAT(Selected(), ElementsAre(2));
    // A single entry means that one tap sent one request.
    EXPECT_THAT(Heard("SetUserAvatar"), ElementsAre("SetUserAvatarRequest"));
}

TEST_F(ChangeAvatar, ABoughtAvatarIsPaidOnceAndJoinsTheOwned) {
    Do("tap ChangeAvatarWindow/Avatar3\nawait BuyAvatarDialog/Buttons/Buy");
    Do("expect BuyAvatarDialog/Cost 400");
    Do("tap BuyAvatarDialog/Buttons/Buy");
    Step(4);
    // 500 - 400 = 100 silver, on the client and on the server alike. The bought avatar 3 also
    // moves from behind 8 to its place by id after 2.
    EXPECT_EQ(Profile().Silver.Value(), 100);
    EXPECT_EQ(OnServer().purse.silver, 100);
    EXPECT_EQ(Profile().AvatarId.Value(), 3);
    EXPECT_THAT(Order(), ElementsAre(0, 1, 2, 3, 5, 8, 4, 9, 10, 6, 7, 11));
    EXPECT_THAT(Selected(), ElementsAre(3));
    EXPECT_EQ(Theme(3), "available");

    // Worn again, it costs nothing more.
    Do("tap ChangeAvatarWindow/Avatar1\nwait 0.5\ntap ChangeAvatarWindow/Avatar3\nwait 0.5");
    EXPECT_EQ(OnServer().purse.silver, 100);
    EXPECT_THAT(Selected(), ElementsAre(3));
}

TEST_F(ChangeAvatar, WithoutTheMoneyOnlyTheStoreIsOfferedAndNothingIsAsked) {
    // Avatar 4 costs 1200 silver against the 500 held. The shortage is noticed on the client,
    // which is why no request may be heard afterwards.
    Do("tap ChangeAvatarWindow/Avatar4\nawait BuyAvatarDialog/Buttons/Buy\ntap BuyAvatarDialog/Buttons/Buy");
    Do("await-window NotEnoughMoney");
    EXPECT_THAT(Heard("SetUserAvatar"), IsEmpty());
    EXPECT_EQ(Profile().Silver.Value(), 500);
}

TEST_F(ChangeAvatar, DecliningAPurchaseOrReadingHowToEarnOneAsksNothing) {
    // Avatar 5 costs 40 of the 60 gold and could be paid for, so it is the Cancel button alone
    // that keeps the gold at 60.
    Do("tap ChangeAvatarWindow/Avatar5\nawait BuyAvatarDialog/Buttons/Cancel\ntap BuyAvatarDialog/Buttons/Cancel");
    Do("await-gone BuyAvatarDialog/Buttons\ntap ChangeAvatarWindow/Avatar6\nawait AchievableAvatarInfoDialog/Message");
    Do("expect AchievableAvatarInfoDialog/Message This avatar cannot be bought; it has to be earned. Reach level 6.");
    // The back key may close the dialog but not the window beneath it, so a tile must still be
    // found.
    Do("key back\nawait-gone AchievableAvatarInfoDialog/Message\nexpect ChangeAvatarWindow/Avatar6");
    EXPECT_THAT(Heard("SetUserAvatar"), IsEmpty());
    EXPECT_EQ(Profile().Gold.Value(), 60);
}

TEST_F(ChangeAvatar, ARefusedChoiceChangesNothing) {
    // The refusal is set up before the tap, because it has to be in place when the request
    // arrives.
    Do("server refuse SetUserAvatarRequest SELECT_AVATAR_FAILED\ntap ChangeAvatarWindow/Avatar1");
    Step(4);
    EXPECT_THAT(Selected(), ElementsAre(0));
    EXPECT_EQ(Profile().AvatarId.Value(), 0);
}

}  // namespace
}  // namespace mg::account
