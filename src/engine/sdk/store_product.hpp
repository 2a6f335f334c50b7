// What the platform's store says about a product and its purchase.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg::inline engine {

struct StoreProduct {
    std::string storeSpecificId;
    double localizedPrice = 0;
    std::string isoCurrencyCode;
    // JSON, once the product has been bought.
    std::optional<std::string> receipt;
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
