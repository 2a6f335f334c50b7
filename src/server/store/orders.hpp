// An order for real money: paid in a store, then delivered once.
#pragma once

#include <cstdint>
#include <string>

#include "server/store/records.hpp"

namespace mg::server {

struct Order {
    std::int64_t id = 0;
    PlayerId player = 0;
    std::string system;  // the payment system that took the money
    std::string token;   // what the store calls this purchase; no two orders of a system share one
    int offer = 0;       // the price's id
    std::string content;
    int quantity = 0;
    std::string purchaseData;  // the store's record of the purchase, echoed with every status
    bool consumed = false;     // the content has been credited

    bool operator==(const Order&) const = default;
};

}  // namespace mg::server
