// A store's receipt, unpacked: JSON whose payload is JSON, whose purchase data is JSON again. Nothing is verified here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/sdk/store_product.hpp"

namespace mg::core {

struct Receipt {
    std::string Store;
    std::string TransactionID;
    std::string Payload;
};

struct PayloadAndroid {
    std::string json;  // byte for byte what the store signed
    std::string signature;
};

struct PurchaseData {
    std::string orderId;
    std::string packageName;
    std::string productId;
    std::int64_t purchaseTime = 0;
    std::string purchaseState;
    std::string purchaseToken;
    std::string obfuscatedAccountId;
    std::string obfuscatedProfileId;
    bool acknowledged = false;
};

// Google Play's purchase data; what is missing, or not JSON, stays empty.
PurchaseData ParsePurchaseData(std::string_view json);

// A layer that is absent or is not JSON stays empty, and so do those inside it.
struct ProductPurchaseInfo {
    explicit ProductPurchaseInfo(StoreProduct product);

    StoreProduct Product;
    core::Receipt Receipt;
    core::PayloadAndroid PayloadAndroid;
    std::string Signature;
    core::PurchaseData PurchaseData;
};

}  // namespace mg::core
