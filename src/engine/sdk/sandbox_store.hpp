// The desktop's store: it sells the catalogue at its listed prices through a dialog that says that it takes no real
// money, and lets the purchase succeed, be cancelled or fail. Its receipts have the form of Google Play's, carrying
// the obfuscated ids of the purchase. What is bought stays pending, also across a restart, until it is confirmed.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/handle.hpp"
#include "engine/sdk/store_sdk.hpp"

namespace mg::inline engine {

class SceneObject;

class SandboxStore : public IStoreSdk, public IStoreController, public IExtensionProvider, public Tracked {
public:
    enum class Outcome { Bought, Cancelled, Failed };

    // Where the pending purchases are kept, in the data directory.
    static constexpr std::string_view kPendingFile = "store/pending.json";

    // Reads the pending purchases at once, so that a damaged file is set aside, and one that cannot be written is
    // noted, before the player is told of such.
    SandboxStore();

    // What the player answers. Without one, the dialog asks.
    std::optional<Outcome> outcome;

    StandardPurchasingModule& Module() override { return _module; }
    void Initialize(Handle<IStoreListener> listener, std::shared_ptr<ConfigurationBuilder> configuration) override;
    std::string AppleRootCertificate(bool) const override { return ""; }
    std::unique_ptr<IReceiptValidator> CreateValidator(std::string_view googlePublicKey,
                                                       std::string_view appleRootCertificate,
                                                       std::string_view applicationIdentifier) override;

    const std::vector<StoreProduct>& Products() const override { return _products; }
    void InitiatePurchase(const StoreProduct& product, std::string_view payload) override;
    void ConfirmPendingPurchase(const StoreProduct& product) override;

    // The sandbox's signature of purchase data: a digest that shows that it came unchanged from here.
    static std::string Sign(std::string_view purchaseData);

private:
    struct Purchase {
        std::string productId;
        std::string receipt;
        std::string transactionId;
    };

    void Answer(const std::string& productId, Outcome answer);
    void Deliver(const Purchase& purchase);
    StoreProduct* Find(std::string_view productId);
    Purchase MakePurchase(const StoreProduct& product) const;
    void LoadPending();
    void SavePending() const;

    StandardPurchasingModule _module{.appStore = AppStore::GooglePlay};
    Handle<IStoreListener> _listener;
    std::shared_ptr<ConfigurationBuilder> _configuration;
    std::vector<StoreProduct> _products;
    std::vector<Purchase> _pending;
    bool _isPendingUnreadable = false;  // then the file is the player's to mend, and never written over
    Handle<SceneObject> _dialog;
};

}  // namespace mg::inline engine
