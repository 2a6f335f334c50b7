/*
 * Buys from the shop as a client would and compares the answers, the pushes and the saved player
 * with the terms in content.store, so prices and amounts are read from the data. A test usually
 * sets the purse, sends a request, looks at the order of the waiting messages and then at what was
 * saved. Time moves only through Pass, which lets the waits be checked to the millisecond. Two
 * tests go beneath the client and use Arrange with a Call, one to reach the amplification
 * functions directly and one to break off a purchase inside its transaction.
 */
#include <gmock/gmock.h>

#include "protocol/account/money.hpp"
#include "protocol/account/profile.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/cards/shop.hpp"
#include "server/server_test.hpp"
#include "server/services/shop_service.hpp"

namespace mg::server {
namespace {

using namespace protocol::shop;
using protocol::cards::UpdateCardCollectionNotify;
using protocol::money::UserCashNotification;
using testing::ElementsAre;
using enum CollectibleStoreItemType;

class Shop : public ServerTest {
protected:
    // Runs while the fixture is built, so each test body starts with a player already logged in.
    const PlayerId id = LogIn();
    const StoreTerms& terms = content.store;

    // Needed before a test that counts or orders UserCashNotification pushes, as they go to a
    // client that has subscribed.
    void HearOfMoney() { Send(protocol::money::UserCashSubscribe{id}); }
    // Replaces the whole purse and adds nothing to it: a currency left out of the braces falls
    // back to its default.
    void SetPurse(Purse purse) {
        Arrange([&](Player& player) { player.purse = purse; });
    }
    // The result refers into the content and stays valid for the whole test. An item missing from
    // the data throws, which fails the test at the lookup and not at some later comparison.
    const CollectibleTerms& Collectible(CollectibleStoreItemType type, std::string_view card, int number) {
        for (const CollectibleTerms& item : terms.collectibles) {
            if (item.type == type && item.card == card && item.number == number) return item;
        }
        throw std::runtime_error("not sold");
    }
    // Duration ticks in milliseconds, the unit of the timeouts and finish times in the answers: a
    // wait of 1s reads 1000.
    std::int64_t Millis(Duration time) { return time.count(); }
};

TEST_F(Shop, TheListsOfferEverySafeAmplificationPackAndItemOfTheDataWithTheirPrices) {
    const auto safes = Ask(SafeRequest{}).safes;
    ASSERT_EQ(safes.size(), terms.safes.size());
    EXPECT_EQ(std::ranges::count(safes, SafeType::ADVERTISEMENT, &SafeInfo::type), 1);
    // Compared index by index, so the list has to keep the order of the data as well as its
    // contents.
    for (std::size_t i = 0; i < safes.size(); ++i) {
        EXPECT_EQ(safes[i].type, terms.safes[i].type);
        EXPECT_EQ(safes[i].goldCost, terms.safes[i].gold);
        EXPECT_EQ(safes[i].cardNumbers, terms.safes[i].units);
        EXPECT_EQ(safes[i].availableTimeout, 0) << "the video safe is ready at first";
    }

    const auto amplifications = Ask(GameAmplificationRequest{});
    EXPECT_FALSE(amplifications.userAmplification);
    ASSERT_EQ(amplifications.amplifications.size(), 2u);
    for (const AmplificationInfo& info : amplifications.amplifications) {
        ASSERT_FALSE(info.prices.empty());
        for (const AmplificationPriceInfo& price : info.prices) {
            // The discounted price must stay above zero and may equal the full price but not
            // exceed it.
            EXPECT_GT(price.bonusGoldCost, 0);
            EXPECT_LE(price.bonusGoldCost, price.goldCost);
            // Holds the duration to a multiple of 24, so 72 would pass and 36 would not.
            EXPECT_EQ(price.durationTime % 24, 0);
        }
    }
    EXPECT_EQ(Ask(SilverPricesRequest{}).prices.size(), terms.silver.size());

    // The starter set comes with the knight's second skin and the gold Cinder.
    const auto items = Ask(CollectibleStoreItemsRequest{});
    // Judges by the first entry with that name, so for a card sold with several skins it is the
    // first in the list that counts.
    const auto owned = [](const protocol::List<CollectibleStoreItemInfo>& list, std::string_view name) {
        return std::ranges::find(list, name, &CollectibleStoreItemInfo::name)->isInCollection;
    };
    EXPECT_TRUE(owned(items.unitSkins, "Knight"));
    EXPECT_FALSE(owned(items.unitSkins, "Golem"));
    EXPECT_TRUE(owned(items.spellSkins, "Cinder"));
    EXPECT_FALSE(owned(items.spellSkins, "Skyfall"));
    // The six lists together must be as long as the data, so an item of a type that no list takes
    // up would show as a shortfall.
    EXPECT_EQ(items.heroSkins.size() + items.unitSkins.size() + items.spellSkins.size() + items.avatars.size() +
                  items.avatarFrames.size() + items.cardBacks.size(),
              terms.collectibles.size());
}

TEST_F(Shop, ABoughtSafeTakesItsGoldAndGivesWhatItHeldWithThePushesBeforeTheAnswer) {
    const SafeTerms& safe = *terms.FindSafe(SafeType::EPIC);
    // Exactly the price in gold, to show that a purse which just covers the safe is enough and
    // ends at zero.
    SetPurse({.silver = 7, .gold = safe.gold, .gems = 2});
    HearOfMoney();
    // Taken after the purse is set and before the purchase, so that the points gained can be
    // measured against it.
    const Player before = Saved();

    Send(BuySafeRequest{SafeType::EPIC});
    const Names sent = Waiting();
    // The smallest run allowed is three pushes for the three currencies, one card push and the
    // answer.
    ASSERT_GE(sent.size(), 5u);
    EXPECT_THAT(Names(sent.begin(), sent.begin() + 3), testing::Each("UserCashNotification"));
    EXPECT_THAT(Names(sent.begin() + 3, sent.end() - 1), testing::Each("UpdateCardCollectionNotify"));
    EXPECT_EQ(sent.back(), "BuySafeResponse");
    const auto opened = *Take<BuySafeResponse>().openedSafe;
    // The 4 taken off are the three money pushes and the answer. A safe with 3 units and a new
    // card sends 3 + 3 + 1 + 1 = 8 messages, and 8 - 4 matches 3 names plus 1.
    EXPECT_EQ(std::ssize(sent) - 4, std::ssize(opened.cardNames) + !opened.newCardName.empty()) << "a push a unit";
    EXPECT_EQ(opened.type, SafeType::EPIC);
    EXPECT_EQ(opened.silverBonus, safe.silver);
    EXPECT_EQ(opened.gemBonus, safe.gems);
    EXPECT_EQ(std::ssize(opened.cardNames), safe.units);

    const Player after = Saved();
    EXPECT_EQ(after.purse, (Purse{.silver = 7 + safe.silver, .gold = 0, .gems = 2 + safe.gems}));
    // The units come from cards the player already had. Each gains the experience exactly once, so
    // a name drawn twice in one safe would fail here.
    for (const std::string& name : opened.cardNames) {
        ASSERT_TRUE(before.cards.contains(name)) << name << " is not the player's";
        EXPECT_EQ(after.cards.at(name).points, before.cards.at(name).points + safe.unitExperience);
    }
    // A new card is not certain, so it is checked only when one is named. It must be absent before
    // and starts with its own amount of experience, not that of the known units.
    if (!opened.newCardName.empty()) {
        EXPECT_FALSE(before.cards.contains(opened.newCardName));
        EXPECT_EQ(after.cards.at(opened.newCardName).points, safe.newCardExperience);
    }
}

TEST_F(Shop, APurchaseThatCannotBePaidOrDoesNotExistIsRefusedWithAReasonAndChangesNothing) {
    const AmplificationPrice& weak = terms.FindAmplification(AmplificationType::WEAK)->prices[0];
    const SilverPack& pack = terms.silver[0];
    const CollectibleTerms& skin = Collectible(UNIT_SKIN, "Golem", 1);
    // One gold below the cheapest of the three prices tried, so a single purse is too small for
    // them all: with prices of 100, 80 and 120 it would hold 79. The gems are likewise one short
    // of the Golem skin.
    SetPurse({.silver = 0, .gold = std::min({terms.FindSafe(SafeType::COMMON)->gold, weak.discounted, pack.gold}) - 1,
              .gems = skin.gems - 1});
    const Player before = Saved();
    // Takes any request whose answer has a result with resultCode and errorText, and pairs the
    // code's name with the text so that a mismatch prints readably.
    const auto refusal = [&](auto request) {
        const auto answer = Ask(request);
        return std::pair(protocol::NameOf(answer.result->resultCode), answer.result->errorText);
    };
    using Refusal = std::pair<std::string, std::string>;
    EXPECT_EQ(refusal(BuySafeRequest{SafeType::COMMON}), Refusal("PURCHASE_SAFE_FAILED", "There is not enough gold."));
    // This safe is on the list but not for sale, so its refusal speaks of the video and not of the
    // gold that is also lacking.
    EXPECT_EQ(refusal(BuySafeRequest{SafeType::ADVERTISEMENT}),
              Refusal("PURCHASE_SAFE_FAILED", "This safe opens only for a watched video."));
    EXPECT_EQ(refusal(BuySafeRequest{SafeType::BONUS}), Refusal("SAFE_NOT_FOUND", "There is no such safe."));
    EXPECT_EQ(refusal(BuyGameAmplificationRequest{weak.id}),
              Refusal("PURCHASE_GAME_AMP_FAILED", "There is not enough gold."));
    EXPECT_EQ(refusal(BuyGameAmplificationRequest{999}), Refusal("PURCHASE_GAME_AMP_FAILED", "There is no such price."));
    EXPECT_EQ(refusal(SilverPurchaseRequest{pack.id}), Refusal("PURCHASE_SILVER_FAILED", "There is not enough gold."));
    EXPECT_EQ(refusal(SilverPurchaseRequest{999}), Refusal("PURCHASE_SILVER_FAILED", "There is no such heap of silver."));
    EXPECT_EQ(refusal(CollectibleStoreItemBuyRequest{skin.id}), Refusal("NOT_ENOUGH_GEMS", "There are not enough gems."));
    // The starter set already holds this skin, so owning it is the reason given.
    EXPECT_EQ(refusal(CollectibleStoreItemBuyRequest{Collectible(UNIT_SKIN, "Knight", 1).id}),
              Refusal("COLLECTIBLE_PURCHASE_FAILED", "You have it already."));
    EXPECT_EQ(refusal(CollectibleStoreItemBuyRequest{-1}), Refusal("COLLECTIBLE_ITEM_NOT_FOUND", "There is no such item."));
    // Compares the whole player, not just the purse. It has to come before the change of locale
    // below, which is saved with the player and would make the two differ.
    EXPECT_EQ(Saved(), before);

    // In the player's own language.
    Send(protocol::profile::ChangeLocaleRequest{.locale = "de"});
    // Drops the answer to the locale request, which was sent without being taken.
    Current().inbox.clear();
    EXPECT_EQ(Ask(BuySafeRequest{SafeType::COMMON}).result->errorText, "Du hast nicht genug Gold.");
}

TEST_F(Shop, TheSafeForAVideoOpensOnceInEachIntervalAndTheListSaysHowLongToWait) {
    const auto interval = Millis(terms.safeVideoInterval);
    const auto opened = Ask(OpenAdvertisimentSafeRequest{});
    EXPECT_EQ(opened.result->resultCode, ResultCode::OK);
    EXPECT_EQ(opened.openedSafe->type, SafeType::ADVERTISEMENT);
    EXPECT_EQ(opened.nextAvailableTimeout, interval);

    // One second short of the interval, so the list must show 1000 ms left and the safe must still
    // refuse.
    Pass(terms.safeVideoInterval - 1s);
    const auto safes = Ask(SafeRequest{}).safes;
    EXPECT_EQ(std::ranges::find(safes, SafeType::ADVERTISEMENT, &SafeInfo::type)->availableTimeout, 1000);
    EXPECT_EQ(Try(OpenAdvertisimentSafeRequest{}), "ADV_SAFE_NOT_AVAILABLE");
    // The wait ends exactly at the interval, not after it. The refused attempt just before has not
    // started it afresh.
    Pass(1s);
    EXPECT_EQ(Try(OpenAdvertisimentSafeRequest{}), "OK");
}

TEST_F(Shop, AnAmplificationRunsForItsDaysAndTheClientHearsWhenItEnds) {
    const AmplificationTerms& weak = *terms.FindAmplification(AmplificationType::WEAK);
    const AmplificationTerms& strong = *terms.FindAmplification(AmplificationType::STRONG);
    SetPurse({.gold = 10'000});

    const auto bought = Ask(BuyGameAmplificationRequest{weak.prices[0].id});
    EXPECT_EQ(bought.userAmplification->type, AmplificationType::WEAK);
    // finishedTime is the time still left and not a moment on the clock, so right after the
    // purchase it equals the full duration.
    EXPECT_EQ(bought.userAmplification->finishedTime, Millis(weak.prices[0].duration));
    EXPECT_EQ(Saved().purse.gold, 10'000 - weak.prices[0].discounted);
    Pass(1h);
    // The new duration is added to what is left. With 24h a purchase, an hour's use leaves 23h and
    // the second purchase makes it 47h.
    EXPECT_EQ(Ask(BuyGameAmplificationRequest{weak.prices[0].id}).userAmplification->finishedTime,
              Millis(2 * weak.prices[0].duration - 1h)) << "the same kind runs on for longer";

    // A stronger one takes the place of the weaker, and then the weaker may not be bought.
    const auto stronger = Ask(BuyGameAmplificationRequest{strong.prices[0].id});
    EXPECT_EQ(stronger.userAmplification->type, AmplificationType::STRONG);
    // Just the stronger one's own duration: the time left on the weaker is given up, not carried
    // over.
    EXPECT_EQ(stronger.userAmplification->finishedTime, Millis(strong.prices[0].duration));
    const std::int64_t gold = Saved().purse.gold;
    const auto refused = Ask(BuyGameAmplificationRequest{weak.prices[0].id});
    EXPECT_EQ(refused.result->errorText, "A stronger boost is running already.");
    // The refusal must come without a charge, though the purse could easily pay.
    EXPECT_EQ(Saved().purse.gold, gold);

    // Stops a millisecond before the end, where the boost must still run and no push may have gone
    // out; the next millisecond ends it and brings the push without any request.
    Pass(strong.prices[0].duration - 1ms);
    EXPECT_EQ(Ask(GameAmplificationRequest{}).userAmplification->finishedTime, 1);
    EXPECT_EQ(Waiting(), Names{});
    Pass(1ms);
    EXPECT_EQ(Waiting(), Names{"UserGameAmplificationFinishedNotification"});
    // Clears the one notification so that the last check sees only what arrives during the
    // following day.
    Current().inbox.clear();
    EXPECT_FALSE(Ask(GameAmplificationRequest{}).userAmplification);
    Pass(24h);
    EXPECT_EQ(Waiting(), Names{}) << "told once";
}

TEST_F(Shop, TheRunningAmplificationRaisesTheSilverAndExperienceOfAnAdventureBattleAndOutlastsAWeakerGift) {
    const BattleAward award{.silver = 100, .gold = 3, .experience = 40, .unitExperience = 9};
    const int bonus = terms.FindAmplification(AmplificationType::STRONG)->moneyBonus;
    const int experienceBonus = terms.FindAmplification(AmplificationType::STRONG)->experienceBonus;
    server->Arrange([&](Call& call) {
        // With nothing running the award passes through unchanged, which gives the baseline for
        // the raised one.
        EXPECT_EQ(Amplified(call, award).silver, 100);
        StartAmplification(call, AmplificationType::STRONG, 24h);
        const BattleAward raised = Amplified(call, award);
        // Silver grows by a fixed amount, experience by a percentage. With a bonus of 50 the
        // experience would be 40 + 40 * 50 / 100 = 60; multiplying before dividing keeps
        // whole-number division from losing the bonus. Gold and unit experience stay as they were.
        EXPECT_EQ(raised.silver, 100 + bonus);
        EXPECT_EQ(raised.experience, 40 + 40 * experienceBonus / 100);
        EXPECT_EQ(raised.gold, 3);
        EXPECT_EQ(raised.unitExperience, 9);

        // A weaker one given meanwhile lengthens the stronger.
        StartAmplification(call, AmplificationType::WEAK, 24h);
        EXPECT_EQ(RunningAmplification(call.Me(), call.now), AmplificationType::STRONG);
        // Unlike a purchase, a weaker gift is not refused: its 24h join the 24h already running,
        // and the stronger type stays. call.now does not move within the call, so the sum is
        // exact.
        EXPECT_EQ(call.Me().store.amplificationEndsAt, call.now + 48h);
    });
}

TEST_F(Shop, SilverIsBoughtForGold) {
    const SilverPack& pack = terms.silver.back();
    // One gold over the price and some silver to begin with, so that both a wrong charge and an
    // overwritten balance would show.
    SetPurse({.silver = 5, .gold = pack.gold + 1});
    EXPECT_EQ(Ask(SilverPurchaseRequest{pack.id}).silverAmount, pack.silver);
    EXPECT_EQ(Saved().purse, (Purse{.silver = 5 + pack.silver, .gold = 1}));
}

TEST_F(Shop, ABoughtCollectibleJoinsTheCollectionItBelongsToAndTheListShowsItOwned) {
    const CollectibleTerms& skin = Collectible(UNIT_SKIN, "Golem", 1);
    const CollectibleTerms& gold = Collectible(SPELL_SKIN, "Skyfall", 0 + 1);
    const CollectibleTerms& avatar = *std::ranges::find(terms.collectibles, AVATAR, &CollectibleTerms::type);
    // Enough gems for the three items and no more; the zero at the end then shows that each was
    // charged once at its own price.
    SetPurse({.gems = skin.gems + gold.gems + avatar.gems});
    HearOfMoney();

    Send(CollectibleStoreItemBuyRequest{skin.id});
    // Only gems change here, so there is a single money push, where a safe sends three.
    ASSERT_THAT(Waiting(), ElementsAre("UserCashNotification", "UpdateCardCollectionNotify",
                                       "CollectibleStoreItemBuyResponse"));
    // What is left after the skin is the price of the other two items.
    EXPECT_EQ(Take<UserCashNotification>().accountRecord->cashAvailable, gold.gems + avatar.gems);
    const auto card = *Take<UpdateCardCollectionNotify>().unitCardInfo;
    EXPECT_EQ(card.unitCard->name, "Golem");
    const auto bought = *Take<CollectibleStoreItemBuyResponse>().purchasedItem;
    EXPECT_EQ(bought, (CollectibleStoreItemInfo{.itemId = skin.id, .type = UNIT_SKIN, .name = "Golem", .value = 1,
                                                .price = skin.gems, .isInCollection = true}));
    EXPECT_TRUE(Saved().cards.at("Golem").HasSkin(1));
    // The purchase must also show in the card's own skin list, which a different request serves,
    // and not only in the shop.
    const auto skins = Ask(protocol::cards::CardSkinsRequest{.cardName = "Golem", .cardType = CardType::UNIT}).skins;
    EXPECT_TRUE(std::ranges::find(skins, 1, &protocol::cards::CardSkinInfo::skinNumber)->isUnblocked);

    EXPECT_EQ(Ask(CollectibleStoreItemBuyRequest{gold.id}).purchasedItem->value, 1);
    EXPECT_TRUE(Saved().cards.at("Skyfall").HasSkin(1));

    Ask(CollectibleStoreItemBuyRequest{avatar.id});
    const auto avatars = Ask(protocol::profile::UserAvatarsCollectionRequest{}).avatars;
    EXPECT_TRUE(std::ranges::find(avatars, avatar.number, &protocol::profile::UserAvatarInfo::avatarId)->isUnblock);

    const auto items = Ask(CollectibleStoreItemsRequest{});
    EXPECT_TRUE(std::ranges::find(items.unitSkins, skin.id, &CollectibleStoreItemInfo::itemId)->isInCollection);
    EXPECT_TRUE(std::ranges::find(items.avatars, avatar.id, &CollectibleStoreItemInfo::itemId)->isInCollection);
    EXPECT_EQ(Saved().purse.gems, 0);
}

// The answer is sent only once the purchase is committed, so a server that dies before then has sold nothing, and one
// that dies after it has sold it once.
TEST_F(Shop, APurchaseCutOffHalfWayIsUndoneWholeAndOneWhoseAnswerIsLostIsCreditedOnce) {
    const SafeTerms& safe = *terms.FindSafe(SafeType::RARE);
    SetPurse({.silver = 0, .gold = 2 * safe.gold});
    // The handler is taken from the server's own request table, so that it can be run inside a
    // transaction the test controls.
    const Route& route = server->Served().requests.at(&BuySafeRequest::kType);
    const BuySafeRequest request{SafeType::RARE};
    EXPECT_THROW(server->Arrange([&](Call& call) {
        route.handle(call, request);
        // The purchase has run to its end by now; the exception leaves Arrange before the commit,
        // so all of it must be undone.
        throw std::runtime_error("killed");
    }),
                 std::runtime_error);
    EXPECT_EQ(Saved().purse, (Purse{.silver = 0, .gold = 2 * safe.gold}));

    // The purchase goes through but its answer never reaches the client.
    switches.faults = {{.kind = Fault::Kind::Drop, .message = "BuySafeRequest"}};
    Send(request);
    EXPECT_THAT(Waiting(), testing::Not(testing::Contains("BuySafeResponse")));
    Restart();
    LogIn();
    // Gold for two safes tells the outcomes apart: two prices left would mean no purchase, one
    // price a single purchase, and none a double one. Reading it after a restart shows that it was
    // stored.
    EXPECT_EQ(Saved().purse, (Purse{.silver = safe.silver, .gold = safe.gold}));
}

}  // namespace
}  // namespace mg::server
