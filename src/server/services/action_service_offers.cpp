// The limited offers: the beginner's set, sold or given away for a few days from the level at which it opens, and the
// offer of each adventure zone, sold for real money and then taken with the unit that the buyer picks. Buying either
// again brings gold instead. The home adverts are announced once a client has asked what it has on offer.
#include <algorithm>

#include "protocol/account/action.hpp"
#include "protocol/account/advertisement.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/player/awards.hpp"
#include "server/services/action_service.hpp"
#include "server/services/services.hpp"
#include "server/services/shop_service.hpp"

namespace mg::server {
namespace {

using namespace protocol::action;
using namespace action_texts;

const ActionTerms& Terms(Call& call) {
    return call.content.actions;
}

// The product ids of one content's price in every payment system.
std::vector<std::string> ProductIds(Call& call, std::string_view content, int quantity) {
    std::vector<std::string> ids;
    for (const MoneyOffer& price : call.content.payments.OffersOf(content)) {
        if (price.quantity != quantity) continue;
        for (const std::string& system : call.content.payments.systems)
            ids.push_back(PaymentTerms::ProductId(system, price));
    }
    return ids;
}

// The client reads a discount in hundredths of a percent.
int DiscountOnWire(int percent) {
    return percent * 100;
}

// The beginner's set.

bool IsSetFree(Call& call) {
    return call.switches.actions.freeBeginnerSet.value_or(Terms(call).beginnerSet.free);
}

// Opens the offer when the player first reaches its level.
bool IsSetOnOffer(Call& call) {
    const BeginnerSetTerms& terms = Terms(call).beginnerSet;
    Player& player = call.Me();
    ActionRecord& record = player.action;
    if (IsWithheld(call, Offer::BeginnerSet) || record.beginnerSetBought) return false;
    if (call.content.account.LevelAt(player.experience) < terms.fromLevel) return false;
    if (record.beginnerSetUntil == Time{}) record.beginnerSetUntil = call.now + terms.lasts;
    return call.now < record.beginnerSetUntil;
}

BeginnerSetOfferInfoResponse BeginnerSet(Call& call, const BeginnerSetOfferInfoRequest&) {
    if (!IsSetOnOffer(call)) Refuse(ResultCode::BEGINNER_SET_OFFER_UNAVAILABLE, kNoBeginnerSet);
    const BeginnerSetTerms& terms = Terms(call).beginnerSet;
    return {.newUnitName = terms.unit,
            .skinHeroName = terms.heroSkinOf,
            .skinNumber = terms.heroSkin,
            .goldAward = terms.gold,
            .contentName = terms.content,
            .fakeDiscountPercent = DiscountOnWire(terms.discountPercent),
            .finishTimeout = MillisUntil(call.Me().action.beginnerSetUntil, call.now),
            .isOfferFree = IsSetFree(call),
            .skinSpellName = terms.goldSpell};
}

BeginnerSetOfferResult GiveSet(Call& call) {
    const BeginnerSetTerms& terms = Terms(call).beginnerSet;
    const Catalogue& catalogue = call.content.catalogue;
    Player& player = call.Me();
    player.action.beginnerSetBought = true;
    GiveUnitExperience(player, terms.unit, terms.unitExperience);
    if (!terms.heroSkinOf.empty()) {
        GiveCard(player, {CardType::HERO, terms.heroSkinOf});
        player.cards.at(terms.heroSkinOf).skins.insert(terms.heroSkin);
    }
    if (!terms.goldSpell.empty()) {
        GiveCard(player, {CardType::SPELL, catalogue.FindSpell(terms.goldSpell)->name});
        player.cards.at(terms.goldSpell).skins.insert(1);
    }
    player.purse.gold += terms.gold;
    return {.newUnitName = terms.unit,
            .newUnitExp = terms.unitExperience,
            .skinHeroName = terms.heroSkinOf,
            .skinNumber = terms.heroSkin,
            .goldAward = terms.gold,
            .skinSpellName = terms.goldSpell};
}

BeginnerSetOfferTakeResponse TakeFreeSet(Call& call, const BeginnerSetOfferTakeRequest&) {
    if (!IsSetOnOffer(call)) Refuse(ResultCode::BEGINNER_SET_OFFER_UNAVAILABLE, kNoBeginnerSet);
    if (!IsSetFree(call)) Refuse(ResultCode::FREE_BEGINNER_SET_OFFER_UNAVAILABLE, kSetNotFree);
    return {.offerResult = GiveSet(call)};
}

void DeliverSet(Call& call, const Order&) {
    if (IsSetOnOffer(call)) return call.Send(BeginnerSetOfferPurchaseNotification{.offerResult = GiveSet(call)});
    const int refund = Terms(call).beginnerSet.refundGold;
    call.Me().purse.gold += refund;
    call.Send(BeginnerSetOfferPurchaseNotification{.repurchaseGoldReward = refund});
}

// The zones' offers. The player's zone is the one of the first battle not passed yet.

int ZoneLevel(const Content& content, const Player& player) {
    const auto& zones = content.adventure.zones;
    for (const AdventureZone& zone : zones) {
        const auto passed = player.adventure.stars.find(zone.name);
        for (const AdventureBattle& battle : zone.battles) {
            if (passed == player.adventure.stars.end() || !passed->second.contains(battle.number)) return zone.level;
        }
    }
    return zones.back().level;
}

struct CurrentOffer {
    const ProgressOfferTerms* terms = nullptr;  // null: there is none
    ProgressOfferRecord* record = nullptr;
};

// What the player can buy or take now. An offer that was paid for waits for its unit however long that takes, also
// in a zone behind the player; else the zone's own is opened when it is first asked for.
CurrentOffer FindOffer(Call& call) {
    if (IsWithheld(call, Offer::ProgressOffer)) return {};
    auto& records = call.Me().action.progressOffers;
    for (auto& [level, record] : records) {
        if (record.purchased && !record.taken) return {Terms(call).ProgressOfferAt(level), &record};
    }
    const int level = ZoneLevel(call.content, call.Me());
    const ProgressOfferTerms* terms = Terms(call).ProgressOfferAt(level);
    if (!terms) return {};
    const auto [found, isNew] = records.try_emplace(level);
    ProgressOfferRecord& record = found->second;
    if (isNew) record.endsAt = call.now + Terms(call).progressOfferLasts;
    if (record.taken || call.now >= record.endsAt) return {};
    return {terms, &record};
}

// Only the units that the player has, unless there are none of those.
std::vector<std::string> UnitsToChoose(Call& call, const ProgressOfferTerms& terms) {
    std::vector<std::string> units;
    std::ranges::copy_if(terms.units, std::back_inserter(units),
                         [&](const std::string& unit) { return call.Me().cards.contains(unit); });
    return units.empty() ? terms.units : units;
}

AdvProgressOfferInfo InfoOf(Call& call, CurrentOffer offer) {
    const ProgressOfferTerms& terms = *offer.terms;
    const std::string& content = Terms(call).progressOfferContent;
    return {.units = UnitsToChoose(call, terms),
            .unitExp = terms.unitExperience,
            .silverAward = terms.silver,
            .goldAward = terms.gold,
            .cardBackNumbers = terms.cardBacks,
            .contentName = content,
            .productIds = ProductIds(call, content, terms.zoneLevel),
            .finishTimeout = offer.record->purchased ? 0 : MillisUntil(offer.record->endsAt, call.now),
            .isPurchased = offer.record->purchased,
            .zoneLevel = terms.zoneLevel,
            .fakeDiscountPercent = DiscountOnWire(terms.discountPercent)};
}

template <class Message>
Message WithInfo(Call& call, Message message) {
    if (const CurrentOffer offer = FindOffer(call); offer.terms) message.info = InfoOf(call, offer);
    return message;
}

// The last of the questions that a client asks when it starts, so the news of adverts follows its answer.
void ProgressOffer(Call& call, const AdvProgressOfferInfoRequest&) {
    call.Send(WithInfo(call, AdvProgressOfferInfoResponse{}));
    OfferAdverts(call);
}

AdvProgressOfferTakeResponse TakeProgressOffer(Call& call, const AdvProgressOfferTakeRequest& request) {
    const CurrentOffer offer = FindOffer(call);
    if (!offer.terms) Refuse(ResultCode::ADV_PROGRESS_OFFER_UNAVAILABLE, kNoProgressOffer);
    if (!offer.record->purchased) Refuse(ResultCode::ADV_PROGRESS_OFFER_UNAVAILABLE, kOfferNotPaid);
    if (std::ranges::count(UnitsToChoose(call, *offer.terms), request.unitName) == 0)
        Refuse(ResultCode::ADV_PROGRESS_OFFER_UNAVAILABLE, kNotInOffer);
    offer.record->taken = true;
    const ProgressOfferTerms& terms = *offer.terms;
    Player& player = call.Me();
    GiveUnitExperience(player, request.unitName, terms.unitExperience);
    player.purse.silver += terms.silver;
    player.purse.gold += terms.gold;
    player.cardBacks.owned.insert(terms.cardBacks.begin(), terms.cardBacks.end());
    return {.offerResult = AdvProgressOfferResult{.unitName = request.unitName,
                                                  .unitExp = terms.unitExperience,
                                                  .cardBackNumbers = terms.cardBacks,
                                                  .silverAward = terms.silver,
                                                  .goldAward = terms.gold}};
}

// An order of another zone's price, or of an offer that is gone or paid already, brings gold.
void DeliverProgressOffer(Call& call, const Order& order) {
    const CurrentOffer offer = FindOffer(call);
    if (offer.terms && !offer.record->purchased && offer.terms->zoneLevel == order.quantity) {
        offer.record->purchased = true;
        return call.Send(AdvProgressOfferPurchaseNotification{.info = InfoOf(call, offer)});
    }
    const int refund = Terms(call).progressOfferRefundGold;
    call.Me().purse.gold += refund;
    call.Send(WithInfo(call, AdvProgressOfferPurchaseNotification{.refund = refund}));
}

void DeliverOffer(Call& call, const Order& order) {
    if (order.content == Terms(call).beginnerSet.content) return DeliverSet(call, order);
    if (order.content == Terms(call).progressOfferContent) return DeliverProgressOffer(call, order);
}

// A new zone brings its offer.
void AnnounceNewZone(Call& call, const Player& before) {
    if (ZoneLevel(call.content, before) == ZoneLevel(call.content, call.Me())) return;
    const CurrentOffer offer = FindOffer(call);
    if (offer.terms && !offer.record->purchased)
        call.Send(AdvProgressOfferAvailableNotification{.info = InfoOf(call, offer)});
}

}  // namespace

void AddActionOffers(Routes& routes) {
    routes.Add(BeginnerSet);
    routes.Add(TakeFreeSet);
    routes.Add<AdvProgressOfferInfoResponse>(ProgressOffer);
    routes.Add(TakeProgressOffer);
    routes.deliveries.push_back(DeliverOffer);
    routes.announcers.push_back(AnnounceNewZone);
}

}  // namespace mg::server
