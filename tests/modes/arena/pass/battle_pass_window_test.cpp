/*
 * Drives the pass window and its dialogs with made-up season records, clicks and server answers,
 * then reads the rows, hints, toasts and open windows. Pass builds the record, LogIn hands it to
 * the game, and only then is a window opened on it. A click that asks the server raises the
 * progress overlay, and an answer, a refusal or a time-out must take it down again. Checks on the
 * overlay therefore also tell whether a request was sent at all.
 */
#include "modes/arena/pass/battle_pass_dialogs.hpp"
#include "modes/arena/pass/battle_pass_reward_hints.hpp"
#include "modes/arena/pass/battle_pass_window.hpp"

#include "engine/text/text.hpp"
#include "modes/arena/arena_test.hpp"
#include "ui/kit/text_timer.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::modes {
namespace {

using ui::WindowType;
using Type = arena::BattlePassAwardType;

// Levels 0 to 30 with gold on both tracks, the player at a level, and everything up to it taken save what is listed.
arena::GameArenaInfo Pass(int userLevel, std::vector<int> freeLeft = {}, bool paidUnblocked = false) {
    arena::GameArenaInfo info = Info();
    info.userBattlePass = arena::UserBattlePassInfo{
        .level = userLevel, .maxPoints = 100, .currentPoints = 30, .isPaidAwardUnblocked = paidUnblocked};
    info.seasonInfo->nextLevelGoldCost = 50;
    info.seasonInfo->unblockBattlePassAwardContentName = "battle_pass";
    // The list is emptied before it is filled from level 0, so an entry's index equals its level.
    // Tests that change battlePassLevels[15] or set an award to null rely on that.
    info.battlePassLevels = {};
    for (int level = 0; level <= 30; ++level) {
        // With Pass(5, {3, 4}) the free awards of levels 0, 1, 2 and 5 count as taken, 3 and 4 are
        // left to take, and 6 to 30 are not reached yet.
        const bool taken = level <= userLevel && std::ranges::find(freeLeft, level) == freeLeft.end();
        info.battlePassLevels.push_back(Level(level, taken, level <= userLevel && paidUnblocked));
    }
    return info;
}

class BattlePass : public ArenaTest {
protected:
    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    static bool IsOpen(WindowType type) { return Windows().GetOpenedWindow(type) != nullptr; }

    // The half second lets the window finish opening before it is looked up and its rows are read.
    BattlePassWindow& Open(arena::GameArenaInfo info) {
        LogIn(std::move(info));
        Windows().OpenWindow(WindowType::BattlePass);
        Wait(0.5);
        return The<BattlePassWindow>();
    }
    // Looks the row up afresh on each call, skipping rows that hold no level or are hidden. It
    // throws when nothing fits, so a call that returns also proves that the level's row is in
    // view.
    static BattlePassScrollRewardItem& Row(int level) {
        for (auto* row : World::Current().FindAll<BattlePassScrollRewardItem>()) {
            if (row->Level() && row->Level()->level == level && row->Object().ActiveInHierarchy()) return *row;
        }
        throw std::runtime_error("no row in view for level " + std::to_string(level));
    }
    // Hidden parents count as hidden here, the row included. The path must exist in the row,
    // because the found child is dereferenced unchecked.
    static bool Shown(const BattlePassScrollRewardItem& row, std::string_view path) {
        return row.Object().FindChild(path)->ActiveInHierarchy();
    }
    static bool HintShown(std::string_view name) { return IsVisible(std::string("Hints/") + std::string(name)); }
};

TEST_F(BattlePass, OnlyTheFirstLevelWithSomethingLeftIsReadyAndALaterOneShowsItsHintInstead) {
    // Levels 3 and 4 both have a free award left, but awards are taken in order, so 3 alone is
    // ready and 4 has to wait for it.
    Open(Pass(5, {3, 4}));
    EXPECT_TRUE(Shown(Row(3), "Free/Ready"));
    EXPECT_TRUE(Shown(Row(3), "Seal/Ready"));
    EXPECT_FALSE(Shown(Row(4), "Free/Ready"));
    EXPECT_FALSE(Shown(Row(2), "Free/Ready"));
    EXPECT_TRUE(Shown(Row(5), "Current"));
    EXPECT_FALSE(Shown(Row(5), "Free/Veil"));
    // The click on the waiting level must end in a hint and not in a request, which the missing
    // overlay confirms.
    Row(4).OnFreeRewardClicked();
    Step();
    EXPECT_TRUE(HintShown("GoldHint"));
    EXPECT_FALSE(Windows().IsProgressShown());
}

TEST_F(BattlePass, APickupOpensItsSafeAndARefusalOrNoAnswerTakesTheOverlayDown) {
    Open(Pass(5, {3, 4}));
    Row(3).OnFreeRewardClicked();
    EXPECT_TRUE(Windows().IsProgressShown());
    // The answer reports level 3 as picked up, which moves the first unreceived reward from 3 to 4
    // and opens the safe with the award.
    Answer(arena::UserBattlePassAwardPickupResponse{.result = Result(),
                                                    .award = arena::UserBattlePassAward{.gold = 100},
                                                    .level = 3,
                                                    .isAwardPickedUp = true,
                                                    .awardType = arena::PickUpBattlePassAwardType::FREE_AWARD});
    Wait(0.5);
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_TRUE(IsOpen(WindowType::Safe));
    EXPECT_EQ(Service().FirstUnreceivedReward()->level, 4);
    // The safe is closed here so that the last check of this test can tell that neither the
    // refusal nor the time-out opened another.
    Windows().CloseWindow(*Windows().GetOpenedWindow(WindowType::Safe));
    Wait(0.5);

    The<BattlePassWindow>().PickupReward(2, true);  // already taken: nothing is asked
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_TRUE(Shown(Row(4), "Free/Ready"));
    Row(4).OnFreeRewardClicked();
    // A refusal leaves level 4 untaken, so the same row can be clicked again below to try the case
    // without any answer.
    Answer(arena::UserBattlePassAwardPickupResponse{.result = Result(Code::USER_AWARD_ALREADY_TAKEN)});
    EXPECT_FALSE(Windows().IsProgressShown());
    Row(4).OnFreeRewardClicked();
    EXPECT_TRUE(Windows().IsProgressShown());
    AwaitTimeOut();
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_FALSE(IsOpen(WindowType::Safe));
}

TEST_F(BattlePass, ALockedPaidTrackShowsTheAwardsHintAndRefusesItsPickupWithAToast) {
    // Pass leaves the paid track locked unless told otherwise, so level 3 is reached but its paid
    // award cannot be taken.
    auto& window = Open(Pass(5, {3}));
    Row(3).OnPaidRewardClicked();
    Step();
    EXPECT_TRUE(HintShown("GoldHint"));
    // Calling the window directly skips the row's own choice between hint and pickup, so this
    // reaches the window's check. The second argument is true for the free track and false for the
    // paid one.
    window.PickupReward(3, false);
    Do("await-text Toast/Message Unlock the paid track to take this award.");
    // Level 9 lies above the player's 5, so even the free track is refused, with a different
    // message.
    window.PickupReward(9, true);
    Do("await-text Toast/Message Reach this level first.");
    EXPECT_FALSE(Windows().IsProgressShown());
}

TEST_F(BattlePass, TheCountdownPlateHidesWithoutATimeOutAndTheLastLevelSaysTheSeasonIsComplete) {
    arena::GameArenaInfo info = Pass(30);
    // A time-out of 0 means there is nothing to count down to, so the plate is hidden.
    info.userBattlePass->nextLevelAvailableTimeout = 0;
    Open(info);
    EXPECT_FALSE(IsVisible("BattlePassWindow/Progress/NextLevel"));
    Do("expect BattlePassWindow/Progress/Plate/Bar/Value \"Season 4 complete\"");

    // The notice comes while the window is open and must refresh it in place: the plate returns,
    // and it names the level after the player's, 7 + 1 = 8.
    Answer(arena::UserBattlePassChangedNotify{
        .battlePassInfo = arena::UserBattlePassInfo{.level = 7, .maxPoints = 100, .nextLevelAvailableTimeout = 90'000}});
    EXPECT_TRUE(IsVisible("BattlePassWindow/Progress/NextLevel"));
    Do("expect BattlePassWindow/Progress/NextLevel/Text \"Level 8 in\"");
}

// The countdowns show what is left of the server's time-outs, counted from when they came, not the time-outs as sent.
TEST_F(BattlePass, TheCountdownsCountFromWhenTheirTimeOutsCame) {
    arena::GameArenaInfo info = Pass(7);
    info.userBattlePass->nextLevelAvailableTimeout = 90'000;
    info.seasonInfo->seasonFinishTimeout = 3'600'000;
    LogIn(info);
    // The wait comes before the window opens, so a countdown that started at opening would be 30
    // seconds too long.
    Wait(30);
    Windows().OpenWindow(WindowType::BattlePass);
    Wait(0.5);
    const auto left = [](std::string_view path) { return The<ui::TextTimer>(path).TimeLeftInMillis(); };
    // 90'000 less the 30'000 waited leaves 60'000, and the season's 3'600'000 leaves 3'570'000.
    // The tolerance of 1'500 takes in the half second spent on opening.
    EXPECT_NEAR(double(left("BattlePassWindow/Progress/NextLevel")), 60'000, 1'500);
    EXPECT_NEAR(double(left("BattlePassWindow/Banner/SeasonTimer")), 3'570'000, 1'500);
}

// A level that comes without one of its awards shows that track empty, and the other track goes on as ever.
TEST_F(BattlePass, ALevelWithoutAnAwardShowsTheOtherTrackAlone) {
    // Level 3 keeps its free award as the one still to take, so its pickup can be tried although
    // the paid award beside it is missing.
    arena::GameArenaInfo info = Pass(5, {3});
    info.battlePassLevels[3].paidAward = nullptr;
    info.battlePassLevels[4].freeAward = nullptr;
    Open(info);
    EXPECT_FALSE(Shown(Row(3), "Paid/Picture/Rewards/Coins"));
    EXPECT_TRUE(Shown(Row(3), "Free/Ready"));
    EXPECT_FALSE(Shown(Row(4), "Free/Picture/Rewards/Coins"));
    EXPECT_EQ(Row(4).Object().FindChild("Free/Description")->Get<Text>().text, "");
    Row(3).OnFreeRewardClicked();
    EXPECT_TRUE(Windows().IsProgressShown());
}

TEST_F(BattlePass, ThePreviewShowsTheNextSpecialPaidAwardBeyondTheRowsInViewAndScrollsToIt) {
    arena::GameArenaInfo info = Pass(0);
    // The other awards are gold, so this avatar is the one special award on the paid track and the
    // preview has a single level to find.
    info.battlePassLevels[15].paidAward->awardType = Type::AVATAR;
    info.battlePassLevels[15].paidAward->awardValue = "3";
    auto& window = Open(info);
    Wait(0.2);
    auto& preview = The<PremiumRewardPreview>();
    EXPECT_EQ(preview.CurrentLevel(), 15);
    Do("expect PremiumRewardPreview/Content/Message \"Level 15: A new avatar\"");
    preview.OnPreviewClicked();
    Wait(1);
    // Row throws for a level that is out of view, so returning at all shows that the click has
    // scrolled the list to it.
    EXPECT_NO_THROW(Row(15));
    // Once the row itself is in view, nothing special lies beyond it.
    EXPECT_EQ(preview.CurrentLevel(), -1);
    (void)window;
}

TEST_F(BattlePass, TheLevelAfterThePlayersOffersToBuyItOnTheTrackThePlayerHas) {
    Open(Pass(2));
    // With the player at level 2, only the next one can be bought. Level 3 carries the button,
    // while 4 lies under the veil.
    EXPECT_TRUE(Shown(Row(3), "Buy"));
    EXPECT_FALSE(Shown(Row(2), "Buy"));
    EXPECT_TRUE(Shown(Row(4), "Free/Veil"));
    Row(3).OnBuyNextLevelClicked();
    Wait(0.5);
    ASSERT_TRUE(IsOpen(WindowType::BuyNextBattlePassLevel));
    Do("expect BattlePassBuyNextLevelDialog/Award/Slot/Description \"100 gold\"");
    // The paid track is locked in this record, so the dialog offers the free award and marks it as
    // such.
    EXPECT_TRUE(IsVisible("BattlePassBuyNextLevelDialog/Award/FreeMark"));
    // The price is the nextLevelGoldCost that Pass sets to 50.
    Do("expect BattlePassBuyNextLevelDialog/Buttons/Buy/Price/Amount 50");
}

// Opens the purchase dialog directly with its parameters, without the pass window behind it. LogIn
// must still come first, as the price belongs to the season record.
class BuyNextLevel : public BattlePass {
protected:
    void OpenDialog() {
        Windows().OpenWindow(WindowType::BuyNextBattlePassLevel,
                             BattlePassBuyNextLevelParameters{.info = Award(), .isFreeReward = true});
        Wait(0.5);
    }
};

TEST_F(BuyNextLevel, GoldEqualToThePriceBuysAndOneLessLeadsToTheGold) {
    LogIn(Pass(5));
    // The price is 50, so this is the smallest amount that may buy. At 49, further down, the tap
    // leads to the window about missing money and no request is sent.
    Profile().Gold.SetValue(50);
    OpenDialog();
    Do("tap BattlePassBuyNextLevelDialog/Buttons/Buy");
    EXPECT_TRUE(Windows().IsProgressShown());
    Answer(arena::BuyNextBattlePassLevelResponse{.result = Result(),
                                                 .battlePassInfo = arena::UserBattlePassInfo{.level = 6}});
    Wait(0.5);
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_FALSE(IsOpen(WindowType::BuyNextBattlePassLevel));
    // The level goes from 5 to 6 because the service takes over the pass info in the answer.
    EXPECT_EQ(Service().BattlePassInfo()->level, 6);

    Profile().Gold.SetValue(49);
    OpenDialog();
    Do("tap BattlePassBuyNextLevelDialog/Buttons/Buy");
    Wait(0.5);
    EXPECT_TRUE(IsOpen(WindowType::NotEnoughMoney));
    EXPECT_FALSE(Windows().IsProgressShown());
}

TEST_F(BuyNextLevel, ARefusalIsToastedAndClosesAndNoAnswerLeavesTheDialogWithoutTheOverlay) {
    LogIn(Pass(5));
    // Far more than the price, so the tap passes the local money check and the refusal below can
    // come only from the server's answer.
    Profile().Gold.SetValue(500);
    OpenDialog();
    Do("tap BattlePassBuyNextLevelDialog/Buttons/Buy");
    AwaitTimeOut();
    EXPECT_FALSE(Windows().IsProgressShown());
    // After a time-out the dialog stays open, and the next tap repeats the purchase in that same
    // dialog.
    EXPECT_TRUE(IsOpen(WindowType::BuyNextBattlePassLevel));

    Do("tap BattlePassBuyNextLevelDialog/Buttons/Buy");
    Answer(arena::BuyNextBattlePassLevelResponse{
        .result = arena::OperationResult{.resultCode = Code::NEXT_LEVEL_BUY_FAILED,
                                         .errorText = "There is not enough gold."}});
    Do("await-text Toast/Message There is not enough gold.");
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_FALSE(IsOpen(WindowType::BuyNextBattlePassLevel));
}

TEST_F(BattlePass, ThePurchaseDialogClosesOnTheUnblockButNotOnARepurchase) {
    auto& window = Open(Pass(5));
    Windows().OpenWindow(WindowType::BattlePassPurchase,
                         BattlePassPurchaseParameters{.BattlePassPrice = {.priceId = 1, .priceValue = 499},
                                                      .ContentName = "battle_pass"});
    Wait(0.5);
    // Both notices are of one type and differ only in the gold given for a repurchase: with 250
    // the dialog stays, and without it the dialog closes.
    Answer(arena::BattlePassPaidAwardsUnblockNotify{.repurchaseGoldReward = 250});
    Wait(0.5);
    EXPECT_TRUE(IsOpen(WindowType::BattlePassPurchase));
    Answer(arena::BattlePassPaidAwardsUnblockNotify{});
    Wait(0.5);
    EXPECT_FALSE(IsOpen(WindowType::BattlePassPurchase));
    // The window now offers the paid awards: the lock is gone, and the paid track is said to be unlocked.
    EXPECT_TRUE(window.IsPaidBattlePassUnlocked());
    EXPECT_FALSE(Shown(Row(5), "Paid/Lock"));
    EXPECT_TRUE(IsVisible("BattlePassWindow/Banner/Unlocked"));
    EXPECT_FALSE(IsVisible("BattlePassWindow/Banner/Unlock"));
}

}  // namespace
}  // namespace mg::modes
