/*
 * Runs a purchase from the request to its confirmation without a real store. Initialize builds the
 * products from the configuration and later calls the listener back. InitiatePurchase checks a
 * request and takes its outcome from the preset answer or the dialog. Answer turns that into a
 * failure or a signed receipt, which is saved as pending before Deliver hands it to the listener.
 * ConfirmPendingPurchase then removes it. The pending list and its file are kept in step, except
 * while the file may not be read.
 */
#include "engine/sdk/sandbox_store.hpp"

#include <fmt/format.h>
#include <sodium.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <ranges>

#include "engine/assets/template.hpp"
#include "engine/async/clock.hpp"
#include "engine/async/dispatcher.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/scene/component.hpp"
#include "engine/text/currency_format.hpp"
#include "engine/text/grouped_number.hpp"
#include "engine/text/text.hpp"

namespace mg::inline engine {
namespace {

using nlohmann::json;

constexpr const char* kDialogTemplate = "sdk/SandboxStore";

// As a store's page names a product for the player, from its id: "googleplay.gold.6500" is 6 500 gold, grouped as
// the game writes its money.
std::string ProductTitle(const StoreProduct& product) {
    constexpr std::string_view kPrefix = "sandbox_store_product_";
    // The game's own id is tried first, and the store's id only if no part of the first has a
    // text.
    for (const std::string& id : {product.definitionId, product.storeSpecificId}) {
        std::vector<std::string> parts;
        for (const auto part : std::views::split(id, '.')) parts.emplace_back(part.begin(), part.end());
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Parts are tried from left to right and the first that has a text wins. In
            // "googleplay.gold.6500", if "gold" is the first with a text, its "{0}" is replaced by
            // the part after it, 6500, grouped. If the winning part is the last one, "{0}" is
            // simply removed.
            std::optional<std::string> title = TextSource::Current().Find(std::string(kPrefix) + parts[i]);
            if (!title) continue;
            if (const auto at = title->find("{0}"); at != std::string::npos)
                title->replace(at, 3, i + 1 < parts.size() ? GroupedNumber(parts[i + 1]) : "");
            return *title;
        }
    }
    return TextSource::Current().Find(std::string(kPrefix) + "other").value_or("");
}

class SandboxStoreDialog : public Component {
public:
    Event<SandboxStore::Outcome> OnChosen;

    void Show(const StoreProduct& product) {
        _product->SetText(ProductTitle(product));
        _price->SetLiteral(product.localizedPriceString);
    }

    void Buy() { OnChosen.Raise(SandboxStore::Outcome::Bought); }
    void Cancel() { OnChosen.Raise(SandboxStore::Outcome::Cancelled); }
    void Fail() { OnChosen.Raise(SandboxStore::Outcome::Failed); }

private:
    Handle<Text> _product;
    Handle<Text> _price;
};

std::string RandomHex(std::size_t bytes) {
    std::vector<unsigned char> random(bytes);
    randombytes_buf(random.data(), random.size());
    // sodium_bin2hex writes two digits for a byte and a closing zero, which pop_back then drops: 8
    // bytes need 17 characters and leave 16.
    std::string hex(bytes * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), random.data(), random.size());
    hex.pop_back();
    return hex;
}

double PriceValue(const ProductCatalogItem* item) {
    if (!item) return 0;
    try {
        // std::stod reads the number at the start of the text, so "4.99" gives 4.99. It throws for
        // text without a number, such as an empty price, and for one out of range; both become 0.
        return std::stod(item->price);
    } catch (const std::exception&) {
        return 0;
    }
}

// As a platform's store writes it: in the player's language, with the currency's sign.
std::string PriceLabel(const ProductCatalogItem* item) {
    // Without a catalogue item there is no currency to write, so the label is empty and not a
    // price of zero.
    if (!item) return "";
    return DecimalExtensions::ToCurrencyString(PriceValue(item), 2, true, CurrencySymbol(item->currency), false);
}

// Accepts what this sandbox sold, unchanged; throws for anything else.
class SandboxReceiptValidator : public IReceiptValidator {
public:
    std::vector<ValidatedReceipt> Validate(std::string_view receipt) const override {
        // The receipt is JSON in three layers, the inner two held as strings: the receipt, its
        // Payload, and the purchase data under "json". With exceptions switched off, parse returns
        // a discarded value for bad text, which the is_object checks then turn away.
        const auto outer = json::parse(receipt, nullptr, false);
        if (!outer.is_object() || outer.value("Store", "") != StoreName(AppStore::GooglePlay)) {
            throw std::invalid_argument("The receipt is not of this store");
        }
        const auto payload = json::parse(outer.value("Payload", ""), nullptr, false);
        const std::string data = payload.is_object() ? payload.value("json", "") : "";
        // The empty test has to come first: a payload that is not an object leaves data empty, and
        // calling value() on it would throw a JSON type error. The signature is compared with the
        // text as it stands, before that is parsed.
        if (data.empty() || payload.value("signature", "") != SandboxStore::Sign(data)) {
            throw std::invalid_argument("The receipt's signature does not match its purchase data");
        }
        const auto purchase = json::parse(data, nullptr, false);
        if (!purchase.is_object()) throw std::invalid_argument("The receipt's purchase data is not JSON");
        return {{.productId = purchase.value("productId", ""),
                 .orderId = purchase.value("orderId", ""),
                 .purchaseToken = purchase.value("purchaseToken", "")}};
    }
};

}  // namespace

MG_COMPONENT(SandboxStoreDialog, Component, _product, _price, Buy, Cancel, Fail);

// The same bytes give the same result, so the validator can work it out again from the purchase
// data alone. It covers the exact text: JSON with the same meaning but other spacing has another
// signature. The 32 bytes of the digest become 64 hex digits after the prefix.
std::string SandboxStore::Sign(std::string_view purchaseData) {
    std::array<unsigned char, crypto_hash_sha256_BYTES> digest{};
    crypto_hash_sha256(digest.data(), reinterpret_cast<const unsigned char*>(purchaseData.data()), purchaseData.size());
    std::string hex(digest.size() * 2 + 1, '\0');
    sodium_bin2hex(hex.data(), hex.size(), digest.data(), digest.size());
    hex.pop_back();
    return "sandbox-sha256:" + hex;
}

SandboxStore::SandboxStore() {
    LoadPending();
    auto& directory = DataDirectory::Current();
    // Writing is not tried where there is no data directory or where LoadPending found a file that
    // it may not read.
    if (directory.Path().empty() || _isPendingUnreadable) return;
    if (directory.TryRewrite(std::string(kPendingFile), DataDirectory::Durability::SurvivesPowerLoss)) {
        directory.NoteUnwritable(std::string(kPendingFile));
    }
}

void SandboxStore::Initialize(Handle<IStoreListener> listener, std::shared_ptr<ConfigurationBuilder> configuration) {
    _listener = listener;
    _configuration = std::move(configuration);
    _products.clear();
    if (_configuration) {
        for (const auto& definition : _configuration->Products()) {
            // A product that the catalogue lacks is still listed, so that the list matches the
            // configuration, but it cannot be bought: its price is 0 and its label is empty.
            const ProductCatalogItem* item = _configuration->CatalogItem(definition.id);
            _products.push_back({.definitionId = definition.id,
                                 .storeSpecificId = definition.storeSpecificId,
                                 .availableToPurchase = item != nullptr,
                                 .localizedPriceString = PriceLabel(item),
                                 .localizedPrice = PriceValue(item),
                                 .isoCurrencyCode = item ? item->currency : ""});
        }
    }
    // LoadPending empties the list before it reads, so what the constructor has read is replaced
    // and not doubled.
    LoadPending();

    // A store answers later, never inside the call.
    Dispatcher::Current()->Post(Bound(this, [this] {
        // Looked up only when the posted work runs, since the listener may be gone by then.
        auto* listener = _listener.Get();
        if (!listener) return;
        // Returning here delivers nothing, but the pending purchases stay in the list and in the
        // file for a later Initialize.
        if (_products.empty()) {
            return listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable,
                                                "The catalogue lists no products");
        }
        listener->OnInitialized(*this, *this);
        // The loop runs over a copy because Deliver may confirm a purchase, which erases it from
        // _pending and would break the iteration. It comes after OnInitialized, so the listener
        // has its controller before the first purchase arrives.
        for (const Purchase& purchase : std::vector(_pending)) Deliver(purchase);
    }));
}

// The keys and the identifier are not used: the sandbox's receipts are checked by recomputing
// Sign.
std::unique_ptr<IReceiptValidator> SandboxStore::CreateValidator(std::string_view, std::string_view, std::string_view) {
    return std::make_unique<SandboxReceiptValidator>();
}

void SandboxStore::InitiatePurchase(const StoreProduct& product, std::string_view) {
    auto* listener = _listener.Get();
    if (!listener) return;
    // Availability is judged by the store's own entry, not by the copy that the caller passes in.
    const StoreProduct* known = Find(product.storeSpecificId);
    const auto fail = [&](PurchaseFailureReason reason) {
        // The product is copied into the posted work, as the caller's reference may no longer be
        // valid when it runs.
        Dispatcher::Current()->Post(Bound(this, [this, product, reason] {
            if (auto* listener = _listener.Get()) listener->OnPurchaseFailed(product, reason);
        }));
    };
    if (!known || !known->availableToPurchase) return fail(PurchaseFailureReason::ProductUnavailable);
    // Only one dialog is open at a time. A second request fails and leaves the open dialog as it
    // is.
    if (_dialog) return fail(PurchaseFailureReason::Unknown);
    // Bought and not yet confirmed: the store sells it again only once it is finished.
    if (std::ranges::find(_pending, product.storeSpecificId, &Purchase::productId) != _pending.end()) {
        return fail(PurchaseFailureReason::ExistingPurchasePending);
    }
    // A preset outcome skips the dialog but is still posted, so the listener hears of it after
    // this call has returned. The value is copied now, and changing the field later does not alter
    // this request.
    if (outcome) {
        Dispatcher::Current()->Post(Bound(this, [this, id = product.storeSpecificId, answer = *outcome] { Answer(id, answer); }));
        return;
    }
    auto& dialog = Template(kDialogTemplate).Instantiate<SandboxStoreDialog>();
    dialog.Show(*known);
    _dialog = &dialog.Object();
    _dialog->MakeResident();
    dialog.OnChosen.Subscribe(&dialog, [this, id = product.storeSpecificId](Outcome answer) {
        // The handle is emptied before the listener is told, so a new purchase started from its
        // callback is not refused because of this dialog.
        std::exchange(_dialog, nullptr)->Destroy();
        Answer(id, answer);
    });
}

void SandboxStore::Answer(const std::string& productId, Outcome answer) {
    auto* listener = _listener.Get();
    // Searched for again by id, because Initialize may have rebuilt the products while the dialog
    // was open. If the product is no longer listed, the answer is dropped without a callback.
    StoreProduct* product = Find(productId);
    if (!listener || !product) return;
    if (answer == Outcome::Cancelled) return listener->OnPurchaseFailed(*product, PurchaseFailureReason::UserCancelled);
    if (answer == Outcome::Failed) return listener->OnPurchaseFailed(*product, PurchaseFailureReason::PaymentDeclined);

    const Purchase purchase = MakePurchase(*product);
    // Saved before it is delivered, so that a purchase survives if the game stops while handling
    // it. Deliver gets the local copy, since confirming erases the entry in the list.
    _pending.push_back(purchase);
    SavePending();
    Deliver(purchase);
}

void SandboxStore::Deliver(const Purchase& purchase) {
    auto* listener = _listener.Get();
    StoreProduct* product = Find(purchase.productId);
    // A purchase whose product is not in the present list stays pending and undelivered.
    if (!listener || !product) return;
    product->receipt = purchase.receipt;
    product->transactionID = purchase.transactionId;
    // The listener gets a copy of the product with its receipt already filled in. Complete
    // confirms it at once. Pending changes neither list nor file, so the purchase is delivered
    // again after the next Initialize, unless it is confirmed first.
    if (listener->ProcessPurchase({*product}) == PurchaseProcessingResult::Complete) ConfirmPendingPurchase(*product);
}

void SandboxStore::ConfirmPendingPurchase(const StoreProduct& product) {
    // Matches by product and not by transaction, so every pending entry of this product goes.
    const auto erased = std::erase_if(_pending, [&](const Purchase& purchase) {
        return purchase.productId == product.storeSpecificId;
    });
    if (StoreProduct* known = Find(product.storeSpecificId)) {
        known->receipt.reset();
        known->transactionID.clear();
    }
    // Confirming something that was not pending does not touch the file.
    if (erased > 0) SavePending();
}

// The pointer leads into _products and holds only until Initialize rebuilds that list. Null means
// that no product has this store id.
StoreProduct* SandboxStore::Find(std::string_view productId) {
    const auto found = std::ranges::find(_products, productId, &StoreProduct::storeSpecificId);
    return found != _products.end() ? &*found : nullptr;
}

SandboxStore::Purchase SandboxStore::MakePurchase(const StoreProduct& product) const {
    GooglePlayConfiguration ids;
    if (_configuration) ids = _configuration->Configure<GooglePlayConfiguration>();
    const std::string orderId = "SANDBOX." + RandomHex(8);
    const auto purchaseTime = Clock::Current().UtcNow().time_since_epoch().count();
    const std::string data = json{{"orderId", orderId},
                                  {"packageName", "marrowgate.sandbox"},
                                  {"productId", product.storeSpecificId},
                                  {"purchaseTime", purchaseTime},
                                  {"purchaseState", 0},
                                  {"purchaseToken", RandomHex(24)},
                                  {"obfuscatedAccountId", ids.obfuscatedAccountId},
                                  {"obfuscatedProfileId", ids.obfuscatedProfileId},
                                  {"acknowledged", false}}
                                 .dump();
    // The purchase data goes in as text, not as nested JSON, so that the validator reads back the
    // very bytes that were signed.
    const std::string payload = json{{"json", data}, {"signature", Sign(data)}}.dump();
    const std::string receipt =
        json{{"Store", StoreName(AppStore::GooglePlay)}, {"TransactionID", orderId}, {"Payload", payload}}.dump();
    // The order id serves as the transaction id too.
    return {product.storeSpecificId, receipt, orderId};
}

// A file whose contents cannot be read is set aside: its purchases are lost to the sandbox, as no real money was taken.
// One that may not be read at all is left as it is, and never written over.
void SandboxStore::LoadPending() {
    _pending.clear();
    _isPendingUnreadable = false;
    auto& directory = DataDirectory::Current();
    std::error_code error;
    const auto text = directory.Read(std::string(kPendingFile), &error);
    // Not there, also where a file stands in place of its folder.
    if (!text && (error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory)) return;
    if (!text) {
        // From here on SavePending does nothing, and purchases are pending in memory only, until a
        // later load clears the flag.
        _isPendingUnreadable = true;
        return directory.NoteUnreadable(std::string(kPendingFile));
    }
    const auto document = json::parse(*text, nullptr, false);
    if (!document.is_object() || !document.contains("purchases") || !document["purchases"].is_array()) {
        LogWarning("The store's pending purchases cannot be read");
        // The flag stays false here, so the next save may start a new file under the same name.
        return directory.SetAside(std::string(kPendingFile));
    }
    for (const auto& purchase : document["purchases"]) {
        if (!purchase.is_object()) continue;
        Purchase read{purchase.value("productId", ""), purchase.value("receipt", ""), purchase.value("transactionId", "")};
        // One bad entry does not cost the others: it is skipped if it has no product id or
        // receipt, while an absent transaction id is accepted as empty.
        if (!read.productId.empty() && !read.receipt.empty()) _pending.push_back(std::move(read));
    }
}

void SandboxStore::SavePending() const {
    if (_isPendingUnreadable) return;
    // Made an array from the start, so that an empty list is written as []. A default json value
    // would be null, which LoadPending takes for a damaged file.
    json purchases = json::array();
    for (const Purchase& purchase : _pending) {
        purchases.push_back(
            {{"productId", purchase.productId}, {"receipt", purchase.receipt}, {"transactionId", purchase.transactionId}});
    }
    DataDirectory::Current().Write(std::string(kPendingFile), json{{"purchases", purchases}}.dump(2),
                                   DataDirectory::Durability::SurvivesPowerLoss);
}

}  // namespace mg::inline engine
