/*
 * Drives a test server as one logged-in player and checks the bonuses, timed offers, paid sets and
 * video rewards that it grants, refuses or announces. The fixture logs the player in, and tests
 * then shape the state with ReachLevel, ComeBack or WinFirstBattle, move the clock with Pass, send
 * requests and compare the answers with the terms in content. Saved gives the player's state
 * before and after, so money and cards are checked apart from what an answer claims. Waiting lists
 * the names of queued messages and leaves them queued, while Take removes the one it returns.
 * Purchases go through Buy, which carries an order from payment to consumption.
 */
#include <gmock/gmock.h>

#include "protocol/account/action.hpp"
#include "protocol/account/advertisement.hpp"
#include "protocol/account/money.hpp"
#include "protocol/account/payment.hpp"
#include "protocol/cards/cards.hpp"
#include "protocol/modes/adventure.hpp"
#include "protocol/net/auth.hpp"
#include "server/server_test.hpp"
#include "server/services/action_service.hpp"
#include "server/services/adventure_service.hpp"
#include "server/services/shop_service.hpp"
#include "server/services/table_service.hpp"

namespace mg::server {
namespace {

using namespace protocol::action;
using namespace std::chrono_literals;
using protocol::payment::ConsumeOrderRequest;
using protocol::payment::ContentBuyRequest;
using protocol::payment::PurchaseEvent;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr auto kDay = std::chrono::duration_cast<Duration>(std::chrono::days(1));

class Actions : public ServerTest {
protected:
    // The default initializers of the members run before this body, so LogIn has already filled
    // id. Tests that expect a UserCashNotification rely on this subscription.
    Actions() { Send(protocol::money::UserCashSubscribe{id}); }

    // Pays for an offer through the store, and returns what came after the payment's own messages.
    Names Buy(const std::string& content, int quantity, const std::string& token = "t-1") {
        // The offer and the quantity make up the product name, so Buy("beginner_set", 1) pays for
        // "googleplay.beginner_set.1". For a zone's offer the quantity is the zone's number.
        const std::string product = fmt::format("googleplay.{}.{}", content, quantity);
        // Doubled braces come out of fmt as single ones, which leaves a JSON object with two text
        // fields. Neither value is escaped, so a product or token must not contain quotes or
        // backslashes.
        const std::string data = fmt::format(R"({{"productId":"{}","purchaseToken":"{}"}})", product, token);
        Send(ContentBuyRequest{.contentName = content,
                               .paymentSystemName = "googleplay",
                               .productId = product,
                               .payDataParams = {{.name = "INAPP_PURCHASE_DATA", .value = data}}});
        Take<protocol::payment::ContentBuyResponse>();
        // The order number is known only from this first event, and the consumption below needs
        // it. A second PurchaseEvent follows the consumption and is taken too, so that only the
        // messages of the offer itself remain.
        lastOrder = Take<PurchaseEvent>().orderId;
        Send(ConsumeOrderRequest{lastOrder});
        Take<protocol::payment::ConsumeOrderResponse>();
        Take<PurchaseEvent>();
        return Waiting();
    }

    void ReachLevel(int level) {
        // Levels count from 1 and the list from 0, so level 3 gets the experience at index 2. The
        // player lands on the exact threshold of the level.
        Arrange([&](Player& player) { player.experience = content.account.levels.at(level - 1); });
    }

    // Logs in again after so long away.
    void ComeBack(Duration away) {
        // The time has to pass before the login, since it is the login that ends the absence. The
        // subscription is then sent again, as the constructor does after the first login.
        Pass(away);
        LogIn();
        Send(protocol::money::UserCashSubscribe{id});
    }

    void WinFirstBattle() {
        const AdventureZone& zone = content.adventure.zones.front();
        // The battle is started in one call to the server and decided in a second. The messages it
        // causes stay queued for the test to take or clear.
        server->Arrange([&](Call& call) {
            StartBattle(call, AdventureMatch(zone, zone.battles[0], content.catalogue.Starter().deck));
        });
        server->Arrange([](Call& call) { DecideBattle(call, true); });
    }

    // The shipped week in place of another for as long as it lives.
    struct Week {
        // Members are initialized in the order of their declaration, so terms must stay declared
        // above shipped, whose initializer already writes through it. The parameter hides the
        // member of the same name, hence this->. The cast is needed because the fixture holds the
        // terms by const reference.
        Week(const ActionTerms& terms, std::vector<LoginDay> days)
            : terms(const_cast<ActionTerms&>(terms)), shipped(std::exchange(this->terms.loginDays, std::move(days))) {}
        // Runs at the end of the enclosing scope, also when a test returns early, so the replaced
        // week does not reach beyond the block that asked for it.
        ~Week() { terms.loginDays = shipped; }
        ActionTerms& terms;
        std::vector<LoginDay> shipped;
    };

    std::string German(std::string_view english) const { return content.translations.Translate(english, "de"); }

    const PlayerId id = LogIn();
    const ActionTerms& terms = content.actions;
    // Written by Buy and read by a test that consumes the same order a second time.
    std::int64_t lastOrder = 0;
};

TEST_F(Actions, ANewPlayerHearsOfItsEverydayBonusLoginAwardsAndZoneOfferAndOfNothingElse) {
    const auto everyday = Ask(EverydayBonusInfoRequest{});
    EXPECT_EQ(everyday.bonusInfo->bonusValue, terms.everydayGold);
    // Zero means that the bonus can be taken at once.
    EXPECT_EQ(everyday.bonusInfo->readyTimeout, 0);

    const auto awards = Ask(UserLoginAwardsRequest{});
    // This has to be a fatal assertion, because the lines below index the list up to 6. Day 1 of
    // the week is index 0, so index 3 is the safe of the fourth day.
    ASSERT_EQ(awards.awards.size(), 7u);
    EXPECT_EQ(awards.weekNumber, 1);
    EXPECT_EQ(awards.awards[0].status, UserLoginAwardStatus::AVAILABLE);
    for (int day = 1; day < 7; ++day) EXPECT_EQ(awards.awards[day].status, UserLoginAwardStatus::UNAVAILABLE);
    EXPECT_EQ(awards.awards[3].type, UserLoginAwardType::SAFE);
    EXPECT_EQ(awards.awards[3].awardName, "RARE");

    const auto offer = Ask(AdvProgressOfferInfoRequest{});
    // The info is optional and is dereferenced below, so the test stops here if it is absent.
    ASSERT_TRUE(offer.info);
    EXPECT_EQ(offer.info->zoneLevel, 1);
    EXPECT_FALSE(offer.info->isPurchased);
    EXPECT_EQ(offer.info->finishTimeout, std::chrono::duration_cast<Duration>(terms.progressOfferLasts).count());
    EXPECT_THAT(offer.info->productIds,
                ElementsAre("googleplay.adventure_progress_offer.1", "appstore.adventure_progress_offer.1"));

    // Try gives the name of the result code, "OK" on success, so a refusal can be compared as
    // text. These three offers need an absence or a higher level, which a new player has not got.
    EXPECT_EQ(Try(ReturnUserBonusInfoRequest{}), "RETURN_BONUS_UNAVAILABLE");
    EXPECT_EQ(Try(ReturnNoviceUserActionInfoRequest{}), "RETURN_BONUS_UNAVAILABLE");
    EXPECT_EQ(Try(BeginnerSetOfferInfoRequest{}), "BEGINNER_SET_OFFER_UNAVAILABLE");
}

TEST_F(Actions, TheEverydayBonusPaysItsGoldBeforeTheAnswerAndRipensAgainAfterItsInterval) {
    const std::int64_t gold = Saved().purse.gold;
    Send(EverydayBonusTakeRequest{});
    // ElementsAre checks the order as well as the names: the new balance is pushed first and the
    // answer follows.
    ASSERT_THAT(Waiting(), ElementsAre("UserCashNotification", "EverydayBonusTakeResponse"));
    EXPECT_EQ(Take<EverydayBonusTakeResponse>().nextBonusInfo->readyTimeout,
              std::chrono::duration_cast<Duration>(terms.everydayInterval).count());
    EXPECT_EQ(Saved().purse.gold, gold + terms.everydayGold);

    // A refusal is an ordinary answer that carries a code and a worded message, so Ask can read
    // both. No time has passed since the bonus was taken, which is why the whole interval is still
    // left below.
    const auto early = Ask(EverydayBonusTakeRequest{});
    EXPECT_EQ(early.result->resultCode, ResultCode::EVERYDAY_BONUS_NOT_READY);
    EXPECT_EQ(early.result->resultMsg, action_texts::kEverydayBonusNotReady);
    EXPECT_EQ(Ask(EverydayBonusInfoRequest{}).bonusInfo->readyTimeout,
              std::chrono::duration_cast<Duration>(terms.everydayInterval).count());

    // Exactly one interval is enough, so the moment at which the bonus ripens already counts as
    // ready. The gold is then two payments above the start, which shows that the refused attempt
    // paid nothing.
    Pass(terms.everydayInterval);
    EXPECT_EQ(Try(EverydayBonusTakeRequest{}), "OK");
    EXPECT_EQ(Saved().purse.gold, gold + 2 * terms.everydayGold);
}

TEST_F(Actions, OneLoginAwardIsTakenADayAndAWeekOfThemStartsAgainOnTheDayAfterTheLast) {
    // Awards follow calendar days, so the hour matters. Flooring to midnight and adding 22 hours
    // leaves 2 hours to the next midnight, the timeout expected below.
    now = std::chrono::floor<std::chrono::days>(now) + 22h;
    const auto first = Ask(UserLoginAwardPickupRequest{});
    EXPECT_EQ(first.awardPickedUpNumber, 1);
    EXPECT_EQ(first.award->silver, terms.loginDays[0].value);
    EXPECT_EQ(first.nextAwardTimeout, Duration(2h).count());

    const auto after = Ask(UserLoginAwardsRequest{});
    EXPECT_EQ(after.awards[0].status, UserLoginAwardStatus::PICKEDUP);
    EXPECT_EQ(after.awards[1].status, UserLoginAwardStatus::UNAVAILABLE);
    EXPECT_EQ(after.nextAwardTimeout, Duration(2h).count());
    EXPECT_EQ(Try(UserLoginAwardPickupRequest{}), "LOGIN_AWARD_UNAVAILABLE");

    Pass(3h);  // past midnight, though not a whole day later
    EXPECT_EQ(Ask(UserLoginAwardsRequest{}).awards[1].status, UserLoginAwardStatus::AVAILABLE);
    // The clock stands at 01:00 of the second day. Each turn takes one award and moves on a whole
    // day, so after the seventh award the loop ends on the eighth day, where week 2 begins with
    // its first award available.
    for (int day = 2; day <= 7; ++day) {
        EXPECT_EQ(Ask(UserLoginAwardPickupRequest{}).awardPickedUpNumber, day);
        Pass(kDay);
    }
    const auto nextWeek = Ask(UserLoginAwardsRequest{});
    EXPECT_EQ(nextWeek.weekNumber, 2);
    EXPECT_EQ(nextWeek.awards[0].status, UserLoginAwardStatus::AVAILABLE);
    EXPECT_EQ(nextWeek.awards[6].status, UserLoginAwardStatus::UNAVAILABLE);
}

TEST_F(Actions, EachKindOfLoginAwardReachesThePlayer) {
    // One kind of award with the check that belongs to it. The check gets the award as answered
    // and the player before and after, so both the message and its effect can be compared.
    struct Case {
        LoginDay day;
        std::function<void(const UserLoginAwardResult&, const Player& before, const Player& after)> check;
    };
    const std::vector<std::string> deck = DeckUnits(Saved());
    // The number after the name depends on the type: an amount for gems, experience for a safe or
    // a new unit, a skin's number for skins, an id for card backs and frames. The safe adds 200
    // silver and 4 gold to its 30 experience for the units of the deck.
    const std::vector<Case> cases = {
        {{UserLoginAwardType::GEM, "", 5},
         [](auto& award, auto& before, auto& after) {
             EXPECT_EQ(award.gem, 5);
             EXPECT_EQ(after.purse.gems, before.purse.gems + 5);
         }},
        {{UserLoginAwardType::SAFE, "EPIC", 30, false, 200, 4},
         [&](auto& award, auto& before, auto& after) {
             EXPECT_EQ(award.safeName, "EPIC");
             EXPECT_EQ(after.purse.silver, before.purse.silver + 200);
             EXPECT_EQ(after.purse.gold, before.purse.gold + 4);
             EXPECT_EQ(award.cardNames, deck);
             EXPECT_EQ(award.cardExperience, 30);
             EXPECT_EQ(after.cards.at(deck[0]).points, before.cards.at(deck[0]).points + 30);
         }},
        {{UserLoginAwardType::NEW_UNIT, "Gunslinger", 50},
         [](auto& award, auto& before, auto& after) {
             EXPECT_EQ(award.newCardName, "Gunslinger");
             // The card must be missing beforehand, otherwise the 50 points below could include
             // earlier ones.
             EXPECT_FALSE(before.cards.contains("Gunslinger"));
             EXPECT_EQ(after.cards.at("Gunslinger").points, 50);
         }},
        {{UserLoginAwardType::UNIT_SKIN, "Golem", 1},
         [](auto& award, auto&, auto& after) {
             EXPECT_EQ(award.skinUnitName, "Golem");
             EXPECT_TRUE(after.cards.at("Golem").skins.contains(1));
         }},
        {{UserLoginAwardType::SPELL_SKIN, "Skyfall", 1},
         [](auto& award, auto&, auto& after) {
             EXPECT_EQ(award.skinSpellName, "Skyfall");
             EXPECT_TRUE(after.cards.at("Skyfall").skins.contains(1));
         }},
        {{UserLoginAwardType::CARD_BACK, "", 4},
         [](auto& award, auto&, auto& after) {
             EXPECT_EQ(award.cardBackId, 4);
             EXPECT_TRUE(after.cardBacks.owned.contains(4));
         }},
        {{UserLoginAwardType::AVATAR_FRAME, "", 2},
         [](auto& award, auto&, auto& after) {
             EXPECT_EQ(award.avatarFrameId, 2);
             EXPECT_TRUE(after.frames.owned.contains(2));
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(NameOf(each.day.type));
        // All seven days are the same, so the case gets its award whichever day of the week the
        // player has reached. The week lives for one turn of the loop and is put back before the
        // next one replaces it.
        const Week week(terms, std::vector(7, each.day));
        const Player before = Saved();
        const auto answer = Ask(UserLoginAwardPickupRequest{});
        each.check(*answer.award, before, Saved());
        // One award is given a day, so without this step the next case would be refused.
        Pass(kDay);
    }
}

TEST_F(Actions, ALoginAwardOfExperiencePassesByTheUnitsAtTheirTopLevel) {
    std::vector<std::string> deck = DeckUnits(Saved());
    // The first unit of the deck is raised to the top before the snapshot below, so the comparison
    // shows only what the award changed.
    Arrange([&](Player& player) { player.cards.at(deck[0]).level = kMaxCardLevel; });
    const Week week(terms, std::vector(7, LoginDay{UserLoginAwardType::UNIT_EXP, "", 30}));
    const Player before = Saved();
    const auto award = *Ask(UserLoginAwardPickupRequest{}).award;
    EXPECT_EQ(Saved().cards.at(deck[0]).points, before.cards.at(deck[0]).points);
    // Removing the capped unit leaves the names that the award should list. From here on deck[0]
    // is what was the second unit, which must have gained its 30 points.
    deck.erase(deck.begin());
    EXPECT_EQ(award.cardNames, deck);
    EXPECT_EQ(Saved().cards.at(deck[0]).points, before.cards.at(deck[0]).points + 30);
}

TEST_F(Actions, ANewUnitFromALoginAwardIsPushedBeforeTheAnswer) {
    const Week week(terms, std::vector(7, LoginDay{UserLoginAwardType::NEW_UNIT, "Gunslinger", 50}));
    Send(UserLoginAwardPickupRequest{});
    EXPECT_THAT(Waiting(), ElementsAre("UpdateCardCollectionNotify", "UserLoginAwardPickupResponse"));
}

TEST_F(Actions, APlayerAwayForTwoWeeksIsWelcomedBackWithAnAmplificationOnce) {
    // One hour short of the term gives nothing. This login also starts the absence afresh: the
    // next ComeBack waits the full term again and is welcomed at exactly that length.
    ComeBack(terms.awayForReturn - 1h);
    EXPECT_EQ(Try(ReturnUserBonusInfoRequest{}), "RETURN_BONUS_UNAVAILABLE");

    ComeBack(terms.awayForReturn);
    const auto bonus = Ask(ReturnUserBonusInfoRequest{});
    EXPECT_EQ(bonus.ampType, "WEAK");
    EXPECT_EQ(bonus.ampDuration, 48);
    EXPECT_EQ(bonus.lifeTime, std::chrono::duration_cast<Duration>(terms.returnOfferStands).count());

    LogIn();  // a reconnection keeps the offer
    EXPECT_FALSE(RunningAmplification(Saved(), now));
    EXPECT_EQ(Try(ReturnUserBonusTakeRequest{}), "OK");
    // The amplification starts when it is taken and not when it is offered, as the check before
    // the request shows. After exactly its length it no longer runs.
    EXPECT_EQ(RunningAmplification(Saved(), now), terms.returnAmplification);
    EXPECT_EQ(Try(ReturnUserBonusTakeRequest{}), "RETURN_BONUS_UNAVAILABLE");
    EXPECT_EQ(Try(ReturnUserBonusInfoRequest{}), "RETURN_BONUS_UNAVAILABLE");
    Pass(terms.returnAmplificationLasts);
    EXPECT_FALSE(RunningAmplification(Saved(), now));
}

TEST_F(Actions, ABeginnerWhoComesBackEarnsTheUnitByWinningABattle) {
    ComeBack(terms.awayForReturn);
    EXPECT_FALSE(Ask(ReturnNoviceUserActionInfoRequest{}).isAwardReady);
    // The code is the same as for a player who has no such offer. Only the text tells that the
    // award is promised but a battle has still to be won.
    const auto early = Ask(ReturnNoviceUserAwardTakeRequest{});
    EXPECT_EQ(early.result->resultCode, ResultCode::RETURN_BONUS_UNAVAILABLE);
    EXPECT_EQ(early.result->resultMsg, action_texts::kWinFirst);

    WinFirstBattle();
    EXPECT_THAT(Waiting(), testing::Contains("ReturnNoviceUserActionAwardReadyNotification"));
    // Waiting has left the messages of the battle in the queue, so they are dropped before the
    // next questions.
    Current().inbox.clear();
    EXPECT_TRUE(Ask(ReturnNoviceUserActionInfoRequest{}).isAwardReady);

    const auto unit = Ask(ReturnNoviceUserAwardTakeRequest{});
    EXPECT_EQ(unit.unitName, terms.beginnerUnit);
    EXPECT_EQ(unit.unitLevel, terms.beginnerUnitLevel);
    EXPECT_EQ(Saved().cards.at(terms.beginnerUnit).level, terms.beginnerUnitLevel);
    EXPECT_EQ(Try(ReturnNoviceUserActionInfoRequest{}), "RETURN_BONUS_UNAVAILABLE");
}

TEST_F(Actions, AnExperiencedPlayerWhoComesBackIsPromisedNoUnit) {
    // The highest level for a beginner still counts as one, so the test goes one above it. The
    // level is set before the return, so that the login already finds it. The general bonus is
    // still given.
    ReachLevel(terms.beginnerHighestLevel + 1);
    ComeBack(terms.awayForReturn);
    EXPECT_EQ(Try(ReturnUserBonusInfoRequest{}), "OK");
    EXPECT_EQ(Try(ReturnNoviceUserActionInfoRequest{}), "RETURN_BONUS_UNAVAILABLE");
}

TEST_F(Actions, TheBeginnersSetOpensAtItsLevelForItsDaysAndIsFreeOnlyWhenSwitchedSo) {
    ReachLevel(terms.beginnerSet.fromLevel);
    const auto set = Ask(BeginnerSetOfferInfoRequest{});
    EXPECT_EQ(set.newUnitName, terms.beginnerSet.unit);
    EXPECT_EQ(set.contentName, "beginner_set");
    EXPECT_FALSE(set.isOfferFree);
    EXPECT_EQ(set.fakeDiscountPercent, terms.beginnerSet.discountPercent * 100) << "in hundredths of a percent";
    EXPECT_EQ(set.finishTimeout, std::chrono::duration_cast<Duration>(terms.beginnerSet.lasts).count());
    // The set is on offer here but has to be paid for, so this refusal has a code of its own,
    // different from the one for no offer at all.
    EXPECT_EQ(Try(BeginnerSetOfferTakeRequest{}), "FREE_BEGINNER_SET_OFFER_UNAVAILABLE");

    // The switch acts on the running server: the same offer becomes free without a new login.
    switches.actions.freeBeginnerSet = true;
    EXPECT_TRUE(Ask(BeginnerSetOfferInfoRequest{}).isOfferFree);
    const std::int64_t gold = Saved().purse.gold;
    Send(BeginnerSetOfferTakeRequest{});
    // Only the last name is checked, because the pushes for money and cards may come before the
    // answer.
    EXPECT_EQ(Waiting().back(), "BeginnerSetOfferTakeResponse");
    const auto taken = Take<BeginnerSetOfferTakeResponse>();
    EXPECT_EQ(taken.offerResult->goldAward, terms.beginnerSet.gold);
    const Player after = Saved();
    EXPECT_EQ(after.purse.gold, gold + terms.beginnerSet.gold);
    EXPECT_TRUE(after.cards.contains(terms.beginnerSet.unit));
    EXPECT_TRUE(after.cards.at(terms.beginnerSet.goldSpell).skins.contains(1));
    EXPECT_EQ(taken.offerResult->skinHeroName, terms.beginnerSet.heroSkinOf);
    EXPECT_TRUE(after.cards.at(terms.beginnerSet.heroSkinOf).skins.contains(terms.beginnerSet.heroSkin));
    EXPECT_EQ(Try(BeginnerSetOfferInfoRequest{}), "BEGINNER_SET_OFFER_UNAVAILABLE");
}

TEST_F(Actions, TheBeginnersSetEndsAfterItsDays) {
    ReachLevel(terms.beginnerSet.fromLevel);
    EXPECT_EQ(Try(BeginnerSetOfferInfoRequest{}), "OK");
    // The offer is already closed once exactly its length has passed.
    Pass(terms.beginnerSet.lasts);
    EXPECT_EQ(Try(BeginnerSetOfferInfoRequest{}), "BEGINNER_SET_OFFER_UNAVAILABLE");
}

TEST_F(Actions, ABoughtBeginnersSetIsDeliveredOnceAndABoughtAgainOneBringsGold) {
    ReachLevel(terms.beginnerSet.fromLevel);
    Ask(BeginnerSetOfferInfoRequest{});
    EXPECT_THAT(Buy("beginner_set", 1), testing::Contains("BeginnerSetOfferPurchaseNotification"));
    const auto bought = Take<BeginnerSetOfferPurchaseNotification>();
    EXPECT_EQ(bought.offerResult->newUnitName, terms.beginnerSet.unit);
    EXPECT_EQ(bought.repurchaseGoldReward, 0);
    // Consuming the delivered order again is answered, but brings no second notification. That
    // leaves one message in the queue, which is cleared below.
    Send(ConsumeOrderRequest{lastOrder});
    EXPECT_THAT(Waiting(), ElementsAre("ConsumeOrderResponse")) << "an order is delivered once";
    Current().inbox.clear();

    const std::int64_t gold = Saved().purse.gold;
    // A new token makes this a second purchase and not a repeat of the first. The player has the
    // set already, so the notification has no offer result and gold is paid instead.
    Buy("beginner_set", 1, "t-2");
    const auto again = Take<BeginnerSetOfferPurchaseNotification>();
    EXPECT_FALSE(again.offerResult);
    EXPECT_EQ(again.repurchaseGoldReward, terms.beginnerSet.refundGold);
    EXPECT_EQ(Saved().purse.gold, gold + terms.beginnerSet.refundGold);
}

TEST_F(Actions, TheZonesOfferIsBoughtThenTakenWithTheChosenUnit) {
    const ProgressOfferTerms& offer = *terms.ProgressOfferAt(1);
    Ask(AdvProgressOfferInfoRequest{});
    // Knight is a valid choice, as a later test takes it, so what is refused here is taking an
    // offer that has not been paid for.
    EXPECT_EQ(Try(AdvProgressOfferTakeRequest{.unitName = "Knight"}), "ADV_PROGRESS_OFFER_UNAVAILABLE");

    Buy("adventure_progress_offer", 1);
    const auto bought = Take<AdvProgressOfferPurchaseNotification>();
    EXPECT_TRUE(bought.info->isPurchased);
    EXPECT_EQ(bought.refund, 0);
    EXPECT_EQ(bought.info->units, offer.units);
    EXPECT_TRUE(Ask(AdvProgressOfferInfoRequest{}).info->isPurchased);

    // A unit outside the offer is refused without using up the purchase, since the next request
    // takes Golem from the same one.
    const auto wrong = Ask(AdvProgressOfferTakeRequest{.unitName = "Gatling"});
    EXPECT_EQ(wrong.result->resultMsg, action_texts::kNotInOffer);

    const Player before = Saved();
    Send(AdvProgressOfferTakeRequest{.unitName = "Golem"});
    EXPECT_EQ(Waiting().back(), "AdvProgressOfferTakeResponse");
    const auto taken = Take<AdvProgressOfferTakeResponse>();
    EXPECT_EQ(taken.offerResult->unitName, "Golem");
    EXPECT_EQ(taken.offerResult->cardBackNumbers, offer.cardBacks);
    const Player after = Saved();
    EXPECT_EQ(after.cards.at("Golem").points, before.cards.at("Golem").points + offer.unitExperience);
    EXPECT_EQ(after.purse.silver, before.purse.silver + offer.silver);
    EXPECT_EQ(after.purse.gold, before.purse.gold + offer.gold);
    EXPECT_TRUE(after.cardBacks.owned.contains(offer.cardBacks[0]));
    // The player has not reached another zone, so nothing is on offer once this one is taken. The
    // request itself still succeeds, with its info left empty.
    EXPECT_FALSE(Ask(AdvProgressOfferInfoRequest{}).info);
}

TEST_F(Actions, AZoneOfferBoughtAgainOrAtAnotherZonesPriceBringsGold) {
    Ask(AdvProgressOfferInfoRequest{});
    // The player is in zone 1. "t-1" pays for zone 2 and is refunded, "t-2" pays for zone 1 and
    // delivers, and "t-3" pays for zone 1 again and is refunded. The order matters, since the last
    // refund depends on the purchase before it.
    for (const auto& [quantity, token] : {std::pair(2, "t-1"), std::pair(1, "t-2"), std::pair(1, "t-3")}) {
        const std::int64_t gold = Saved().purse.gold;
        Buy("adventure_progress_offer", quantity, token);
        const auto notice = Take<AdvProgressOfferPurchaseNotification>();
        // The token is a plain character pointer, so one side has to be a string_view for the text
        // to be compared and not the addresses.
        const bool delivers = std::string_view(token) == "t-2";
        EXPECT_EQ(notice.refund, delivers ? 0 : terms.progressOfferRefundGold) << token;
        EXPECT_EQ(Saved().purse.gold, gold + notice.refund) << token;
        // Only the first notice finds the offer unpaid. The third is refunded, yet still reports
        // the purchase made with "t-2".
        EXPECT_EQ(notice.info->isPurchased, token != std::string_view("t-1")) << token;
    }
}

TEST_F(Actions, APaidZoneOfferWaitsForItsUnitAfterItsTimeAndInTheNextZone) {
    Ask(AdvProgressOfferInfoRequest{});
    Buy("adventure_progress_offer", 1);
    // One day beyond the offer's time, so an unpaid offer would have run out by now.
    Pass(terms.progressOfferLasts + kDay);
    Arrange([&](Player& player) {
        // A star in each battle of the first zone opens the second. The paid offer of zone 1 still
        // comes first, and the offer of zone 2 shows only after the unit has been taken.
        for (const AdventureBattle& battle : content.adventure.zones[0].battles)
            player.adventure.stars[content.adventure.zones[0].name][battle.number] = 1;
    });
    const auto waiting = Ask(AdvProgressOfferInfoRequest{});
    EXPECT_EQ(waiting.info->zoneLevel, 1);
    EXPECT_TRUE(waiting.info->isPurchased);
    EXPECT_EQ(Try(AdvProgressOfferTakeRequest{.unitName = "Knight"}), "OK");
    EXPECT_EQ(Ask(AdvProgressOfferInfoRequest{}).info->zoneLevel, 2);
}

TEST_F(Actions, ReachingANewZoneAnnouncesItsOffer) {
    // The stars are given inside a call to the server, and the announcement of the new zone's
    // offer then reaches the player without a request.
    server->Arrange([&](Call& call) {
        for (const AdventureBattle& battle : content.adventure.zones[0].battles)
            call.Me().adventure.stars[content.adventure.zones[0].name][battle.number] = 1;
    });
    EXPECT_EQ(Take<AdvProgressOfferAvailableNotification>().info->zoneLevel, 2);
}

TEST_F(Actions, TheSilverOfABattleIsDoubledOnceForAVideo) {
    // With no battle to double, the two requests differ: presenting the choice is refused, while
    // taking it answers with an award of zero.
    EXPECT_EQ(Try(DoubleBattleAwardsPresentRequest{}), "ADS_VIEWING_REWARD_ACTION_UNAVAILABLE");
    EXPECT_EQ(Ask(DoubleBattleAwardsTakeRequest{}).awardValue, 0);

    WinFirstBattle();
    const int silver = Take<protocol::adventure::BattleResultNotify>().silverAward;
    // With a reward of zero the checks below would hold even if nothing were doubled.
    ASSERT_GT(silver, 0);
    // Presenting the choice does not use it up. Taking it pays the battle's silver once more, and
    // after that there is nothing left to present or take.
    EXPECT_EQ(Try(DoubleBattleAwardsPresentRequest{}), "OK");
    const std::int64_t before = Saved().purse.silver;
    EXPECT_EQ(Ask(DoubleBattleAwardsTakeRequest{}).awardValue, silver);
    EXPECT_EQ(Saved().purse.silver, before + silver);
    EXPECT_EQ(Ask(DoubleBattleAwardsTakeRequest{}).awardValue, 0);
    EXPECT_EQ(Try(DoubleBattleAwardsPresentRequest{}), "ADS_VIEWING_REWARD_ACTION_UNAVAILABLE");
}

TEST_F(Actions, AVideoEarnsItsMoneyThenWaitsForTheNextOne) {
    const VideoMoney& silver = *terms.VideoMoneyIn("silver");
    const auto info = Ask(AdsViewingAwardInfoRequest{.moneyName = "silver"});
    EXPECT_EQ(info.award, silver.award);
    EXPECT_EQ(info.viewTimout, 0);

    const std::int64_t before = Saved().purse.silver;
    const auto collected = Ask(CollectAdsViewingAwardRequest{.moneyName = "silver"});
    EXPECT_EQ(collected.award, silver.award);
    EXPECT_EQ(collected.nextViewTimeout, Duration(silver.between).count());
    EXPECT_EQ(Saved().purse.silver, before + silver.award);

    // The refusal also carries the time left, so a client can show it without asking again. The
    // balance must stay at one award.
    const auto early = Ask(CollectAdsViewingAwardRequest{.moneyName = "silver"});
    EXPECT_EQ(early.result->resultCode, ResultCode::ADS_VIEWING_REWARD_ACTION_UNAVAILABLE);
    EXPECT_EQ(early.nextViewTimeout, Duration(silver.between).count());
    EXPECT_EQ(Saved().purse.silver, before + silver.award);
    EXPECT_EQ(Try(AdsViewingAwardInfoRequest{.moneyName = "gold"}), "OK") << "each money has its own time";
    EXPECT_EQ(Try(AdsViewingAwardInfoRequest{.moneyName = "gem"}), "ADS_VIEWING_REWARD_ACTION_UNAVAILABLE");
}

TEST_F(Actions, ARefusalIsWordedInThePlayersLanguage) {
    Connect();
    Ask(protocol::auth::GuestAuthenticateUserRequest{.uid = "device", .userLocale = "de"});
    // This takes the award of the day, so the same request below has to be refused.
    Ask(UserLoginAwardPickupRequest{});
    const auto refused = Ask(UserLoginAwardPickupRequest{});
    EXPECT_EQ(refused.result->resultMsg, German(action_texts::kLoginAwardTaken));
    // Guards the check above, which would also hold if the translation gave the English text back
    // unchanged.
    EXPECT_NE(refused.result->resultMsg, action_texts::kLoginAwardTaken);
}

TEST_F(Actions, EveryRefusalIsTranslatedIntoEveryLanguage) {
    for (const std::string_view language : Translations::kLanguages) {
        const auto* table = content.translations.TableOf(language);
        // Fatal, because the table is dereferenced below. A missing language therefore ends the
        // whole test, while a missing text is reported and the search goes on.
        ASSERT_TRUE(table) << language;
        for (const std::string_view text : action_texts::kAll)
            EXPECT_TRUE(table->contains(text)) << language << " lacks \"" << text << '"';
    }
}

TEST_F(Actions, ASwitchWithholdsEachBonusAndOffer) {
    // Sets the player up so that all six offers are open at once. This needs the level of the
    // beginner's set to be no higher than the highest level of a returning beginner.
    ReachLevel(terms.beginnerSet.fromLevel);
    ComeBack(terms.awayForReturn);
    const std::vector<std::pair<Offer, std::function<std::string()>>> cases = {
        {Offer::EverydayBonus, [&] { return Try(EverydayBonusInfoRequest{}); }},
        {Offer::DailyBonus, [&] { return Try(UserLoginAwardsRequest{}); }},
        {Offer::ReturningBonus, [&] { return Try(ReturnUserBonusInfoRequest{}); }},
        {Offer::ReturningBeginner, [&] { return Try(ReturnNoviceUserActionInfoRequest{}); }},
        {Offer::BeginnerSet, [&] { return Try(BeginnerSetOfferInfoRequest{}); }},
        {Offer::ProgressOffer, [&] { return Ask(AdvProgressOfferInfoRequest{}).info ? "OK" : "no info"; }},
    };
    for (const auto& [offer, ask] : cases) {
        SCOPED_TRACE(int(offer));
        // The offer must be open before it is switched off, otherwise the refusal below would
        // prove nothing. The codes differ from offer to offer, so anything but "OK" counts as
        // withheld.
        EXPECT_EQ(ask(), "OK");
        switches.actions.off.insert(offer);
        EXPECT_NE(ask(), "OK");
        // Switched on again, so that each case runs with one offer off.
        switches.actions.off.erase(offer);
    }
}

}  // namespace
}  // namespace mg::server
