// The platform store's in-app purchasing: the catalogue that ships with the game, the store's products and prices,
// purchases with their receipts, and the confirmation that ends a purchase. It calls back on the frame loop.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/handle.hpp"
#include "engine/sdk/store_product.hpp"

namespace mg::inline engine {

enum class AppStore { NotSpecified, GooglePlay, AppleAppStore, MacAppStore, WindowsStore };
// How a simulated store asks the player. It matters only where the store is simulated.
enum class FakeStoreUIMode { Default, StandardUser, DeveloperUser };
enum class ProductType { Consumable, NonConsumable, Subscription };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
// Pending keeps a purchase with the store, which delivers it again after the next start, until it is confirmed.
enum class PurchaseProcessingResult { Complete, Pending };

// One product of the catalogue that ships with the game (assets/config/products.json).
struct ProductCatalogItem {
    struct StoreId {
        std::string store;  // "GooglePlay", "AppleAppStore", ...
        std::string id;
    };

    std::string id;
    ProductType type = ProductType::Consumable;
    std::vector<StoreId> allStoreIDs;
    // What a simulated store charges: decimal text and a currency code.
    std::string price;
    std::string currency;
};

struct ProductCatalog {
    // Throws an AssetError for a catalogue that is missing or malformed.
    static ProductCatalog LoadDefaultCatalog();
    static ProductCatalog Parse(std::string_view json, std::string_view fileName);

    std::vector<ProductCatalogItem> allProducts;
};

std::string_view StoreName(AppStore store);

struct StandardPurchasingModule {
    AppStore appStore = AppStore::NotSpecified;
    FakeStoreUIMode useFakeStoreUIMode = FakeStoreUIMode::Default;
};

// What Google Play keeps with a purchase and gives back in its purchase data.
struct GooglePlayConfiguration {
    void SetObfuscatedAccountId(std::string id) { obfuscatedAccountId = std::move(id); }
    void SetObfuscatedProfileId(std::string id) { obfuscatedProfileId = std::move(id); }

    std::string obfuscatedAccountId;
    std::string obfuscatedProfileId;
};

struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

// The products to sell, and the settings of particular stores. The store reads the settings at each purchase.
class ConfigurationBuilder {
public:
    explicit ConfigurationBuilder(StandardPurchasingModule& module) : _module(&module) {}

    const StandardPurchasingModule& Module() const { return *_module; }
    const std::vector<ProductDefinition>& Products() const { return _products; }

    // Under its id alone, or under the id that the module's store has for it.
    ConfigurationBuilder& AddProduct(std::string id, ProductType type);
    ConfigurationBuilder& AddProduct(std::string id, ProductType type,
                                     const std::vector<ProductCatalogItem::StoreId>& storeIDs);

    template <class T>
    T& Configure();

    // Keeps what a product of the catalogue needs of it: its price, for a simulated store.
    const ProductCatalogItem* CatalogItem(std::string_view id) const;
    void SetCatalog(ProductCatalog catalog) { _catalog = std::move(catalog); }

private:
    StandardPurchasingModule* _module;
    std::vector<ProductDefinition> _products;
    GooglePlayConfiguration _googlePlay;
    ProductCatalog _catalog;
};

template <>
inline GooglePlayConfiguration& ConfigurationBuilder::Configure<GooglePlayConfiguration>() {
    return _googlePlay;
}

struct PurchaseEventArgs {
    StoreProduct purchasedProduct;
};

// The object behind each of these three is Tracked, so that a Handle to it learns when it is gone.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    // Every product of the configuration, in its order.
    virtual const std::vector<StoreProduct>& Products() const = 0;
    // The listener hears of the outcome later: a purchase to process, or a failure.
    virtual void InitiatePurchase(const StoreProduct& product, std::string_view payload) = 0;
    // The purchase is finished: the store forgets it and delivers it no more.
    virtual void ConfirmPendingPurchase(const StoreProduct& product) = 0;
};

// The stores' own extras. The game uses none of them.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
};

class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    // The older form, which some stores still call.
    virtual void OnInitializeFailed(InitializationFailureReason error) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason error, std::string_view message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchaseEvent) = 0;
    virtual void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason failureReason) = 0;
    virtual void OnInitialized(IStoreController& controller, IExtensionProvider& extensions) = 0;
};

class IStoreSdk {
public:
    virtual ~IStoreSdk() = default;

    virtual StandardPurchasingModule& Module() = 0;
    // Calls the listener back once, initialized or failed, and then delivers the purchases left pending.
    virtual void Initialize(Handle<IStoreListener> listener, std::shared_ptr<ConfigurationBuilder> configuration) = 0;
    // The root certificate of Apple's receipts, as the store's own tables hold it; StoreKit's test one on request.
    virtual std::string AppleRootCertificate(bool storeKitTest) const = 0;
    // Checks receipts of the current store.
    virtual std::unique_ptr<IReceiptValidator> CreateValidator(std::string_view googlePublicKey,
                                                               std::string_view appleRootCertificate,
                                                               std::string_view applicationIdentifier) = 0;
};

}  // namespace mg::inline engine
