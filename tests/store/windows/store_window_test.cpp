/*
 * Checks where the store opens, how its training shelf is filled and ordered, and what its items
 * show as price, bonus and count. The tests play the server: they open the store, give the
 * responses with Answer() and let time pass with Step() or Wait() before they read the scene. The
 * store finishes its start only when the silver prices have come or failed, which is why most
 * tests answer them right after Open(). Tests of single items build them from their templates
 * under an empty object, without opening the store.
 */
#include "store/windows/store/store_window.hpp"

#include "account/payment/payment_service.hpp"
#include "account/payment/purchasing_micro_service.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/scroll_view.hpp"
#include "store/service/collectible_items_micro_service.hpp"
#include "store/windows/store/store_contents.hpp"
#include "store/windows/store/store_items.hpp"
#include "store_windows_test.hpp"

namespace mg::store {
namespace {

using testing::ElementsAre;
using ui::WindowType;

// Cost and points are the same for all offers, so the tests tell them apart only by id, unit and
// whether they are for a video.
shop::UserTrainingCardInfo Offer(std::int64_t id, std::string unit, bool forVideo = false) {
    return {
        .trainingCardId = id, .unitCardName = std::move(unit), .cost = 1200, .points = 10, .isTrainingByAdv = forVideo};
}

// The successful answer that lets a waiting store finish its start.
shop::SilverPricesResponse SilverPrices() {
    return {
        .result = ShopResult(),
        .prices = {{.id = 1, .silverAmount = 1000, .goldCost = 10}, {.id = 2, .silverAmount = 12000, .goldCost = 100}}};
}

class StoreWindowTest : public StoreWindowsTest {
protected:
    // Returns a store that may still be waiting for the silver prices; the caller has to answer
    // them.
    StoreWindow& Open(const std::string& contentId = "") {
        Windows().OpenStore(contentId);
        Step(2);
        return The<StoreWindow>();
    }
    void AnswerOffers(std::vector<shop::UserTrainingCardInfo> cards) {
        Answer(shop::UserTrainingCardsResponse{.result = ShopResult(), .trainingCards = std::move(cards)});
    }
    // Asks for the list again and steps before answering, so that the new cards reach a store
    // which already shows the old ones.
    void ReplaceOffers(std::vector<shop::UserTrainingCardInfo> cards) {
        Service().RefreshTrainingCards();
        Step();
        Answer(shop::UserTrainingCardsResponse{.result = ShopResult(), .trainingCards = std::move(cards)});
    }
    // Keeps the order of the shelf, so front() is the unit shown first.
    static std::vector<std::string> TrainingUnits() {
        std::vector<std::string> units;
        for (const auto* item : The<TrainingCardContent>().Items()) units.push_back(item->Info().unitCardName);
        return units;
    }
};

TEST_F(StoreWindowTest, OpensAtTheNamedSectionOnceTheServerHasAnswered) {
    // A blank id counts as no section at all, and the case of the letters does not matter: "gold"
    // finds the section that the scene calls GOLD.
    const struct {
        std::string id;
        std::string logged;  // empty: nothing about scrolling
    } cases[] = {
        {"", ""},
        {"  ", ""},
        {"gold", "Scrolling to content: gold"},
        {"SILVER", "Scrolling to content: SILVER"},
        {"nowhere", "Content for scrolling not found (ContentId: nowhere)"},
    };
    for (const auto& each : cases) {
        // The log is cleared for each round, since a line about scrolling from the round before
        // would satisfy the checks below.
        driver.Log().Forget();
        // An unknown section is logged as an error, which has to be announced before it happens.
        if (each.id == "nowhere") ExpectError(each.logged);
        auto& store = Open(each.id);
        EXPECT_FALSE(store.IsInitFinished()) << each.id;
        Answer(SilverPrices());
        Wait(0.5);
        EXPECT_TRUE(store.IsInitFinished()) << each.id;
        // Looks for either message, so the two blank ids must produce neither, while the others
        // must produce the one they name.
        EXPECT_EQ(Logged("Scrolling to content") || Logged("Content for scrolling"), !each.logged.empty()) << each.id;
        if (!each.logged.empty()) EXPECT_TRUE(Logged(each.logged)) << each.id;
        // Closed so that the next round opens a store that has to wait for its prices again.
        Windows().CloseWindow(store);
        Wait(0.5);
    }
}

TEST_F(StoreWindowTest, TheGoldSectionComesIntoViewAndASecondOpeningReusesTheStore) {
    auto& store = Open();
    Answer(SilverPrices());
    Wait(0.5);
    // A normalized position of 1 is the top of the shelves.
    const float atTop = The<ScrollView>("StoreWindow/Shelves").NormalizedPosition().y;
    EXPECT_FLOAT_EQ(atTop, 1) << "opened without a section, it shows its top";
    // Puts another window over the store, so the second opening has to bring the same store back
    // to the top and scroll it.
    Windows().OpenWindow(WindowType::Help);
    Step(2);
    Windows().OpenStore("GOLD");
    Wait(0.5);
    EXPECT_EQ(&The<StoreWindow>(), &store);
    EXPECT_EQ(Windows().GetTopWindow(), &store);
    EXPECT_NE(The<ScrollView>("StoreWindow/Shelves").NormalizedPosition().y, atTop);
    EXPECT_TRUE(IsVisible("StoreWindow/GOLD"));
}

// The store waits for the silver prices before it scrolls: a refusal or silence must not keep it waiting.
TEST_F(StoreWindowTest, ARefusedOrUnansweredSilverPriceListEndsTheWaitAndLeavesTheSectionHidden) {
    // The first round is refused at once, and the second gets no answer until the request times
    // out.
    for (const bool answered : {true, false}) {
        auto& store = Open("SILVER");
        if (answered) {
            Answer(shop::SilverPricesResponse{.result = ShopResult(shop::OperationResult::ResultCode::INTERNAL_ERROR)});
        } else {
            ExpectError("Request error (TIMEOUT)");
            // One second past the time-out, so that the request has surely failed by itself.
            Wait(net::DEFAULT_TIMEOUT + 1);
        }
        Wait(0.5);
        EXPECT_TRUE(store.IsInitFinished()) << answered;
        // No prices means nothing to sell, so the section stays hidden, though the scroll to it is
        // still carried out and logged.
        EXPECT_FALSE(The<SilverContent>().Active()) << answered;
        EXPECT_TRUE(Logged("Scrolling to content: SILVER")) << answered;
        Windows().CloseWindow(store);
        Wait(0.5);
    }
}

TEST_F(StoreWindowTest, VideoTrainingsComeFirstAndAGoneOfferGivesWayToACardThatNoOtherItemShows) {
    AnswerOffers({Offer(1, "Knight"), Offer(2, "Golem", true), Offer(3, "Capling")});
    Open();
    Answer(SilverPrices());
    // Golem was sent second and comes first, because its training is for a video. Only that first
    // place is fixed, so the whole shelf is compared without order.
    EXPECT_EQ(TrainingUnits().front(), "Golem");
    EXPECT_THAT(TrainingUnits(), testing::UnorderedElementsAre("Golem", "Knight", "Capling"));
    // A training for a video says so on its portrait, not only on its button at the foot.
    EXPECT_TRUE(IsVisible("Training/Golem/ForVideo/Tag"));
    EXPECT_FALSE(IsVisible("Training/Knight/ForVideo"));

    // Knight's offer is gone: its item shows Bonebow, the one card that no item shows, rather than Golem twice.
    ReplaceOffers({Offer(2, "Golem", true), Offer(3, "Capling"), Offer(4, "Bonebow")});
    EXPECT_THAT(TrainingUnits(), testing::UnorderedElementsAre("Golem", "Bonebow", "Capling"));

    // Nothing is left for a second gone offer: its item goes, and the section stays while any item is left.
    ReplaceOffers({Offer(2, "Golem", true), Offer(3, "Capling")});
    EXPECT_THAT(TrainingUnits(), testing::UnorderedElementsAre("Golem", "Capling"));
    // Two cards are left for three items: the one without a card is removed, and the section would
    // go only with its last item.
    EXPECT_TRUE(The<TrainingCardContent>().Active());
}

// The server may offer a unit that the collection lacks: the tile says what was sent, and shows no level of its own.
TEST_F(StoreWindowTest, ATrainingOfAnUnknownUnitShowsTheSentName) {
    AnswerOffers({Offer(1, "Knight"), Offer(9, "Stranger")});
    Open();
    Answer(SilverPrices());
    Do("expect StoreWindow/Training/Items/Stranger/Title Stranger\nexpect-gone "
       "StoreWindow/Training/Items/Stranger/Level");
    // A known unit does show its level, so the missing one above is due to the unit and not to the
    // tile.
    Do("expect StoreWindow/Training/Items/Knight/Level");
}

TEST_F(StoreWindowTest, DuringTheTrainingTutorialSilverTrainingsComeFirst) {
    // Set before the store opens. Golem is sent first and is for a video, so without the tutorial
    // it would lead the shelf.
    _tutorial.step = ui::TutorialStep{.tutorial = ui::TutorialType::TrainCard};
    AnswerOffers({Offer(2, "Golem", true), Offer(1, "Knight")});
    Open();
    Answer(SilverPrices());
    EXPECT_EQ(TrainingUnits().front(), "Knight");
}

TEST_F(StoreWindowTest, AnAmplificationShowsItsCheapestPriceAndTheOrdinaryOneOnlyWhenItDiffers) {
    // The lowest bonusGoldCost wins, and the ordinary price is taken from that same entry: of 80
    // and 300 the item shows 80, with 100 beside it as the old price. At 100 and 100 the old price
    // is hidden, and with no prices both are.
    const struct {
        std::vector<shop::AmplificationPriceInfo> prices;
        std::string cost;  // empty: no cost shown
        std::string ordinary;
        bool ordinaryShown;
    } cases[] = {
        {{{.priceId = 1, .goldCost = 100, .durationTime = 24, .bonusGoldCost = 80},
          {.priceId = 2, .goldCost = 300, .durationTime = 72, .bonusGoldCost = 300}},
         "80",
         "100",
         true},
        {{{.priceId = 1, .goldCost = 100, .durationTime = 24, .bonusGoldCost = 100}}, "100", "100", false},
        // Sent without a discounted price: that reads 0, as the server's price lists mean it.
        {{{.priceId = 1, .goldCost = 100, .durationTime = 24}}, "0", "100", true},
        {{}, "", "", false},
    };
    auto& root = Spawn("<Object/>");
    for (const auto& each : cases) {
        shop::AmplificationInfo info{.type = shop::AmplificationType::WEAK, .adventureExpBonus = 20};
        for (const auto& price : each.prices) info.prices.push_back(price);
        auto& item = Template("store/items/amplification").Instantiate<AmplificationItem>(&root);
        item.Init(info);
        Step();
        // Reads the text whether or not its object is shown: in the second case the old price is
        // written as 100 and yet hidden.
        const auto label = [&](std::string_view path) {
            return item.Object().FindChild(path)->Get<Text>().PlainText();
        };
        EXPECT_EQ(label("Price/Cost/Amount"), each.cost);
        EXPECT_EQ(item.Object().FindChild("Price/Cost")->Active(), !each.cost.empty()) << each.cost;
        EXPECT_EQ(label("Price/Was/Amount"), each.ordinary);
        EXPECT_EQ(item.Object().FindChild("Price/Was")->Active(), each.ordinaryShown) << each.cost;
        // Destroyed at once, so that each case starts with an empty root.
        item.Object().DestroyNow();
    }
}

TEST_F(StoreWindowTest, APackShowsItsBonusOnlyWhenItGivesMoreThanItsQuantity) {
    auto& payments = net::Service<account::PaymentService>();
    auto& root = Spawn("<Object/>");
    // 1200 against a quantity of 1000 gives a bonus of 200; an equal total gives none, and the
    // bonus is hidden.
    for (const int total : {1200, 1000}) {
        auto& item = Template("store/items/gold_pack").Instantiate<PurchasableItem>(&root);
        item.Init(payments,
                  {.priceValue = 999,
                   .contentQuantity = 1000,
                   .totalContenQuantity = total,
                   .productId = "googleplay.gold.1000",
                   .priceCurrency = "USD"},
                  9);
        Step();
        EXPECT_EQ(item.Object().FindChild("Title")->Get<Text>().PlainText(), "1 000");
        EXPECT_EQ(item.Object().FindChild("Bonus")->Active(), total > 1000);
        if (total > 1000) EXPECT_EQ(item.Object().FindChild("Bonus/Value")->Get<Text>().PlainText(), "+200 bonus");
        item.Object().DestroyNow();
    }
}

TEST_F(StoreWindowTest, AMiniStoreClosesOnAnyPurchaseAndAStoreButtonMayCloseItsOwnWindowFirst) {
    Windows().OpenMiniStore(ui::PurchasableContentType::GEM);
    Wait(0.5);
    ASSERT_TRUE(IsOpen(WindowType::MiniStore));
    auto* purchasing = net::Service<account::PaymentService>().GetMicroService<account::PurchasingMicroService>();
    // Raised by hand with an empty event that names no gems, so it is the purchase itself that
    // closes the mini store.
    purchasing->PurchaseSuccess.Raise(protocol::payment::PurchaseEvent{}, nullptr);
    Wait(0.5);
    EXPECT_FALSE(IsOpen(WindowType::MiniStore));

    Windows().OpenWindow(WindowType::Help);
    Step(2);
    // The button is placed inside the help window because closeWindow acts on the window that
    // holds it.
    auto& button = Spawn("<Object><OpenStoreManager contentId=\"GEM\" closeWindow=\"true\"/></Object>",
                         &Windows().GetOpenedWindow(WindowType::Help)->Object());
    button.Get<OpenStoreManager>().OpenStore();
    Answer(SilverPrices());
    Wait(0.5);
    EXPECT_FALSE(IsOpen(WindowType::Help));
    EXPECT_TRUE(IsOpen(WindowType::Store));
    // The section asked for by the button is still reached after its own window has closed.
    EXPECT_TRUE(Logged("Scrolling to content: GEM"));
}

TEST_F(StoreWindowTest, ACollectibleEntryCountsWhatThePlayerLacksAndOneLessAfterAPurchase) {
    using Type = shop::CollectibleStoreItemType;
    // The owned flag alone decides whether a skin is counted; the rest is the same for all of
    // them.
    const auto skin = [](int id, bool owned) {
        return shop::CollectibleStoreItemInfo{
            .itemId = id, .type = Type::UNIT_SKIN, .name = "Golem", .value = 1, .price = 80, .isInCollection = owned};
    };
    // The store asks for them once it has its amplifications.
    auto& items = *Service().GetMicroService<CollectibleItemsMicroService>();
    Answer(shop::CollectibleStoreItemsResponse{.result = ShopResult(),
                                               .unitSkins = {skin(201, true), skin(202, false), skin(203, false)}});
    Open();
    Answer(SilverPrices());
    const auto& entry = The<CollectibleStoreItem>("StoreWindow/Collectibles/Items/collectible_unit_skins");
    // Three skins are on offer and one is owned, which leaves 3 - 1 = 2.
    EXPECT_EQ(entry.Counter(), 2);
    Do("expect StoreWindow/Collectibles/Items/collectible_unit_skins/Badge/Count 2");
    // The other kinds have nothing on offer: their entries stay, without a count.
    Do("expect-gone StoreWindow/Collectibles/Items/collectible_avatars/Badge");

    // Each answer sends the bought skin back as owned, and the open store has to take it in: the
    // count goes from 2 to 1 to 0, and at 0 the badge disappears.
    for (const int bought : {202, 203}) {
        items.CollectibleStoreItemBuyRequest(bought, {});
        Step();
        Answer(shop::CollectibleStoreItemBuyResponse{.result = ShopResult(), .purchasedItem = skin(bought, true)});
    }
    EXPECT_EQ(entry.Counter(), 0);
    Do("expect-gone StoreWindow/Collectibles/Items/collectible_unit_skins/Badge");
}

TEST(DailyBonusItem, ShowsTheFirstAwardToTakeElseTheNextElseTheLastTaken) {
    using Status = protocol::action::UserLoginAwardStatus;
    const auto day = [](int number, Status status) {
        return protocol::action::UserLoginAwardInfo{.number = number, .status = status};
    };
    // With two days ready the earlier one is shown. With none ready it is the first still to come,
    // and when all are taken it is the last, here day 2 of two.
    const struct {
        protocol::List<protocol::action::UserLoginAwardInfo> awards;
        int shown;  // 0: none
    } cases[] = {
        {{day(1, Status::PICKEDUP), day(2, Status::AVAILABLE), day(3, Status::AVAILABLE)}, 2},
        {{day(1, Status::PICKEDUP), day(2, Status::UNAVAILABLE), day(3, Status::UNAVAILABLE)}, 2},
        {{day(1, Status::PICKEDUP), day(2, Status::PICKEDUP)}, 2},
        {{}, 0},
    };
    for (const auto& each : cases) {
        const auto* shown = DailyBonusItem::AwardToShow(each.awards);
        // An empty list gives null, read here as 0, a number that no day in the table has.
        EXPECT_EQ(shown ? shown->number : 0, each.shown);
    }
}

}  // namespace
}  // namespace mg::store
