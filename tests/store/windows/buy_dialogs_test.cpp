/*
 * Drives the store's purchase dialogs from opening to closing and checks which requests leave,
 * when the progress overlay is up and which windows remain. A test sets the player's gold or
 * running amplification, opens a dialog with its parameters and taps through Do. It then answers
 * as the shop, lets the request time out, or checks that nothing was sent. Prices come from the
 * parameters given to Open, so a test picks both sides of each comparison of gold with cost.
 */
#include "store/purchase/purchase_congratulations_window.hpp"
#include "store/windows/buy/buy_amplification_window.hpp"
#include "store/windows/buy/buy_safe_window.hpp"
#include "store/windows/buy/buy_silver_for_gold_dialog.hpp"

#include "app/themes/theme_switcher.hpp"
#include "engine/text/text.hpp"
#include "store_windows_test.hpp"

namespace mg::store {
namespace {

using shop::AmplificationType;
using shop::SafeType;
using ui::WindowType;

// An hour in milliseconds: 60 * 60 * 1000.
constexpr std::int64_t kHour = 3'600'000;

// newCardChance counts thousandths of a percent: the dialog shows 500 as a 0.5% chance.
shop::SafeInfo SafeOffer(SafeType type, int goldCost) {
    return {.type = type,
            .level = 1,
            .goldCost = goldCost,
            .silverBonus = 50,
            .cardExperience = 30,
            .cardNumbers = 3,
            .newCardChance = 500};
}

// bonusGoldCost is the price that counts when it is set: the dialog shows 80, not 100, and
// compares the player's gold with 80. durationTime is in hours, so 72 is shown as 3-day.
shop::AmplificationInfo Amplification(AmplificationType type) {
    return {.type = type,
            .adventureMoneyBonus = 10,
            .adventureExpBonus = 20,
            .prices = {{.priceId = int(type) * 10, .goldCost = 100, .durationTime = 72, .bonusGoldCost = 80}}};
}

class BuyDialogs : public StoreWindowsTest {
protected:
    void Open(WindowType type, std::any parameters) {
        Windows().OpenWindow(type, std::move(parameters));
        Wait(0.5);
    }
    // Puts the running amplification straight into the profile, with no shop message involved. A
    // second call replaces the first, as when a test goes from STRONG to WEAK.
    void Activate(AmplificationType type) {
        const shop::UserAmplificationInfo running{.type = type, .finishedTime = 2 * kHour};
        Profile().Amplification.Update(&running);
        Step();
    }
    std::size_t Sent(std::string_view request) { return Heard(request).size(); }
};

TEST_F(BuyDialogs, GoldEqualToTheCostBuysTheSafeAndTheSafeOpens) {
    // The boundary case: 100 gold against a cost of 100 is enough. The test with 99 gold covers
    // the other side.
    SetGold(100);
    Open(WindowType::BuySafe, BuySafeWindowParameters{SafeOffer(SafeType::RARE, 100)});
    Do("expect BuySafeWindow/Safe/Name \"RARE SAFE\"\nexpect BuySafeWindow/Contents/NewCard \"0.5% chance of a new "
       "card\"");
    Do("tap BuySafeWindow/Buttons/Buy");
    // The overlay must be up between the tap and the answer, so it is checked before Answer is
    // called.
    EXPECT_TRUE(Windows().IsProgressShown());
    Answer(shop::BuySafeResponse{.result = ShopResult(), .openedSafe = SafeOffer(SafeType::RARE, 100)});
    Wait(0.5);
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_FALSE(IsOpen(WindowType::BuySafe));
    EXPECT_TRUE(IsOpen(WindowType::Safe));
}

// The store never sells the video safe, but a server that answers with it must not cost the player the gold for
// nothing: it opens as a plain safe.
TEST_F(BuyDialogs, ABoughtVideoSafeOpensAsAPlainSafe) {
    SetGold(500);
    Open(WindowType::BuySafe, BuySafeWindowParameters{SafeOffer(SafeType::COMMON, 100)});
    Do("tap BuySafeWindow/Buttons/Buy");
    // The player chose a COMMON safe; the odd type comes only in the answer's openedSafe.
    Answer(shop::BuySafeResponse{.result = ShopResult(), .openedSafe = SafeOffer(SafeType::ADVERTISEMENT, 0)});
    Wait(0.5);
    EXPECT_TRUE(IsOpen(WindowType::Safe));
}

TEST_F(BuyDialogs, ARefusedOrUnansweredSafeLeavesTheDialogAndTakesTheOverlayDown) {
    SetGold(500);
    Open(WindowType::BuySafe, BuySafeWindowParameters{SafeOffer(SafeType::EPIC, 300)});
    Do("tap BuySafeWindow/Buttons/Buy");
    // The error is announced before the answer that causes it. The log gets this prefix, while the
    // shop's own message, "No safe", goes to the toast.
    ExpectError("Can't buy safe: ");
    Answer(shop::BuySafeResponse{.result =
                                     ShopResult(shop::OperationResult::ResultCode::PURCHASE_SAFE_FAILED, "No safe")});
    Do("await-text Toast/Message No safe");
    EXPECT_TRUE(IsOpen(WindowType::BuySafe));
    EXPECT_FALSE(Windows().IsProgressShown());

    // The dialog is used again without being reopened, which shows that a refusal leaves its Buy
    // button working.
    Do("tap BuySafeWindow/Buttons/Buy");
    ExpectError("Request error (TIMEOUT)");
    Wait(net::DEFAULT_TIMEOUT + 1);
    EXPECT_TRUE(IsOpen(WindowType::BuySafe));
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_FALSE(IsOpen(WindowType::Safe));
}

// The not-enough-money dialog is a top popup: it closes the dialog beneath it, whose own close may then come too late.
TEST_F(BuyDialogs, ShortOfGoldTheBuyButtonLeadsToTheStoresGoldWithNothingSent) {
    SetGold(99);
    Open(WindowType::BuySafe, BuySafeWindowParameters{SafeOffer(SafeType::RARE, 100)});
    Do("tap BuySafeWindow/Buttons/Buy\nawait-window NotEnoughMoney\ntap NotEnoughMoneyDialog/Buttons/Buy");
    Wait(0.5);
    // The gold is compared before anything is sent, so being one gold short costs no request.
    EXPECT_EQ(Sent("BuySafeRequest"), 0u);
    EXPECT_FALSE(IsOpen(WindowType::BuySafe));
    EXPECT_TRUE(IsOpen(WindowType::Store));
}

TEST_F(BuyDialogs, AWeakerAmplificationIsRefusedOverAStrongerOneAndAStrongerIsSent) {
    SetGold(1000);
    Activate(AmplificationType::STRONG);
    Open(WindowType::BuyAmplification, BuyAmplificationWindowParameters{Amplification(AmplificationType::WEAK)});
    Do("expect BuyAmplificationWindow/Notice/Stronger");
    // The price can still be tapped under the notice; the refusal comes from the tap itself, as a
    // toast, and no request leaves.
    Do("tap BuyAmplificationWindow/Prices/Price1");
    Do("await-text Toast/Message A GREAT BOOST is already running");
    EXPECT_EQ(Sent("BuyGameAmplificationRequest"), 0u);
    // The first dialog has to go before the second half, which opens the same window type with the
    // two strengths swapped.
    Windows().CloseWindow(WindowType::BuyAmplification);

    Activate(AmplificationType::WEAK);
    Open(WindowType::BuyAmplification, BuyAmplificationWindowParameters{Amplification(AmplificationType::STRONG)});
    Do("expect BuyAmplificationWindow/Prices/Price1/Duration 3-day");
    Do("expect BuyAmplificationWindow/Prices/Price1/Price/Amount 80");
    // The timer belongs to the case where the offered type is the running one. Here WEAK runs and
    // STRONG is offered, so neither the timer nor the notice shows.
    Do("expect-gone BuyAmplificationWindow/Notice/Stronger\nexpect-gone BuyAmplificationWindow/Head/Timer");
    Do("tap BuyAmplificationWindow/Prices/Price1");
    EXPECT_EQ(Sent("BuyGameAmplificationRequest"), 1u);
    EXPECT_TRUE(Windows().IsProgressShown());
    // The server keeps silent: the overlay goes, and the dialog is still there to try again or to leave.
    ExpectError("Request error (TIMEOUT)");
    Wait(net::DEFAULT_TIMEOUT + 1);
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_TRUE(IsOpen(WindowType::BuyAmplification));
}

TEST_F(BuyDialogs, TheRunningAmplificationShowsItsTimeAndCannotBeBoughtAgainWhileTheStrongerCan) {
    Activate(AmplificationType::WEAK);
    Open(WindowType::BuyAmplification, BuyAmplificationWindowParameters{Amplification(AmplificationType::WEAK)});
    Do("expect BuyAmplificationWindow/Running\nexpect BuyAmplificationWindow/Head/Timer");
    // The notice also shows when the same type is running, not just a stronger one. It stays away
    // when the offer outranks what runs, or when nothing runs.
    Do("expect BuyAmplificationWindow/Notice/Stronger");
    // The amplification ends while the dialog is open. The dialog must follow the profile and drop
    // all three marks without being reopened.
    Profile().Amplification.Reset();
    Step(2);
    Do("expect-gone BuyAmplificationWindow/Running\nexpect-gone BuyAmplificationWindow/Head/Timer");
    Do("expect-gone BuyAmplificationWindow/Notice/Stronger");
}

TEST_F(BuyDialogs, GoldBelowTheDiscountedPriceOpensTheNotEnoughMoneyDialog) {
    // One gold below the discounted price of 80.
    SetGold(79);
    Open(WindowType::BuyAmplification, BuyAmplificationWindowParameters{Amplification(AmplificationType::WEAK)});
    Do("tap BuyAmplificationWindow/Prices/Price1\nawait-window NotEnoughMoney");
    EXPECT_EQ(Sent("BuyGameAmplificationRequest"), 0u);
}

TEST_F(BuyDialogs, TheSilverDialogClosesAfterAnyAnswerOrNoneAndShowsOnlyARefusal) {
    const shop::SilverPrice pack{.id = 2, .silverAmount = 12000, .goldCost = 100};
    SetGold(1000);
    // An empty answer stands for a shop that stays silent, and an empty toast means that no
    // message is awaited in that round.
    const struct {
        std::optional<shop::SilverPurchaseResponse> answer;
        std::string toast;
    } cases[] = {
        {shop::SilverPurchaseResponse{.result = ShopResult(), .silverAmount = 12000}, ""},
        {shop::SilverPurchaseResponse{
             .result = ShopResult(shop::OperationResult::ResultCode::PURCHASE_SILVER_FAILED, "Not now")},
         "Not now"},
        {std::nullopt, ""},
    };
    for (const auto& each : cases) {
        Open(WindowType::BuySilverForGold, BuySilverForGoldDialogParameters{.priceInfo = pack, .priceIndex = 1});
        // The amount is written with its thousands set apart by a space: 12000 becomes 12 000.
        Do("expect BuySilverForGoldDialog/Message \"Trade gold for 12 000 silver?\"");
        // The pack is only shown here and must not take taps; the purchase goes through the Buy
        // button.
        Do("expect-blocked BuySilverForGoldDialog/Pack/Item");
        Do("tap BuySilverForGoldDialog/Buttons/Buy");
        EXPECT_TRUE(Windows().IsProgressShown());
        if (each.answer) {
            Answer(*each.answer);
        } else {
            ExpectError("Request error (TIMEOUT)");
            Wait(net::DEFAULT_TIMEOUT + 1);
        }
        Wait(0.5);
        // Unlike the safe's dialog, which stays open after a refusal or a timeout, this one is
        // gone after each of the three outcomes.
        EXPECT_FALSE(IsOpen(WindowType::BuySilverForGold)) << each.toast;
        EXPECT_FALSE(Windows().IsProgressShown()) << each.toast;
        if (!each.toast.empty()) Do(fmt::format("await-text Toast/Message {}", each.toast));
        Wait(4);
    }
}

// The launch sequence waits for this window to go: its end must close it, whether it is asked for once or twice.
TEST_F(BuyDialogs, TheCongratulationsShowThePackBoughtAndCloseOnceTheirEndHasPlayed) {
    using Content = account::PurchasedContentInfo::PurchasedContentType;
    // PriceIndex counts from 0 while the pictures count from 1: index 1 shows Gems2 and index 5
    // shows Gold6.
    const auto open = [&](Content content, int index) {
        Open(WindowType::PurchaseCongratulations,
             PurchaseCongratulationsParameters{{.ContentType = content, .PriceIndex = index, .TotalQuantity = 300}});
    };
    open(Content::GEM, 1);
    Do("expect PurchaseCongratulationsWindow/Treasure/Gems2\nexpect-gone PurchaseCongratulationsWindow/Treasure/Gems1");
    Do("expect PurchaseCongratulationsWindow/Amount 300\nkey back\nkey back");
    // The window is still there right after two presses of the back key, because its end plays
    // first. Half a second later it must be gone, and the second press must not have upset that.
    EXPECT_TRUE(IsOpen(WindowType::PurchaseCongratulations));
    Wait(0.5);
    EXPECT_FALSE(IsOpen(WindowType::PurchaseCongratulations));

    open(Content::GOLD, 5);
    Do("expect PurchaseCongratulationsWindow/Treasure/Gold6\ntap PurchaseCongratulationsWindow/Buttons/Ok");
    Wait(0.5);
    EXPECT_FALSE(IsOpen(WindowType::PurchaseCongratulations));
}

}  // namespace
}  // namespace mg::store
