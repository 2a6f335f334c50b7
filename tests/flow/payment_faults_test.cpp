#include <fmt/format.h>

#include "account/account_test.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::flow {
namespace {

// The server refuses, loses or delays one payment message of each purchase in turn. Whatever it does, the overlay ends
// and nothing is credited twice; what was paid and not delivered comes after a restart.
class PaymentFaults : public account::AccountTest {
protected:
    static constexpr int kPack = 550;

    PaymentFaults() {
        ExpectError("Dropped a message of service 17");
        ExpectError("Can't consume Order");
        Enter();
        Wait(2);
        start = Gold();
    }

    std::int64_t Gold() { return OnServer().purse.gold; }

    // Whatever the purchase left open, the player closes.
    void CloseWhatIsOpen() {
        Wait(2);
        while (IsVisible("PurchaseCongratulationsWindow") || IsVisible("DialogWindow")) {
            Do(IsVisible("DialogWindow") ? "tap DialogWindow/Close" : "tap PurchaseCongratulationsWindow/Ok");
            Wait(1);
        }
    }

    std::int64_t start = 0;
    int paid = 0;
};

TEST_F(PaymentFaults, EveryPurchaseEndsIsCreditedAtMostOnceAndWhatWasPaidIsDeliveredAfterARestart) {
    const char* faults[] = {
        "refuse ContentBuyRequest",   "drop ContentBuyRequest",     "delay ContentBuyRequest 20",
        "corrupt ContentBuyRequest",  "drop PurchaseEvent",         "delay PurchaseEvent 70",
        "refuse ConsumeOrderRequest", "drop ConsumeOrderRequest",   "delay ConsumeOrderRequest 30",
        "duplicate PurchaseEvent",    "duplicate ConsumeOrderRequest",
        "",  // the news of the delivery is lost: the fault is set once the order has been answered
    };
    for (const std::string fault : faults) {
        if (!fault.empty()) Do("server " + fault);
        if (fault.empty()) {
            Do("buy gold 550\nwait 1\nawait SandboxStore/Buy\nserver forget\ntap SandboxStore/Buy");
            Do("server await ContentBuyRequest\nserver drop PurchaseEvent");
        } else {
            Do("buy gold 550\nwait 1\nawait SandboxStore/Buy\ntap SandboxStore/Buy");
        }
        ++paid;
        for (int second = 0; second < 90 && ui::WindowsManager::Current().IsProgressShown(); ++second) Wait(1);
        EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown()) << fault;
        CloseWhatIsOpen();
        Do("server behave");
        EXPECT_LE(Gold(), start + paid * kPack) << fault;

        // What the store still holds comes again, and its congratulations may greet the player.
        Do("restart\nwait 5");
        AwaitData();
        for (int tries = 0; tries < 60 && Gold() < start + paid * kPack; ++tries) Wait(1);
        Wait(3);
        EXPECT_EQ(Gold(), start + paid * kPack) << fault;
        CloseWhatIsOpen();
        EXPECT_FALSE(ui::WindowsManager::Current().IsProgressShown()) << fault;
    }
}

}  // namespace
}  // namespace mg::flow
