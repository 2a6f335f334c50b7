// The verb that starts a purchase for real money as a store item does, so that a script can buy before the game has a
// store window.
#include <memory>
#include <optional>

#include "account/payment/payment_service.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "account/payment/purchasing_prices_micro_service.hpp"
#include "drive/driver.hpp"
#include "net/hub/app_service.hpp"

namespace mg::drive {
namespace {

using protocol::payment::PaymentSystemPrice;

// Looked up afresh at each use and not kept. A missing hub and a hub without the service end in
// the same Failure.
account::PaymentService& Payments() {
    auto* hub = net::AppService::FindCurrent();
    auto* payments = hub ? hub->Find<account::PaymentService>() : nullptr;
    if (!payments) throw Failure("there is no payment service");
    return *payments;
}

const Command kBuy("buy CONTENT QUANTITY", "buy this much gold or gems for real money, at the price that the server lists",
                   [](Driver& driver, Words& words) {
                       const std::string content = words.Word();
                       const int quantity = words.Integer();
                       // Comes before the request, so that a command with words left over asks the
                       // server for nothing.
                       words.End();

                       // Shared, as the list may come after a failed wait.
                       struct Answer {
                           // Kept apart from the price, so that a list without a match ends the
                           // wait at once and gets a message of its own, instead of looking like a
                           // list that never came.
                           bool arrived = false;
                           std::optional<PaymentSystemPrice> price;
                       };
                       const auto answer = std::make_shared<Answer>();
                       Payments().GetMicroService<account::PurchasingPricesMicroService>()->RequestPriceList(
                           content, [answer, quantity](const auto& list) {
                               answer->arrived = true;
                               for (const auto& price : list) {
                                   // The quantity must match exactly. If several prices do, the
                                   // last one in the list is kept.
                                   if (price.contentQuantity == quantity) answer->price = price;
                               }
                           });
                       driver.Await([answer] { return answer->arrived; }, "the price list");
                       if (!answer->price) throw Failure(fmt::format("the server lists no price of {} {}", quantity, content));
                       // The service is looked up again, as time has passed in the wait. The verb
                       // ends once the purchase is initiated and does not wait for its outcome.
                       Payments().GetMicroService<account::PurchasingMicroService>()->InitiatePurchase(*answer->price, content);
                   });

}  // namespace
}  // namespace mg::drive
