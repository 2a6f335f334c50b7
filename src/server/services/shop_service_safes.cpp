// The shop's safes: bought for gold, or one opened for a watched video once in a while. What is inside is drawn when
// it opens, from the player's own units and the units that the player has yet to win.
#include <algorithm>

#include "protocol/cards/shop.hpp"
#include "server/catalogue/data_node.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/player/awards.hpp"
#include "server/services/shop_service.hpp"

namespace mg::server {
namespace {

using namespace protocol::shop;
namespace texts = shop_texts;

// Serves both the list of offers and, through Open, the record of an opened safe. Level and card
// experience depend on the player, so they are worked out anew for each call.
SafeInfo OfferOf(const SafeTerms& safe, Call& call) {
    const Player& player = call.Me();
    SafeInfo info{.type = safe.type,
                  .level = call.content.account.LevelAt(player.experience),
                  .goldCost = safe.gold,
                  .silverBonus = safe.silver,
                  .gemBonus = safe.gems,
                  .cardExperience = SafeUnitExperience(player, call.content, safe.unitExperience),
                  .cardNumbers = safe.units,
                  .newCardChance = safe.newCardChance};
    // Only the safe for a video has a waiting time.
    if (safe.type == SafeType::ADVERTISEMENT)
        info.availableTimeout = TimeUntil(player.store.nextSafeVideoAt, call.now).count();
    return info;
}

SafeResponse Offers(Call& call, const SafeRequest&) {
    SafeResponse answer;
    for (const SafeTerms& safe : call.content.store.safes) answer.safes.push_back(OfferOf(safe, call));
    return answer;
}

void AddExperience(OwnedCard& card, int points) {
    card.points = std::min(card.points + points, DataNode::kLargest);
}

// Gives the player what the safe holds, and says what that was.
SafeInfo Open(Call& call, const SafeTerms& safe) {
    Player& player = call.Me();
    const Catalogue& catalogue = call.content.catalogue;
    // Starts from the offer as it stood before the awards; the names of the cards are filled in
    // below.
    SafeInfo opened = OfferOf(safe, call);
    // OpenForVideo has already set the next opening time, so the copied offer would show the whole
    // wait.
    opened.availableTimeout = 0;
    player.purse.silver += safe.silver;
    player.purse.gems += safe.gems;

    std::vector<std::string> owned;
    std::vector<std::string> missing;
    for (const UnitEntry& unit : catalogue.Units()) {
        const auto card = player.cards.find(unit.name);
        // Units that the player lacks are candidates for the new card. Owned ones that can gain no
        // more experience are in neither list.
        if (card == player.cards.end()) {
            missing.push_back(unit.name);
        } else if (CanGainExperience(card->second)) {
            owned.push_back(unit.name);
        }
    }
    call.dice.Shuffle(owned);
    // Cutting a shuffled list draws distinct units. A safe for 3 units gives 3 out of 10, but 2 if
    // only 2 qualify. Without the minimum, resize would pad the list with empty names, and the
    // lookup below would throw.
    owned.resize(std::min<std::size_t>(owned.size(), safe.units));
    const int experience = SafeUnitExperience(player, call.content, safe.unitExperience);
    for (const std::string& name : owned) AddExperience(player.cards.at(name), experience);
    opened.cardNames = owned;

    // The chance is in parts of 100,000: 25,000 wins one time in four. With no unit missing there
    // is no roll, and Pick gets no empty list.
    if (!missing.empty() && int(call.dice.Below(100'000)) < safe.newCardChance) {
        const std::string& name = call.dice.Pick(missing);
        GiveCard(player, {CardType::UNIT, name, 1});
        // The card must have been given first, as at() throws for one that the player lacks.
        AddExperience(player.cards.at(name), safe.newCardExperience);
        opened.newCardName = name;
        opened.newCardExp = safe.newCardExperience;
    }
    return opened;
}

// The balance and the cards are pushed before the answer, which the client plays out at once.
void Buy(Call& call, const BuySafeRequest& request) {
    const SafeTerms* safe = call.content.store.FindSafe(request.type);
    if (!safe) Refuse(ResultCode::SAFE_NOT_FOUND, texts::kNoSuchSafe);
    // Refused here so that this safe cannot be had through the purchase, which would pass over its
    // waiting time.
    if (safe->type == SafeType::ADVERTISEMENT) Refuse(ResultCode::PURCHASE_SAFE_FAILED, texts::kSafeForVideo);
    if (!Spend(call.Me().purse.gold, safe->gold)) Refuse(ResultCode::PURCHASE_SAFE_FAILED, texts::kNotEnoughGold);
    const SafeInfo opened = Open(call, *safe);
    call.Send(BuySafeResponse{.openedSafe = opened});
}

void OpenForVideo(Call& call, const OpenAdvertisimentSafeRequest&) {
    const SafeTerms& safe = *call.content.store.FindSafe(SafeType::ADVERTISEMENT);
    Player& player = call.Me();
    if (call.now < player.store.nextSafeVideoAt) Refuse(ResultCode::ADV_SAFE_NOT_AVAILABLE, texts::kSafeVideoNotReady);
    // The wait counts from this opening and not from when the safe became ready, so openings do
    // not pile up while the player is away.
    player.store.nextSafeVideoAt = call.now + call.content.store.safeVideoInterval;
    const SafeInfo opened = Open(call, safe);
    call.Send(OpenAdvertisimentSafeResponse{
        .openedSafe = opened, .nextAvailableTimeout = TimeUntil(player.store.nextSafeVideoAt, call.now).count()});
}

}  // namespace

void AddShopSafes(Routes& routes) {
    routes.Add(Offers);
    routes.Add<BuySafeResponse>(Buy);
    routes.Add<OpenAdvertisimentSafeResponse>(OpenForVideo);
}

}  // namespace mg::server
