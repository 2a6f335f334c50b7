/*
 * Checks what the analytics calls and the purchase notificators put into the local reports, and
 * how a store receipt is unpacked. Event calls build a name and reach the analytics and the ads
 * list alike. Purchases are split: revenue goes to analytics, and the ads list gets a purchase
 * once a validator has confirmed its product.
 */
#include "app/analytics/analytics.hpp"

#include <nlohmann/json.hpp>

#include "app/analytics/purchase_notificators.hpp"
#include "app/services/feature_hooks.hpp"
#include "core/product_purchase_info.hpp"
#include "engine/sdk/local_reports.hpp"
#include "engine/world_fixture.hpp"
#include "protocol/modes/adventure.hpp"

namespace mg::app {
namespace {

using Reports = WorldTest;
using testing::ElementsAre;

// The double blank after the first comma shows whether the text comes back as it was or was
// written anew from parsed JSON.
constexpr const char* kPurchaseData = R"({"productId": "gems",  "purchaseTime": 1700000000000, "purchaseState": 0})";

// The receipt is JSON inside JSON: Payload is a string that holds an object, and its json field is
// again a string with the purchase data.
StoreProduct Bought() {
    const nlohmann::json payload{{"json", kPurchaseData}, {"signature", "SIGNED"}};
    return {.storeSpecificId = "gems",
            .localizedPrice = 4.99,
            .isoCurrencyCode = "EUR",
            .receipt = nlohmann::json{{"Store", "Sandbox"}, {"Payload", payload.dump()}}.dump()};
}

TEST_F(Reports, EventsReachBothReceiversUnderTheirBuiltNames) {
    using namespace Analytics;
    // Fixes the index that ends the slide's event name, hence the _3 below.
    FeatureHooks::Current().tutorialCommandIndex = [](auto, auto) { return 3; };
    LogEventTutorialSlideShown(TutorialType::Battle, TutorialCommandType::BattleEnterNickDialog);
    // A slide without a command reports nothing, and neither does an earning of 0 further down.
    LogEventTutorialSlideHided({}, TutorialCommandType::None);
    LogEventTutorialComplete(TutorialType::TrainCard);
    // The 45 characters hold a run of six dashes that shrinks to one underscore, which leaves a
    // name of 20 + 1 + 19 = 40.
    LogEvent("12345678901234567890------1234567890123456789");
    LogEarnVirtualCurrency("GOLD", 0);
    LogEarnVirtualCurrency("GOLD", 5);
    LogEventSpendVirtualCurrency(ITEM_NAME_SAFE(protocol::shop::SafeType::RARE), "GOLD", 90);
    // One won boss battle gives two events, one named by zone and card, the other by zone and
    // battle number.
    HandleAdventureBattlePassed({.battleType = protocol::adventure::BattleType::BOSS, .pictureCardName = "Golem"},
                                {.zoneName = "Zone1", .battleNumber = 8});
    LogEventLogin("");

    EXPECT_THAT(LocalReports::Current().To("analytics"),
                ElementsAre("tut_ba_show_battleenternickdialog_3", "tut_tr_complete",
                            "COMPLETED_TUTORIAL TUTORIAL_TYPE=TrainCard", "12345678901234567890_1234567890123456789",
                            "earn_currency gold=5", "spend_currency currency=gold item=safe_rare value=90",
                            "Boss_Zone1_Golem", "AdventureBattleWin_Zone1_b8", "login"));
    EXPECT_EQ(LocalReports::Current().To("ads"), LocalReports::Current().To("analytics"));
}

TEST_F(Reports, AReceiptIsUnpackedAsFarAsItIsJson) {
    const core::ProductPurchaseInfo info(Bought());
    EXPECT_EQ(info.PayloadAndroid.json, kPurchaseData);
    EXPECT_EQ(info.Signature, "SIGNED");
    EXPECT_EQ(info.PurchaseData.purchaseTime, 1700000000000);
    // The state is the number 0 in the JSON but is read into a string.
    EXPECT_EQ(info.PurchaseData.purchaseState, "0");

    // An empty text, an array, a broken payload and a payload that is an object instead of a
    // string must each give an empty signature without throwing.
    for (const char* receipt : {"", "[1]", R"({"Payload": "{broken"})", R"({"Payload": {"signature": "x"}})"}) {
        EXPECT_EQ(core::ProductPurchaseInfo({.receipt = receipt}).Signature, "") << receipt;
    }
}

TEST_F(Reports, AProvenPurchaseIsReportedWithoutItsSecretsInTheLog) {
    struct Validator : IReceiptValidator {
        // Confirms gems whatever it is asked, so the purchase of other below finds no match.
        std::vector<ValidatedReceipt> Validate(std::string_view) const override { return {{"gems", "order", "TOKEN"}}; }
    } validator;
    std::string log;
    const LogListener listener([&](LogChannel, std::string_view line) { log += line; });

    // Of the three ads calls, the first has no validator and the second no matching product, so
    // just the last is reported.
    MetricsPurchaseNotificator::ProcessPurchase(Bought());
    AdsPurchaseNotificator::ProcessPurchase(Bought(), nullptr);
    AdsPurchaseNotificator::ProcessPurchase({.storeSpecificId = "other"}, &validator);
    AdsPurchaseNotificator::ProcessPurchase(Bought(), &validator);
    EXPECT_THAT(LocalReports::Current().To("analytics"), ElementsAre("revenue currency=EUR price=4.99 receipt=yes"));
    EXPECT_THAT(LocalReports::Current().To("ads"), ElementsAre("purchase currency=EUR price=4.99 sku=gems"));
    EXPECT_THAT(log, testing::HasSubstr("OnInAppPurchaseValidationSucceeded"));
    EXPECT_THAT(log, testing::Not(testing::ContainsRegex("TOKEN|SIGNED")));
}

}  // namespace

}  // namespace mg::app
