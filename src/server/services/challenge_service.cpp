// The challenge: the run as the client mirrors it, the run's deck, the boosters bought with coins and used on cards,
// and coins bought with gold.
#include "server/services/challenge_service.hpp"

#include <algorithm>
#include <set>

#include "protocol/modes/challenge.hpp"
#include "server/catalogue/content.hpp"
#include "server/frame/routes.hpp"
#include "server/player/account.hpp"
#include "server/player/challenge_run.hpp"
#include "server/services/services.hpp"
#include "server/services/shop_service.hpp"

namespace mg::server {
namespace {

namespace wire = protocol::challenge;
namespace texts = challenge_texts;
using Code = wire::OperationResult::ResultCode;
using wire::ChallengeProductEffect;

// The most coins a run can hold and the highest price of a booster. It fits an int, and sums that
// may pass it are worked out in 64 bits first.
constexpr int kMostCoins = 1'000'000'000;

// A card that the player does not own counts as level 1, the same level at which the collection
// shows it.
int LevelOf(const Player& player, const std::string& name) {
    const auto owned = player.cards.find(name);
    return owned == player.cards.end() ? 1 : owned->second.level;
}

// The card of that exact name, if the player owns it and it is of the kind.
template <class Entry>
const Entry* Owned(const Player& player, const Entry* entry, const std::string& name) {
    return entry && entry->name == name && player.cards.contains(name) ? entry : nullptr;
}

// The price depends on the difficulty, so the same booster can cost more in one run than in
// another. CostOf is also what BuyAndUse charges by, which keeps the shown and the paid price
// equal.
wire::ChallengeProduct ProductOf(Call& call, const ChallengeBooster& booster, int difficulty) {
    return {.name = booster.name,
            .cost = CostOf(call.content.challenge, booster, difficulty),
            .effect = booster.effect,
            .effectValue = booster.value,
            .title = call.Translate(booster.title),
            .description = call.Translate(booster.description)};
}

// Requests.

wire::ChallengeInfoResponse Info(Call& call, const wire::ChallengeInfoRequest&) {
    return {.challengeInfo = InfoOf(call, OpenChallenge(call))};
}

// Replaces the whole deck of the run. The new one is built aside and stored only after the last
// card has passed, so a refusal leaves the old deck as it was. Slots that the request does not
// name end up empty.
wire::UpdateDeckResponse UpdateDeck(Call& call, const wire::UpdateDeckRequest& request) {
    ChallengeRecord& record = OpenChallenge(call);
    if (!record.running) Refuse(Code::CHALLENGE_IS_FINISHED, texts::kNoRun);
    const Player& player = call.Me();
    const Catalogue& catalogue = call.content.catalogue;
    Deck deck;
    std::set<std::string> names;
    // Puts a card into a slot counted from 1, so place 1 is slots[0]. The slot must exist and
    // still be free, and the card must not be out of the run. It takes the slots as auto so that
    // it serves units and spells alike.
    const auto place = [&](auto& slots, int at, const std::string& name) {
        if (at < 1 || at > int(slots.size())) Refuse(Code::USER_DECK_INVALID, texts::kBadPlace);
        if (!slots[at - 1].empty()) Refuse(Code::USER_DECK_INVALID, texts::kTwice);
        if (StateOf(record, name).out) Refuse(Code::USER_DECK_INVALID, texts::kFallen);
        slots[at - 1] = name;
    };
    for (const wire::ChallengeCard& card : request.userDeck) {
        // One set of names for all kinds, so a card named twice is refused even if it asks for two
        // different slots.
        if (!names.insert(card.name).second) Refuse(Code::USER_DECK_INVALID, texts::kTwice);
        switch (card.type) {
            case wire::CardType::HERO:
                if (!Owned(player, catalogue.FindHero(card.name), card.name))
                    Refuse(Code::USER_DECK_INVALID, texts::kNotOwned);
                // The second hero in a request is refused here; the set above only catches the
                // same name twice. A hero's place is not read.
                if (!deck.hero.empty()) Refuse(Code::USER_DECK_INVALID, texts::kTwice);
                deck.hero = card.name;
                break;
            case wire::CardType::UNIT:
                if (!Owned(player, catalogue.FindUnit(card.name), card.name))
                    Refuse(Code::USER_DECK_INVALID, texts::kNotOwned);
                place(deck.units, card.placeOrIndex, card.name);
                break;
            case wire::CardType::SPELL:
                if (!Owned(player, catalogue.FindSpell(card.name), card.name))
                    Refuse(Code::USER_DECK_INVALID, texts::kNotOwned);
                place(deck.spells, card.placeOrIndex, card.name);
                break;
        }
    }
    record.deck = std::move(deck);
    // DescribeCards fills several lists and only the deck is sent back. It reads the deck from the
    // record, so the new deck has to be stored first.
    wire::ChallengeInfo described;
    DescribeCards(call, record, described);
    return {.userDeck = std::move(described.userDeck)};
}

// Whether the booster can do anything for the card as it stands; spells take only their own booster.
bool Helps(ChallengeProductEffect effect, bool isSpell, const ChallengeCardRecord& state) {
    // Both sides must agree. A spell with HEAL gives true against false and is turned down, and so
    // is a unit with RESTORE_SPELL, false against true.
    if (isSpell != (effect == ChallengeProductEffect::RESTORE_SPELL)) return false;
    switch (effect) {
        case ChallengeProductEffect::HEAL:
        // Healing needs a card that is still in the run and has lost health, so that no coins go
        // on a unit that is whole.
        case ChallengeProductEffect::CURE: return !state.out && state.wounds > 0;
        case ChallengeProductEffect::RESURRECT:
        case ChallengeProductEffect::RESTORE_SPELL: return state.out;
        case ChallengeProductEffect::RAGE:
        // Buffs need no wound, only a card that is still in the run.
        case ChallengeProductEffect::FORTIFY: return !state.out;
    }
    // Reached only by an effect that the switch has no case for.
    return false;
}

// Changes the state that it is given and checks nothing about the need for it; Helps has to be
// asked first. maxHealth must be at least 1, or the clamp below would have its bounds the wrong
// way round.
void Apply(const ChallengeBooster& booster, int maxHealth, ChallengeCardRecord& state) {
    // A negative value counts as 0, so a booster cannot wound a card or shrink a buff.
    const int value = std::max(0, booster.value);
    switch (booster.effect) {
        case ChallengeProductEffect::HEAL: state.wounds = std::max(0, state.wounds - value); break;
        case ChallengeProductEffect::CURE: state.wounds = 0; break;
        case ChallengeProductEffect::RESURRECT: {
            // The value is a percentage of full health, and the unit comes back with at least 1.
            // With a maximum of 250 and a value of 30 it returns with 75 health, stored as 175
            // wounds. The product is taken in 64 bits so that it cannot overflow.
            const int health = std::clamp(int(std::int64_t(maxHealth) * value / 100), 1, maxHealth);
            // A fresh record takes the place of the old one, which puts out back to its default,
            // while the buffs gained earlier are carried over by name. Any field added to the
            // record must be listed here if it is to survive.
            state = {.wounds = maxHealth - health, .healthBuff = state.healthBuff, .attackBuff = state.attackBuff};
            break;
        }
        // Buffs add up over several uses but stop at 1000.
        case ChallengeProductEffect::RAGE: state.attackBuff = std::min(state.attackBuff + value, 1000); break;
        case ChallengeProductEffect::FORTIFY: state.healthBuff = std::min(state.healthBuff + value, 1000); break;
        case ChallengeProductEffect::RESTORE_SPELL: state.out = false; break;
    }
}

// Buys one booster for each card named and uses it at once; nothing is kept in stock. A name may
// be given more than once and is then paid for and treated each time, on the state that the use
// before left.
wire::BuyAndUseProductResponse BuyAndUse(Call& call, const wire::BuyAndUseProductRequest& request) {
    ChallengeRecord& record = OpenChallenge(call);
    if (!record.running) Refuse(Code::CHALLENGE_IS_FINISHED, texts::kNoRun);
    const ChallengeTerms& terms = call.content.challenge;
    const auto booster = std::ranges::find(terms.boosters, request.productName, &ChallengeBooster::name);
    if (booster == terms.boosters.end()) Refuse(Code::PRODUCT_NOT_FOUND, texts::kNoSuchBooster);
    if (request.cardName.empty()) Refuse(Code::FAILED_TO_USE_PRODUCT, texts::kNoTarget);
    // Every name in the list is charged, repeats included: at a price of 40, three names cost 120.
    // The product is taken in 64 bits, as both the price and the list may be large.
    const std::int64_t cost = std::int64_t(CostOf(terms, *booster, record.difficulty)) * std::int64_t(request.cardName.size());
    if (cost > record.coins) Refuse(Code::FAILED_TO_USE_PRODUCT, texts::kNotEnoughCoins);

    const Player& player = call.Me();
    const Catalogue& catalogue = call.content.catalogue;
    wire::BuyAndUseProductResponse answer{.productName = booster->name};
    for (const std::string& name : request.cardName) {
        const UnitEntry* unit = Owned(player, catalogue.FindUnit(name), name);
        const SpellEntry* spell = Owned(player, catalogue.FindSpell(name), name);
        if (!unit && !spell) Refuse(Code::FAILED_TO_USE_PRODUCT, texts::kNotOwned);
        // A working copy. It is written back below after the booster was applied, which also makes
        // an entry for a card that had none yet.
        ChallengeCardRecord state = StateOf(record, name);
        // Asked again for each name, so a repeat can be refused. With 80 wounds and a HEAL of 50,
        // the first use leaves 30 and the second 0, and a third finds nothing to heal.
        if (!Helps(booster->effect, spell != nullptr, state)) Refuse(Code::FAILED_TO_USE_PRODUCT, texts::kNotInNeed);
        // A spell has no health to work out. It gets 1 in its place, which RESTORE_SPELL does not
        // read.
        Apply(*booster, unit ? MaxHealthInRun(*unit, LevelOf(player, name), state) : 1, state);
        record.cards[name] = state;
    }
    // The cost was found to be no more than the coins, so it fits an int and the balance does not
    // drop below zero.
    record.coins -= int(cost);
    answer.coins = record.coins;
    // Each card once, as it now stands, in the order first named.
    std::set<std::string> told;
    for (const std::string& name : request.cardName) {
        if (!told.insert(name).second) continue;
        // Ownership and kind were settled in the loop above, so a name that is no unit is a spell
        // here.
        answer.userCard.push_back(catalogue.FindUnit(name) ? UnitCard(call, record, name) : SpellCard(call, record, name));
    }
    return answer;
}

// Turns gold, which belongs to the player, into coins, which belong to the run. That is why a run
// must be going on.
wire::BuyCoinsResponse BuyCoins(Call& call, const wire::BuyCoinsRequest& request) {
    ChallengeRecord& record = OpenChallenge(call);
    if (!record.running) Refuse(Code::COIN_BUYING_DISABLED, texts::kNoRun);
    const ChallengeTerms& terms = call.content.challenge;
    // The amount must match a pack exactly, and the gold price is then read from that pack and not
    // from the request.
    const auto pack = std::ranges::find(terms.coinPacks, request.coinAmount, &CoinPack::coins);
    if (pack == terms.coinPacks.end()) Refuse(Code::COIN_PURCHASE_FAILED, texts::kNoSuchPack);
    // Comes after all the other checks, since it takes the gold.
    if (!Spend(call.Me().purse.gold, pack->gold)) Refuse(Code::COIN_PURCHASE_FAILED, texts::kNotEnoughGold);
    // Added in 64 bits and cut to the limit, so a nearly full balance cannot overflow.
    record.coins = int(std::min<std::int64_t>(std::int64_t(record.coins) + pack->coins, kMostCoins));
    wire::BuyCoinsResponse answer{.goldSpent = pack->gold, .coinsPurchased = pack->coins, .totalCoins = record.coins};
    for (const CoinPack& each : terms.coinPacks) answer.prices.push_back({.coinAmount = each.coins, .goldPrice = each.gold});
    return answer;
}

}  // namespace

int CostOf(const ChallengeTerms& terms, const ChallengeBooster& booster, int difficulty) {
    // Whole-number division drops the fraction: a base cost of 15 at 150 percent is 22. The clamp
    // then lifts a result of 0, such as 1 at 50 percent, to 1, so no booster is free.
    const std::int64_t cost = std::int64_t(booster.cost) * terms.Difficulty(difficulty).costPercent / 100;
    return int(std::clamp<std::int64_t>(cost, 1, kMostCoins));
}

// The way in for every request here: it refuses a player to whom the challenge is closed before
// handing out the record. The reference is to be changed in place.
ChallengeRecord& OpenChallenge(Call& call) {
    if (!ChallengeOpenTo(call)) Refuse(Code::ACCESS_NOT_ALLOWED, texts::kClosed);
    return ChallengeOf(call);
}

std::int64_t TimeoutOf(Call& call, const ChallengeRecord& record) {
    // Counts to the end of the run while one is going on, and otherwise to the moment when the
    // next may start. A moment that has already passed gives 1, never 0 or less.
    return std::max<std::int64_t>(1, TimeUntil(record.running ? record.endsAt : record.nextRunAt, call.now).count());
}

// Describes what depends on the difficulty alone: the checkpoints with their awards, numbered from
// 1 in the order of the terms, and the boosters at that difficulty's prices. It needs no run, and
// it adds to the lists in info without emptying them.
void DescribeLadder(Call& call, int difficulty, wire::ChallengeInfo& info) {
    const ChallengeTerms& terms = call.content.challenge;
    info.difficulty = difficulty;
    int number = 0;
    for (const ChallengeCheckpoint& checkpoint : terms.Difficulty(difficulty).checkpoints)
        info.checkpoints.push_back({.number = ++number,
                                    .goldAward = checkpoint.gold,
                                    .silverAward = checkpoint.silver,
                                    .coinsAward = checkpoint.coins,
                                    .unitExpAward = checkpoint.unitExperience,
                                    .attackBuff = checkpoint.attackBuff,
                                    .healthBuff = checkpoint.healthBuff,
                                    .gemAward = checkpoint.gems,
                                    .type = checkpoint.type});
    for (const ChallengeBooster& booster : terms.boosters) info.shopProducts.push_back(ProductOf(call, booster, difficulty));
}

// The name must be that of a unit in the catalogue, because the lookup is used without a check.
// Callers pass names that they took from the catalogue or have already tested.
wire::ChallengeCard UnitCard(Call& call, const ChallengeRecord& record, const std::string& name) {
    const UnitEntry& unit = *call.content.catalogue.FindUnit(name);
    const int level = LevelOf(call.Me(), name);
    const ChallengeCardRecord state = StateOf(record, name);
    // Found at index 2, the card is in place 3; a unit outside the deck gets place 0.
    const auto place = std::ranges::find(record.deck.units, name);
    return {.name = name,
            .type = wire::CardType::UNIT,
            .placeOrIndex = place == record.deck.units.end() ? 0 : int(place - record.deck.units.begin()) + 1,
            .level = level,
            .currHealth = HealthInRun(unit, level, state),
            .maxHealth = MaxHealthInRun(unit, level, state),
            .maxHealthBuff = state.healthBuff,
            .attackBuff = state.attackBuff};
}

// Spells have no health of their own, so the health fields only say whether the spell can be used:
// 1 of 1 while it is in, 0 of 1 once it is out.
wire::ChallengeCard SpellCard(Call& call, const ChallengeRecord& record, const std::string& name) {
    const auto place = std::ranges::find(record.deck.spells, name);
    return {.name = name,
            .type = wire::CardType::SPELL,
            .placeOrIndex = place == record.deck.spells.end() ? 0 : int(place - record.deck.spells.begin()) + 1,
            .level = LevelOf(call.Me(), name),
            .currHealth = StateOf(record, name).out ? 0 : 1,
            .maxHealth = 1};
}

// Fills the lists of cards for a run: all owned units whether or not they are in the deck, the
// owned spells that are out, the player's deck and the enemy's. It only adds to info, so it should
// be called once for each.
void DescribeCards(Call& call, const ChallengeRecord& record, wire::ChallengeInfo& info) {
    const Player& player = call.Me();
    const Catalogue& catalogue = call.content.catalogue;
    for (const UnitEntry& unit : catalogue.Units())
        if (player.cards.contains(unit.name)) info.userUnits.push_back(UnitCard(call, record, unit.name));
    for (const SpellEntry& spell : catalogue.Spells())
        if (player.cards.contains(spell.name) && StateOf(record, spell.name).out)
            info.dropoutsSpells.push_back(SpellCard(call, record, spell.name));

    // Each card of the deck is checked against the collection again, so one that the player no
    // longer has is left out of the answer.
    if (!record.deck.hero.empty() && player.cards.contains(record.deck.hero))
        info.userDeck.push_back({.name = record.deck.hero,
                                 .type = wire::CardType::HERO,
                                 .placeOrIndex = 1,
                                 .level = LevelOf(player, record.deck.hero),
                                 .currHealth = 1,
                                 .maxHealth = 1});
    // Empty slots are skipped, but UnitCard looks the place up in the deck itself, so the cards
    // after a gap still show their real slots.
    for (const std::string& unit : record.deck.units)
        if (!unit.empty() && player.cards.contains(unit)) info.userDeck.push_back(UnitCard(call, record, unit));
    for (const std::string& spell : record.deck.spells)
        if (!spell.empty() && player.cards.contains(spell)) info.userDeck.push_back(SpellCard(call, record, spell));

    const Team enemy = EnemyAt(call, record);
    info.enemyDeck.push_back(
        {.name = enemy.hero.name, .type = wire::CardType::HERO, .placeOrIndex = 1, .level = enemy.hero.level,
         .currHealth = 1, .maxHealth = 1});
    for (int place = 1; const TeamCard& card : enemy.units) {
        // The place is counted before empty slots are skipped. With units in the first and third
        // slots they go out as places 1 and 3, not 1 and 2.
        const int at = place++;
        if (card.name.empty()) continue;
        // Enemy units are shown at full health, with the buff added as plain points: 100 at that
        // level and a buff of 20 make 120. The name has to be in the catalogue, as the lookup is
        // not checked.
        const int health = catalogue.FindUnit(card.name)->health.At(card.level) + card.healthBuff;
        info.enemyDeck.push_back({.name = card.name,
                                  .type = wire::CardType::UNIT,
                                  .placeOrIndex = at,
                                  .level = card.level,
                                  .currHealth = health,
                                  .maxHealth = health,
                                  .maxHealthBuff = card.healthBuff,
                                  .attackBuff = card.attackBuff});
    }
}

// The ladder, the shop and the coin prices go out at any time, so the client can show them between
// runs as well.
wire::ChallengeInfo InfoOf(Call& call, const ChallengeRecord& record) {
    wire::ChallengeInfo info{.isRunning = record.running,
                             .stateChangeTimeout = TimeoutOf(call, record),
                             .currentCheckpoint = record.checkpoint,
                             .coins = record.coins};
    DescribeLadder(call, record.difficulty, info);
    for (const CoinPack& pack : call.content.challenge.coinPacks)
        info.prices.push_back({.coinAmount = pack.coins, .goldPrice = pack.gold});
    // Cards, decks and the enemy belong to a run, so between runs these lists stay empty.
    if (record.running) DescribeCards(call, record, info);
    return info;
}

void AddChallengeService(Routes& routes) {
    routes.Serve<wire::GameChallengeServiceMessage>("challenge");
    routes.Add(Info);
    routes.Add(UpdateDeck);
    routes.Add(BuyAndUse);
    routes.Add(BuyCoins);
    // The battles and the top list add their requests to the service that Serve opened above.
    AddChallengeBattles(routes);
    AddChallengeTop(routes);
}

}  // namespace mg::server
