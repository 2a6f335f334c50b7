/*
 * Unpacks a store's receipt layer by layer, each layer being JSON text held in a member of the one
 * around it. The constructor goes from the receipt to its payload and on to the purchase data. A
 * failed layer gives empty texts, and these fail to parse in turn, so no step needs an error
 * check.
 */
#include "core/product_purchase_info.hpp"

#include <charconv>
#include <nlohmann/json.hpp>

namespace mg::core {
namespace {

// Gives every member as text, because stores differ in which numbers they quote.
class Layer {
public:
    // With exceptions turned off, bad JSON gives a discarded value, in which find meets no member.
    explicit Layer(std::string_view text) : _json(nlohmann::json::parse(text, nullptr, false)) {}

    std::string Text(const char* name) const {
        const auto member = _json.find(name);
        if (member == _json.end() || member->is_null() || member->is_structured()) return "";
        return member->is_string() ? member->get<std::string>() : member->dump();
    }

    // Reads the leading digits, quoted or not: "12.5" gives 12. Text without any, or a number too
    // large for 64 bits, leaves 0.
    std::int64_t Number(const char* name) const {
        const std::string text = Text(name);
        std::int64_t number = 0;
        std::from_chars(text.data(), text.data() + text.size(), number);
        return number;
    }

private:
    nlohmann::json _json;
};

}  // namespace

PurchaseData ParsePurchaseData(std::string_view json) {
    const Layer data(json);
    return {.orderId = data.Text("orderId"),
            .packageName = data.Text("packageName"),
            .productId = data.Text("productId"),
            .purchaseTime = data.Number("purchaseTime"),
            .purchaseState = data.Text("purchaseState"),
            .purchaseToken = data.Text("purchaseToken"),
            .obfuscatedAccountId = data.Text("obfuscatedAccountId"),
            .obfuscatedProfileId = data.Text("obfuscatedProfileId"),
            .acknowledged = data.Text("acknowledged") == "true"};
}

ProductPurchaseInfo::ProductPurchaseInfo(StoreProduct product) : Product(std::move(product)) {
    // Read from the member, since the parameter has been moved from.
    const Layer receipt(Product.receipt.value_or(""));
    Receipt = {receipt.Text("Store"), receipt.Text("TransactionID"), receipt.Text("Payload")};

    const Layer payload(Receipt.Payload);
    PayloadAndroid = {payload.Text("json"), payload.Text("signature")};
    Signature = PayloadAndroid.signature;

    PurchaseData = ParsePurchaseData(PayloadAndroid.json);
}

}  // namespace mg::core
