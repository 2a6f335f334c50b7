// The shop's amplifications, which run for whole days and raise what adventure battles give, and its silver for gold.
#include <algorithm>

#include "protocol/cards/shop.hpp"
#include "server/catalogue/data_node.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/services/shop_service.hpp"

namespace mg::server {
namespace {

using namespace protocol::shop;
namespace texts = shop_texts;

// The reminder that tells the client when its amplification has run out.
constexpr std::string_view kAmplificationEnds = "amplification ends";

AmplificationInfo OfferOf(const AmplificationTerms& terms) {
    AmplificationInfo info{.type = terms.type,
                           .userGameEnergySpeedBonus = terms.energySpeedBonus,
                           .additionalUserGameEnergy = terms.additionalEnergy,
                           .adventureMoneyBonus = terms.moneyBonus,
                           .adventureExpBonus = terms.experienceBonus,
                           .adventureAutoBattleDecreaseCostRate = terms.autoBattleDiscount};
    // Each price carries two amounts. The client is shown both, but BuyAmplification charges only
    // the discounted one, sent here as bonusGoldCost.
    for (const AmplificationPrice& price : terms.prices) {
        info.prices.push_back({.priceId = price.id,
                               .goldCost = price.gold,
                               .durationTime = int(price.duration.count()),
                               .bonusGoldCost = price.discounted});
    }
    return info;
}

// Empty when nothing runs. finishedTime is the time left from call.now, not a moment on the clock.
std::optional<UserAmplificationInfo> RunningInfo(Call& call) {
    const Player& player = call.Me();
    const auto type = RunningAmplification(player, call.now);
    if (!type) return std::nullopt;
    return UserAmplificationInfo{.type = *type,
                                 .finishedTime = TimeUntil(player.store.amplificationEndsAt, call.now).count()};
}

// While the client is connected, it hears of the end of the amplification that it was told of.
void RemindOfTheEnd(Call& call) {
    const Player& player = call.Me();
    // Storing under the same key moves an earlier reminder to the new end, so a lengthened
    // amplification keeps a single reminder.
    if (RunningAmplification(player, call.now))
        call.session.reminders[std::string(kAmplificationEnds)] = player.store.amplificationEndsAt;
    else
        call.session.reminders.erase(std::string(kAmplificationEnds));
}

// Handler of the reminder. The stored type doubles as the mark that the client is still to be
// told: it stays set after the time has run out, and clearing it here keeps the notification from
// going out twice.
void TellOfTheEnd(Call& call) {
    Player& player = call.Me();
    if (player.store.amplification == 0) return;
    // The end may have moved since the reminder was set, so it is set again and nothing is sent.
    if (RunningAmplification(player, call.now)) return RemindOfTheEnd(call);
    player.store.amplification = 0;
    call.Send(UserGameAmplificationFinishedNotification{});
}

GameAmplificationResponse Amplifications(Call& call, const GameAmplificationRequest&) {
    GameAmplificationResponse answer;
    for (const AmplificationTerms& terms : call.content.store.amplifications) answer.amplifications.push_back(OfferOf(terms));
    if (auto running = RunningInfo(call)) answer.userAmplification = *running;
    // Asking for the offers also sets the reminder for this session, which covers an amplification
    // that was started in an earlier one.
    RemindOfTheEnd(call);
    return answer;
}

void BuyAmplification(Call& call, const BuyGameAmplificationRequest& request) {
    const AmplificationPrice* price = nullptr;
    const AmplificationTerms* terms = call.content.store.FindAmplification(request.priceId, &price);
    if (!terms) Refuse(ResultCode::PURCHASE_GAME_AMP_FAILED, texts::kNoSuchPrice);
    Player& player = call.Me();
    const auto running = RunningAmplification(player, call.now);
    // The enum's order is the order of strength. The same type passes and is lengthened, a
    // stronger one replaces what runs, and a weaker one is refused before any gold is taken.
    if (running && *running > terms->type) Refuse(ResultCode::PURCHASE_GAME_AMP_FAILED, texts::kStrongerRunning);
    // Spending comes after the other checks because it takes the gold when it succeeds.
    if (!Spend(player.purse.gold, price->discounted)) Refuse(ResultCode::PURCHASE_GAME_AMP_FAILED, texts::kNotEnoughGold);
    StartAmplification(call, terms->type, price->duration);
    // Read after the start, so that the answer holds the new end.
    call.Send(BuyGameAmplificationResponse{.userAmplification = *RunningInfo(call)});
}

SilverPricesResponse SilverPrices(Call& call, const SilverPricesRequest&) {
    SilverPricesResponse answer;
    for (const SilverPack& pack : call.content.store.silver)
        answer.prices.push_back({.id = pack.id, .silverAmount = pack.silver, .goldCost = pack.gold});
    return answer;
}

void BuySilver(Call& call, const SilverPurchaseRequest& request) {
    const SilverPack* pack = call.content.store.FindSilver(request.priceId);
    if (!pack) Refuse(ResultCode::PURCHASE_SILVER_FAILED, texts::kNoSuchPack);
    Purse& purse = call.Me().purse;
    // The pack is looked up first, so an unknown price id costs nothing.
    if (!Spend(purse.gold, pack->gold)) Refuse(ResultCode::PURCHASE_SILVER_FAILED, texts::kNotEnoughGold);
    purse.silver += pack->silver;
    call.Send(SilverPurchaseResponse{.silverAmount = pack->silver});
}

// Adds a percentage, rounding down: 15 with 50 percent is 15 * 150 / 100 = 22. The product is
// taken in 64 bits and capped before it is narrowed to int.
int WithBonus(int amount, int percent) {
    return int(std::min<std::int64_t>(std::int64_t(amount) * (100 + percent) / 100, DataNode::kLargest));
}

}  // namespace

std::optional<AmplificationType> RunningAmplification(const Player& player, Time now) {
    // The end itself no longer counts as running. A stored type whose time is over counts as none,
    // even before TellOfTheEnd has cleared it.
    if (player.store.amplification == 0 || player.store.amplificationEndsAt <= now) return std::nullopt;
    return AmplificationType(player.store.amplification);
}

void StartAmplification(Call& call, AmplificationType type, Duration length) {
    Player& player = call.Me();
    const auto running = RunningAmplification(player, call.now);
    // With two days left, three more days of the same type leave five. A weaker type adds its
    // length to the stronger one that runs; BuyAmplification refuses that case beforehand, but
    // other callers can reach it.
    if (running && *running >= type) {
        player.store.amplificationEndsAt += length;
    } else {
        // What was left of a weaker amplification is lost, as the new end counts from now.
        player.store.amplification = int(type);
        player.store.amplificationEndsAt = call.now + length;
    }
    RemindOfTheEnd(call);
}

BattleAward Amplified(Call& call, BattleAward award) {
    const auto type = RunningAmplification(call.Me(), call.now);
    if (!type) return award;
    // A running type that the catalogue no longer lists adds nothing, and the award passes
    // unchanged.
    if (const AmplificationTerms* terms = call.content.store.FindAmplification(*type)) {
        award.silver = WithBonus(award.silver, terms->moneyBonus);
        award.experience = WithBonus(award.experience, terms->experienceBonus);
    }
    return award;
}

void AddShopBoosts(Routes& routes) {
    routes.Add(Amplifications);
    // Handlers that send their own answer return nothing, so the answer's type is named here.
    routes.Add<BuyGameAmplificationResponse>(BuyAmplification);
    routes.Add(SilverPrices);
    routes.Add<SilverPurchaseResponse>(BuySilver);
    // The name must be the one that RemindOfTheEnd stores, since it links the session's reminder
    // to its handler.
    routes.reminders.emplace(kAmplificationEnds, TellOfTheEnd);
}

}  // namespace mg::server
