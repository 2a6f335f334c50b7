/*
 * Tests Pay, which compares a price with the money held, sends the purchase under a progress
 * overlay and reports the spending once it succeeds. Buy fills in a purchase whose send step only
 * keeps the reply callback, and Reply later calls that callback with an answer, or with null for a
 * lost one. Between the two calls a test can look at the overlay or destroy the buyer. The last
 * test checks RefusalText by itself, on answers that keep their text in different places.
 */
#include "account/profile/spend.hpp"

#include "account/account_test.hpp"
#include "engine/scene/scene_object.hpp"
#include "engine/sdk/local_reports.hpp"
#include "protocol/account/money.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/cards/shop.hpp"
#include "protocol/modes/arena.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account {
namespace {

using protocol::money::MoneyType;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using Answer = protocol::shop::BuySafeResponse;
using Code = protocol::shop::OperationResult::ResultCode;

Answer Answered(Code code, std::string text = "") {
    return {.result = protocol::shop::OperationResult{.resultCode = code, .errorText = std::move(text)}};
}

// A rare safe bought for 100 gold by an object of the test's, which answers in place of the server and notes what the
// buyer is told.
class Spending : public AccountTest {
protected:
    Spending() { Enter(); }

    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    // Other analytics reports are left out, so that a test can compare the whole list and notice a
    // report too many.
    static std::vector<std::string> Spends() {
        auto reports = LocalReports::Current().To("analytics");
        std::erase_if(reports, [](const std::string& report) { return !report.starts_with("spend_currency"); });
        return reports;
    }

    // A price with amount 0 counts as not given and becomes 100 gold. The item, send, paid and
    // settled are always overwritten, so a caller can usefully set only the other fields, such as
    // price, whenShort, beforeStore or toastRefusal.
    bool Buy(Purchase<Answer> purchase = {}) {
        if (purchase.price.amount == 0) purchase.price = {MoneyType::GOLD, 100};
        purchase.item = "safe_rare";
        // Nothing goes to a server: the callback is kept for Reply, and an empty reply afterwards
        // proves that nothing was sent.
        purchase.send = [this](Purchase<Answer>::Reply sent) { reply = std::move(sent); };
        purchase.paid = [this](const Answer&) { told.emplace_back("paid"); };
        // Settled is told of each end that reaches the buyer: null when the answer was lost,
        // otherwise the answer, whether it succeeded or not. Paid comes only for a success.
        purchase.settled = [this](const Answer* answer) {
            told.emplace_back(!answer ? "no answer" : Succeeded(*answer) ? "settled" : "refused");
        };
        return Pay(buyer, std::move(purchase));
    }
    void Reply(const Answer* answer) {
        // Reply needs a purchase that was sent. The callback is taken out before it is called, so
        // it runs once and the next Reply needs a new Buy.
        ASSERT_TRUE(reply);
        (*std::exchange(reply, {}))(answer);
        Step();
    }

    SceneObject& buyer = Spawn("<Object/>");
    std::optional<Purchase<Answer>::Reply> reply;
    std::vector<std::string> told;
};

TEST_F(Spending, ThePriceInTheGoldHeldSendsUnderTheOverlayAndASuccessIsReportedBeforeTheBuyerHearsOfIt) {
    // Exactly the price is enough: 100 held for 100.
    Profile().Gold.SetValue(100);
    EXPECT_TRUE(Buy());
    EXPECT_TRUE(Windows().IsProgressShown());
    EXPECT_THAT(told, IsEmpty());

    const Answer bought = Answered(Code::OK);
    Reply(&bought);
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_THAT(told, ElementsAre("paid", "settled"));
    EXPECT_THAT(Spends(), ElementsAre("spend_currency currency=gold item=safe_rare value=100"));
}

TEST_F(Spending, OneShortOfTheCurrencyOffersTheStoreForItAndSendsNothing) {
    const struct {
        MoneyType currency;
        std::string picture;
    } cases[] = {{MoneyType::SILVER, "Silver"}, {MoneyType::GOLD, "Gold"}, {MoneyType::GEM, "Gems"}};
    for (const auto& each : cases) {
        // One less than the price of 100, in the one currency that the case asks for.
        Profile().Money(each.currency).SetValue(99);
        bool beforeStore = false;
        EXPECT_FALSE(Buy({.price = {each.currency, 100}, .beforeStore = [&] { beforeStore = true; }}));
        Do("await-window NotEnoughMoney\nexpect NotEnoughMoneyDialog/Treasure/" + each.picture);
        EXPECT_FALSE(reply) << each.picture;
        EXPECT_FALSE(Windows().IsProgressShown()) << each.picture;
        // Opening the dialog does not run beforeStore yet; it runs when the player goes on to the
        // store, as checked after the tap.
        EXPECT_FALSE(beforeStore) << each.picture;
        Do("tap NotEnoughMoneyDialog/Buttons/Buy\nawait-window Store\nkey back\nwait 0.5");
        EXPECT_TRUE(beforeStore) << each.picture;
    }
    EXPECT_THAT(told, IsEmpty());
    EXPECT_THAT(Spends(), IsEmpty());
}

TEST_F(Spending, AWindowThatOffersSomethingElseWhenShortIsHeardInsteadOfTheDialog) {
    Profile().Gold.SetValue(0);
    bool offered = false;
    // With whenShort set, the NotEnoughMoney window stays closed and the callback is heard in its
    // place. Pay still returns false and sends nothing.
    EXPECT_FALSE(Buy({.whenShort = [&] { offered = true; }}));
    Step(2);
    EXPECT_TRUE(offered);
    EXPECT_EQ(Windows().GetOpenedWindow(ui::WindowType::NotEnoughMoney), nullptr);
    EXPECT_FALSE(reply);
}

// A tag in the server's words is shown as it was written, and does not turn the toast bold.
TEST_F(Spending, ARefusalIsToastedInTheServersWordsAndNothingIsReported) {
    Profile().Gold.SetValue(500);
    EXPECT_TRUE(Buy());
    const Answer refused = Answered(Code::PURCHASE_SAFE_FAILED, "Not <b>now</b>");
    Reply(&refused);
    Do("await-text Toast/Message \"Not <b>now</b>\"");
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_THAT(told, ElementsAre("refused"));
    EXPECT_THAT(Spends(), IsEmpty());
    // The result code goes to the log, while the player reads the server's text.
    EXPECT_TRUE(Logged("PURCHASE_SAFE_FAILED"));
}

TEST_F(Spending, ASilentRefusalALostAnswerAndAGoneBuyerShowNothingAndReportNothing) {
    Profile().Gold.SetValue(500);
    const Answer refused = Answered(Code::PURCHASE_SAFE_FAILED, "Not now");
    // Without the toast the buyer is still told of the refusal, so a window can show it in its own
    // way.
    EXPECT_TRUE(Buy({.toastRefusal = false}));
    Reply(&refused);
    EXPECT_TRUE(Buy());
    Reply(nullptr);
    EXPECT_THAT(told, ElementsAre("refused", "no answer"));

    // The overlay goes with the reply, even when nobody is left to hear it.
    EXPECT_TRUE(Buy());
    // The buyer goes while the purchase is under way. The answer that follows is a success, yet
    // neither paid nor settled is called and no spending is reported; the list still holds the two
    // earlier entries.
    buyer.Destroy();
    Step(2);
    const Answer bought = Answered(Code::OK);
    Reply(&bought);
    EXPECT_FALSE(Windows().IsProgressShown());
    EXPECT_THAT(told, ElementsAre("refused", "no answer"));
    EXPECT_THAT(Spends(), IsEmpty());
    Do("expect-gone Toast/Message");
}

// Of the two names that the server's areas give the text, and of an answer that is itself the record.
TEST(RefusalText, ReadsTheTextWhereverTheAnswerKeepsItAndNothingWithoutOne) {
    using protocol::profile::ChangeNickResponse;
    // This answer is itself the record and has no result around it, while the nick's answer has
    // one that calls its text resultMsg instead of errorText.
    const protocol::arena::OperationResult bare{
        .resultCode = protocol::arena::OperationResult::ResultCode::INTERNAL_ERROR, .errorText = "Arena closed"};
    const ChangeNickResponse nick{
        .result = protocol::profile::OperationResult{.resultCode = protocol::profile::ResultCode::NICK_CHANGE_FAILED,
                                                     .resultMsg = "Taken"}};
    EXPECT_EQ(ui::RefusalText(Answered(Code::PURCHASE_SAFE_FAILED, "No safe")), "No safe");
    EXPECT_EQ(ui::RefusalText(nick), "Taken");
    EXPECT_EQ(ui::RefusalText(bare), "Arena closed");
    // An answer whose result was never set has no text to give, and an empty string comes back.
    EXPECT_EQ(ui::RefusalText(Answer{}), "");
    EXPECT_EQ(ui::RefusalText(ChangeNickResponse{}), "");
}

}  // namespace
}  // namespace mg::account
