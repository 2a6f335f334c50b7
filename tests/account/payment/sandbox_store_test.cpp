/*
 * Drives SandboxStore the way the payments drive a store: a listener and a configuration go in, a
 * purchase is started, and its end comes back through the listener's callbacks. Start makes a new
 * store on the data directory the test already uses, so resetting the store and calling Start
 * again plays a restart of the game. A purchase ends either by a button of the dialog, tapped from
 * a script, or without a tap when the outcome field is set beforehand. The later tests damage,
 * block or freeze the file of pending purchases and check under which of the data directory's
 * lists it is named.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/localization/l10n.hpp"
#include "app/localization/localization_service.hpp"
#include "core/product_purchase_info.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/device/device.hpp"
#include "engine/frozen_file.hpp"
#include "engine/sdk/sandbox_store.hpp"
#include "support/game_test.hpp"

namespace mg {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The first product has an id of its own for Google Play; the second has none, so the store sells
// it under its catalogue id. The two currencies show that the sign in a price follows the product.
constexpr std::string_view kCatalog = R"({"products": [
    {"id": "gold.6500", "price": "4.99", "currency": "USD", "storeIds": {"GooglePlay": "googleplay.gold.6500"}},
    {"id": "googleplay.gem.50", "price": "1.99", "currency": "EUR"}
]})";

// Hears the store as the payments do, and keeps each purchase pending unless told otherwise.
struct Listener : IStoreListener, Tracked {
    void OnInitializeFailed(InitializationFailureReason) override { ++failedInitializations; }
    void OnInitializeFailed(InitializationFailureReason, std::string_view) override { ++failedInitializations; }
    // The purchase is noted before the answer is given. Answered with Pending, it stays with the
    // store and is delivered again at the next start, until ConfirmPendingPurchase is called for
    // it.
    PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& purchase) override {
        delivered.push_back(purchase.purchasedProduct);
        return result;
    }
    // The id noted is the store's, not the catalogue's: a failure of gold.6500 is found here as
    // googleplay.gold.6500.
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override {
        failures.emplace_back(product.storeSpecificId, reason);
    }
    // The pointer does not own the store and means nothing once that store is reset. A value other
    // than null tells a test that the start succeeded.
    void OnInitialized(IStoreController& store, IExtensionProvider&) override { controller = &store; }

    PurchaseProcessingResult result = PurchaseProcessingResult::Pending;
    IStoreController* controller = nullptr;
    int failedInitializations = 0;
    std::vector<StoreProduct> delivered;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failures;
};

class SandboxStoreTest : public GameTest {
protected:
    // A store as a fresh start of the game finds it.
    std::unique_ptr<SandboxStore> Start(Listener& listener) {
        auto store = std::make_unique<SandboxStore>();
        auto configuration = std::make_shared<ConfigurationBuilder>(store->Module());
        const auto catalog = ProductCatalog::Parse(kCatalog, "test catalogue");
        for (const auto& item : catalog.allProducts) configuration->AddProduct(item.id, item.type, item.allStoreIDs);
        configuration->SetCatalog(catalog);
        // This value and the profile id below come back inside the purchase data of a receipt,
        // where the receipt test looks for them.
        configuration->Configure<GooglePlayConfiguration>().SetObfuscatedAccountId("2");
        configuration->Configure<GooglePlayConfiguration>().SetObfuscatedProfileId("gold");
        store->Initialize(Handle<IStoreListener>(&listener), configuration);
        // After this step the listener has heard of the start and of purchases left pending, so
        // tests check both right after Start without waiting further.
        Step();
        return store;
    }
};

TEST_F(SandboxStoreTest, SellsTheCatalogueUnderTheStoresIdsAtItsPrices) {
    Listener listener;
    const auto store = Start(listener);
    ASSERT_EQ(listener.controller, store.get());
    std::vector<std::string> offers;
    // Each offer becomes one line of text, so a mismatch shows its two ids, price and availability
    // together.
    for (const auto& product : store->Products()) {
        offers.push_back(fmt::format("{} {} {} {}", product.definitionId, product.storeSpecificId,
                                     product.localizedPriceString, product.availableToPurchase));
    }
    EXPECT_THAT(offers, ElementsAre("gold.6500 googleplay.gold.6500 $4.99 true", "googleplay.gem.50 googleplay.gem.50 €1.99 true"));
    EXPECT_EQ(store->Module().appStore, AppStore::GooglePlay);
}

// A platform's store writes its prices in the player's language, as the game writes the old price beside them.
TEST_F(SandboxStoreTest, WritesItsPricesInThePlayersLanguage) {
    // The locale is loaded before Start, so the store already has the player's language when it
    // writes its prices.
    app::LocalizationHelper::LoadLocale(app::LocaleData(SystemLanguage::Russian));
    Listener listener;
    const auto store = Start(listener);
    ASSERT_EQ(store->Products().size(), 2u);
    EXPECT_EQ(store->Products()[0].localizedPriceString, "4,99\u00A0$");
    EXPECT_EQ(store->Products()[1].localizedPriceString, "1,99\u00A0€");
}

TEST_F(SandboxStoreTest, TheDialogSaysItTakesNoMoneyAndLetsThePlayerBuyCancelOrDecline) {
    Listener listener;
    const auto store = Start(listener);
    const StoreProduct gold = store->Products()[0];
    for (const auto& [button, reason] : {std::pair{"Cancel", PurchaseFailureReason::UserCancelled},
                                         {"Decline", PurchaseFailureReason::PaymentDeclined}}) {
        store->InitiatePurchase(gold, "");
        // The button's name fills both places of the script: it is awaited, the dialog is checked
        // for fit, and then the same button is tapped.
        Do(fmt::format("await SandboxStore/{0}\nexpect-fit\ntap SandboxStore/{0}", button));
        ASSERT_THAT(listener.failures, ElementsAre(std::pair{gold.storeSpecificId, reason}));
        // Emptied so that the next turn's exact comparison sees its own failure alone.
        listener.failures.clear();
        EXPECT_THAT(listener.delivered, IsEmpty());
    }

    // The same product is bought again straight away: a cancelled or declined purchase leaves
    // nothing pending, whereas a pending one would make the store refuse with
    // ExistingPurchasePending.
    store->InitiatePurchase(gold, "");
    Do("await SandboxStore/Buy\nexpect SandboxStore/Note \"A stand-in for the store: no real money is taken. Choose how the purchase "
       "ends.\"\nexpect SandboxStore/Price $4.99\ntap SandboxStore/Buy");
    ASSERT_EQ(listener.delivered.size(), 1u);
    EXPECT_FALSE(IsVisible("SandboxStore"));
}

// The dialog names what is bought as the store's page would, in the player's language, and never by its id.
TEST_F(SandboxStoreTest, TheDialogNamesTheProductInThePlayersLanguage) {
    Listener listener;
    const auto store = Start(listener);
    // The number is an index into kCatalog: 0 is gold.6500, whose amount is shown in groups as 6
    // 500, and 1 is googleplay.gem.50.
    const struct {
        const char* language;
        std::size_t product;
        const char* title;
    } cases[] = {{"English", 0, "6 500 gold"}, {"English", 1, "50 gems"}, {"Russian", 0, "6 500 золота"}};
    for (const auto& [language, product, title] : cases) {
        // The language changes after the store has started, so a title fixed at the start would be
        // wrong here.
        app::LocalizationHelper::LoadLocale(app::LocaleData::Parse(language));
        store->InitiatePurchase(store->Products()[product], "");
        Do(fmt::format("await SandboxStore/Buy\nexpect SandboxStore/Product \"{}\"", title));
        // The old dialog must be gone before the next purchase, or the next await could find its
        // Buy button instead of the new one.
        Do("tap SandboxStore/Cancel\nawait-gone SandboxStore");
    }
}

TEST_F(SandboxStoreTest, TheDialogFitsInEveryLanguage) {
    Listener listener;
    const auto store = Start(listener);
    for (const char* language : {"Russian", "German", "French", "Italian", "Portuguese", "Spanish"}) {
        app::LocalizationHelper::LoadLocale(app::LocaleData::Parse(language));
        store->InitiatePurchase(store->Products()[0], "");
        Do("await SandboxStore/Buy\nwait 0.5\nexpect-fit\ntap SandboxStore/Cancel\nawait-gone SandboxStore");
    }
    // One cancelled purchase for each of the six languages: the count shows that each dialog
    // really opened and was closed by its button.
    EXPECT_EQ(listener.failures.size(), 6u);
}

TEST_F(SandboxStoreTest, AReceiptHasGooglePlaysFormWithTheObfuscatedIdsAndOnlyAnUnchangedOneValidates) {
    Listener listener;
    auto store = Start(listener);
    // With an outcome set, no button has to be tapped and one step is enough for the delivery.
    store->outcome = SandboxStore::Outcome::Bought;
    store->InitiatePurchase(store->Products()[0], "");
    Step();
    ASSERT_EQ(listener.delivered.size(), 1u);

    // The receipt is JSON within JSON: its Payload is text that holds json and signature, and json
    // is again text, with the purchase data in it.
    const core::ProductPurchaseInfo info(listener.delivered[0]);
    EXPECT_EQ(info.Receipt.Store, "GooglePlay");
    EXPECT_EQ(info.PurchaseData.productId, "googleplay.gold.6500");
    EXPECT_EQ(info.PurchaseData.obfuscatedAccountId, "2");
    EXPECT_EQ(info.PurchaseData.obfuscatedProfileId, "gold");
    EXPECT_FALSE(info.PurchaseData.purchaseToken.empty());
    EXPECT_EQ(info.Receipt.TransactionID, info.PurchaseData.orderId);

    const auto validator = store->CreateValidator("", "", "");
    const auto proven = validator->Validate(*listener.delivered[0].receipt);
    ASSERT_EQ(proven.size(), 1u);
    EXPECT_EQ(proven[0].purchaseToken, info.PurchaseData.purchaseToken);

    // The first 6500 in the purchase data becomes 6501 while the old signature stays. The
    // signature no longer belongs to the text, and Validate must throw. The forged receipt is
    // nested as text again, in the shape a genuine one has.
    std::string forged = info.PayloadAndroid.json;
    forged.replace(forged.find("6500"), 4, "6501");
    const nlohmann::json payload{{"json", forged}, {"signature", info.Signature}};
    const nlohmann::json receipt{{"Store", "GooglePlay"}, {"Payload", payload.dump()}};
    EXPECT_ANY_THROW(validator->Validate(receipt.dump()));
    EXPECT_ANY_THROW(validator->Validate("not a receipt"));
}

TEST_F(SandboxStoreTest, APurchaseStaysPendingAcrossRestartsUntilItIsConfirmed) {
    Listener first;
    auto store = Start(first);
    store->outcome = SandboxStore::Outcome::Bought;
    store->InitiatePurchase(store->Products()[0], "");
    Step();
    ASSERT_EQ(first.delivered.size(), 1u);
    // The store sells a product again only once its last purchase is finished.
    store->InitiatePurchase(store->Products()[0], "");
    Step();
    EXPECT_THAT(first.failures, ElementsAre(std::pair{std::string("googleplay.gold.6500"),
                                                      PurchaseFailureReason::ExistingPurchasePending}));
    // Nothing survives in memory from here on, so what the next store delivers must come from the
    // file.
    store.reset();

    Listener second;
    store = Start(second);
    ASSERT_EQ(second.delivered.size(), 1u);
    // The very same receipt comes back, not a new one for the same product, so the purchase can be
    // recognised as the one delivered before.
    EXPECT_EQ(second.delivered[0].receipt, first.delivered[0].receipt);
    // Confirming finishes the purchase for good: the third start below has nothing to deliver.
    store->ConfirmPendingPurchase(second.delivered[0]);
    store.reset();

    Listener third;
    store = Start(third);
    EXPECT_THAT(third.delivered, IsEmpty());
}

TEST_F(SandboxStoreTest, UnreadablePendingPurchasesAreSetAsideAndTheStoreStillStarts) {
    DataDirectory::Current().Write(std::string(SandboxStore::kPendingFile), "{\"purchases\": 7");
    // The lists are emptied first, so that what is found in them below comes from making the
    // store.
    DataDirectory::Current().ForgetSetAsideFiles();
    const SandboxStore made;
    const std::filesystem::path pending(SandboxStore::kPendingFile);
    EXPECT_THAT(DataDirectory::Current().SetAsideFiles(), ElementsAre(pending))
        << "as soon as the store is made, long before it is started, so that the player is told with the others";
    // The first damaged file was moved away when the store was made, so it is written once more
    // for a store that is also started.
    DataDirectory::Current().Write(std::string(SandboxStore::kPendingFile), "{\"purchases\": 7");
    Listener listener;
    const auto store = Start(listener);
    EXPECT_TRUE(listener.controller);
    EXPECT_THAT(listener.delivered, IsEmpty());
    EXPECT_FALSE(DataDirectory::Current().Exists(std::string(SandboxStore::kPendingFile)));
}

// A file that is there but may not be read (a folder in its place stands for it, as even a user who may read anything
// cannot read a folder as a file) is named as unreadable, and neither moved nor written over, a purchase made meanwhile
// too; a file that cannot be written is named for the player, as a purchase not yet delivered would be lost with the
// game.
TEST_F(SandboxStoreTest, PendingPurchasesThatMayNotBeReadAreLeftAsTheyAreAndOnesThatCannotBeWrittenAreNamed) {
    auto& directory = DataDirectory::Current();
    const std::filesystem::path pending(SandboxStore::kPendingFile);
    const auto file = directory.Path() / pending;
    directory.ForgetSetAsideFiles();
    // The inner folder is a marker: if it is still there after the purchase, the outer one was
    // neither removed nor replaced.
    std::filesystem::create_directories(file / "inside");
    {
        Listener listener;
        const auto store = Start(listener);
        EXPECT_THAT(directory.UnreadableFiles(), ElementsAre(pending));
        EXPECT_THAT(directory.SetAsideFiles(), IsEmpty());
        EXPECT_THAT(directory.UnwritableFiles(), IsEmpty());
        store->outcome = SandboxStore::Outcome::Bought;
        store->InitiatePurchase(store->Products()[0], "");
        Step();
        // The purchase is delivered even though it cannot be kept in the file.
        ASSERT_EQ(listener.delivered.size(), 1u);
        EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
        // Counts what lies in the parent folder: a single entry means that no temporary file or
        // moved copy was left there.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1) << "nothing beside it";
    }

    directory.ForgetSetAsideFiles();
    std::filesystem::remove_all(file.parent_path());
    // With an ordinary file in place of the parent folder, the pending file is absent and cannot
    // be created either.
    std::ofstream(file.parent_path()) << "a file where the folder should be";
    Listener blocked;
    // The returned store is dropped at once: a start with no purchase at all is enough for the
    // file to be named.
    Start(blocked);
    EXPECT_TRUE(blocked.controller);
    EXPECT_THAT(directory.SetAsideFiles(), IsEmpty());
    EXPECT_THAT(directory.UnwritableFiles(), ElementsAre(pending));
}

TEST_F(SandboxStoreTest, AnUnchangeableDamagedPendingFileIsNamedAsUnwritableAndNotAsSetAside) {
    auto& directory = DataDirectory::Current();
    const std::filesystem::path pending(SandboxStore::kPendingFile);
    directory.Write(pending, "{\"purchases\": 7");
    // The damaged text must be written before this, since the file cannot be changed while it is
    // frozen. The store can still read it, but fails to move it away.
    const test::FrozenFile frozen(directory.Path() / pending);
    if (!frozen.Held()) GTEST_SKIP() << "this user cannot make a file unchangeable here";
    directory.ForgetSetAsideFiles();
    const SandboxStore made;
    EXPECT_THAT(directory.SetAsideFiles(), IsEmpty());
    EXPECT_THAT(directory.UnwritableFiles(), ElementsAre(pending));
    // The damaged text is still in its place, which is why the file must not be listed as set
    // aside.
    EXPECT_EQ(directory.Read(pending), "{\"purchases\": 7");
}

}  // namespace
}  // namespace mg
