// What the player sees of a purchase for real money: the overlay while it runs, the congratulations after it, the page
// to pay on, the web shop when the store is out of reach, and the dialog when it failed.
#pragma once

#include <functional>
#include <string>

#include "account/payment/payment_utils.hpp"
#include "flow/services/simple_ui_micro_service.hpp"

namespace mg::account {
class PurchasingMicroService;
class PurchasingPricesMicroService;
}  // namespace mg::account

namespace mg::flow {

class PaymentUiMicroService : public SimpleUiMicroService {
public:
    explicit PaymentUiMicroService(ui::WindowsManager& windowsManager);

    void HandlePurchaseStarted();
    void HandlePurchaseSuccess(const protocol::payment::PurchaseEvent& purchaseEvent,
                               const StoreProduct* product);
    void HandlePurchaseFailed(account::PurchaseFailureReason reason, const std::string& reasonMsg);
    void HandlePurchaseByUrlRequest(const std::string& payUrl);
    void HandlePurchaseBattlePass();
    // Asks the player with the overlay down; the back key answers no.
    void HandlePromptPurchase(const std::string& message, std::function<void(bool)> callback);

    // True if it offered the web shop for this failure.
    bool TryResolvePurchaseErrorOnWWW(account::PurchaseFailureReason reason);
    bool TryBuyProductOnWWW();
    void ShowPurchaseCongratulations(const account::PurchasedContentInfo& info);

private:
    void SubscribeToEvents() override;
    void ShowPaymentWorkaroundDialog();
    void ShowPurchaseErrorDialog(account::PurchaseFailureReason reason, const std::string& reasonMsg);

    // Both live in the hub, which may go first.
    account::PurchasingMicroService* _purchasingMicroService = nullptr;
    account::PurchasingPricesMicroService* _purchasingPricesMicroService = nullptr;
};

}  // namespace mg::flow
