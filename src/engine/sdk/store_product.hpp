// What the platform's store says about a product and its purchase.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg::inline engine {

struct StoreProduct {
    // The game's own name for it, as the product catalogue has it.
    std::string definitionId;
    // The name under which the current store sells it.
    std::string storeSpecificId;
    bool availableToPurchase = false;
    // As the store writes it for the player, with the currency: "$4.99".
    std::string localizedPriceString;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    // JSON, once the product has been bought.
    std::optional<std::string> receipt;
    std::string transactionID;
};

struct ValidatedReceipt {
    std::string productId;
    std::string orderId;
    std::string purchaseToken;
};

class IReceiptValidator {
public:
    virtual ~IReceiptValidator() = default;
    // The purchases that the receipt proves. Throws for one that is not the store's.
    virtual std::vector<ValidatedReceipt> Validate(std::string_view receipt) const = 0;
};

}  // namespace mg::inline engine
