/*
 * Plays the store's part by raising the purchasing service's events by hand, then checks what the
 * player is left with: no progress overlay, the right dialog, an opened web address or a
 * celebration. The failure tests go through those events, while the last two tests call the UI
 * services directly, so no purchase is made in either. All the tests enter the game first, since
 * the services and windows are looked up in the running app.
 */
#include "account/account_test.hpp"
#include "account/payment/payment_service.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "engine/device/url_opener.hpp"
#include "engine/text/text.hpp"
#include "flow/services/payment_ui_micro_service.hpp"
#include "flow/services/repurchase_ui_micro_service.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

using account::PurchaseFailureReason;
using enum account::PurchaseFailureReason;
using ui::WindowType;

class PaymentUi : public account::AccountTest {
protected:
    static ui::WindowsManager& Windows() { return ui::WindowsManager::Current(); }
    static account::PurchasingMicroService& Purchasing() {
        return *net::AppService::Current().Get<account::PaymentService>().GetMicroService<account::PurchasingMicroService>();
    }

    // The dialog's message after a purchase that failed for this reason, or empty if none opened.
    std::string FailWith(PurchaseFailureReason reason, const std::string& message = "") {
        // The start puts the overlay up, so its absence after the failure shows that the failure
        // took it down.
        Purchasing().PurchaseStarted.Raise();
        EXPECT_TRUE(Windows().IsProgressShown());
        Purchasing().PurchaseFailed.Raise(reason, message);
        // The dialog is looked for after two steps and not awaited, because for some reasons none
        // may open and an await would then fail.
        Step(2);
        EXPECT_FALSE(Windows().IsProgressShown());
        auto* dialog = Windows().GetOpenedWindow(WindowType::Dialog);
        if (!dialog) return "";
        const std::string shown = The<Text>("DialogWindow/Message").PlainText();
        // The next call looks for an open dialog again, so this one must be gone first or its old
        // text would be read as the new answer.
        Do("tap DialogWindow/Close\nawait-gone DialogWindow");
        return shown;
    }
};

TEST_F(PaymentUi, AFailureEndsTheOverlayAndOnlyWhatThePlayerCannotKnowIsShown) {
    Enter();
    const struct {
        PurchaseFailureReason reason;
        // The store's own words win when there are any, and are shown as plain characters, tags
        // included. An empty or blank message falls back to the text for the reason:
        // PaymentDeclined with two spaces still reads "The payment was declined."
        const char* message;
        const char* shown;  // in the dialog, or null for none
    } failures[] = {
        {UserCancelled, "", nullptr},
        {Unknown, "", nullptr},
        {PaymentDeclined, "", "The purchase did not go through. The payment was declined."},
        {PaymentDeclined, "  ", "The purchase did not go through. The payment was declined."},
        {PurchasingUnavailable, "The server is <b>asleep</b>",
         "The purchase did not go through. The server is <b>asleep</b>"},
        {ExistingPurchasePending, "", "An earlier purchase of it is still being completed."},
        {DuplicateTransaction, "", "This purchase has been made already."},
        {ProductUnavailable, "", "This item cannot be bought just now."},
        {SignatureInvalid, "", "The store's receipt could not be verified."},
        {PurchasingUnavailable, "", "Purchases cannot be made on this device just now."},
        {static_cast<PurchaseFailureReason>(99), "", "The store gave no reason."},
    };
    for (const auto& failure : failures) {
        const std::string shown = FailWith(failure.reason, failure.message);
        if (failure.shown) {
            EXPECT_THAT(shown, testing::HasSubstr(failure.shown)) << failure.message;
        } else {
            EXPECT_EQ(shown, "") << int(failure.reason);
        }
    }
}

TEST_F(PaymentUi, WithAWebShopAFailureThatTheStoreMayCauseOffersItAndOpensOnlyAWebAddress) {
    Do("server payments web-shop https://shop.example/gold");
    Enter();
    Do("wait 2");
    // Unknown opened no dialog in the test above, but with a web shop it brings up the offer like
    // the other three.
    for (const PurchaseFailureReason reason : {PurchasingUnavailable, ProductUnavailable, PaymentDeclined, Unknown}) {
        Purchasing().PurchaseFailed.Raise(reason, "");
        Do("await-window Dialog\nexpect DialogWindow/Title The store is out of reach\ntap DialogWindow/Ok");
        Do("await-gone DialogWindow");
    }
    // Each of the four reasons had its dialog accepted with Ok, and each Ok opened the shop once.
    EXPECT_EQ(UrlOpener::Current().Opened().size(), 4u);
    EXPECT_EQ(UrlOpener::Current().Opened().back(), "https://shop.example/gold");
    // A web shop changes nothing for these two: a bad receipt keeps its own message and a
    // cancelled purchase stays silent.
    EXPECT_THAT(FailWith(SignatureInvalid), testing::HasSubstr("could not be verified"));
    EXPECT_EQ(FailWith(UserCancelled), "");

    Purchasing().PurchaseByUrlRequest.Raise("file:///etc/passwd");
    Purchasing().PurchaseByUrlRequest.Raise("mailto:someone@example.org");
    Purchasing().PurchaseByUrlRequest.Raise("https://pay.example/order/1");
    // Three addresses were requested but the count goes only from 4 to 5: the file and mail
    // addresses are dropped, and the https one is the last opened.
    EXPECT_EQ(UrlOpener::Current().Opened().size(), 5u);
    EXPECT_EQ(UrlOpener::Current().Opened().back(), "https://pay.example/order/1");
}

TEST_F(PaymentUi, TheBattlePassIsCelebratedThroughTheLaunchSequenceAndItsWindowGoesAfterItsClosingAnimation) {
    Enter();
    Do("await-window Lobby\nwait 1");
    Windows().GetUiService<PaymentUiMicroService>()->HandlePurchaseBattlePass();
    Do("await-window PurchaseCongratulations\nexpect Title The battle pass is yours!");
    EXPECT_TRUE(IsVisible("Treasure/Pass"));
    EXPECT_FALSE(IsVisible("PurchaseCongratulationsWindow/Amount")) << "a pass is not counted";
    // The window is awaited, not checked at once, because it stays until its closing animation has
    // played.
    Do("key back\nkey back\nawait-gone PurchaseCongratulationsWindow");
    EXPECT_EQ(Windows().GetTopWindow()->Type(), WindowType::Lobby);
}

TEST_F(PaymentUi, ASecondPurchaseOfTheBeginnerSetShowsTheGoldThatComesBack) {
    Enter();
    Do("await-window Lobby\nwait 1");
    // The 250 is the gold handed back; the test reads only the subtitle above it.
    Windows().GetUiService<RepurchaseUiMicroService>()->HandleRepurchaseBeginnerSetOffer(250);
    Do("await-window Safe\nwait 1\nexpect SafeWindow/Account/Subtitle \"You own this set already. Here is your gold back!\"");
}

}  // namespace
}  // namespace mg::flow
