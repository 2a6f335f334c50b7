// The verbs that set what the local server's payment service says.
#include "client/client.hpp"
#include "drive/driver.hpp"
#include "server/local_server.hpp"

namespace mg::drive {
namespace {

// Narrows the server's switches to the payment ones, so each verb below sets one field and leaves
// the rest alone. Those verbs capture their locals by reference, so the change has to run before
// the verb returns.
void Change(Driver& driver, const std::function<void(server::PaymentSwitches&)>& change) {
    driver.Game().Server().ChangeSwitches([&](server::Switches& switches) { change(switches.payments); });
}

const Command kSystem("server payments SYSTEM", "name this payment system to the client at its next login",
                      [](Driver& driver, Words& words) {
                          // The word is read before the switches are touched, so if reading it
                          // throws they stay as they were.
                          const std::string system = words.Word();
                          Change(driver, [&](server::PaymentSwitches& payments) { payments.system = system; });
                      });

const Command kBypass("server payments web-shop [URL]", "offer this web shop when the store fails; none without it",
                      [](Driver& driver, Words& words) {
                          // Words are tested first, as the URL may be left out. An empty string
                          // then replaces any URL set earlier.
                          const std::string url = words.Empty() ? "" : words.Word();
                          Change(driver, [&](server::PaymentSwitches& payments) { payments.bypassUrl = url; });
                      });

const Command kPayUrl("server payments pay-page [URL]", "have each new order paid on this page; none without it",
                      [](Driver& driver, Words& words) {
                          // Each use overwrites the last: "pay-page" with a URL sets it, and a
                          // bare "pay-page" afterwards clears it.
                          const std::string url = words.Empty() ? "" : words.Word();
                          Change(driver, [&](server::PaymentSwitches& payments) { payments.payUrl = url; });
                      });

}  // namespace
}  // namespace mg::drive
