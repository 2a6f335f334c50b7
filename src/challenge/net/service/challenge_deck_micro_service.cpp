/*
 * Keeps the player's card records and both decks in step with the server and with the player's
 * collection. The description of a running challenge builds the records anew from the collection,
 * lays the run's state over them, places them, stores them and then rebuilds both decks. Battle
 * results and answers instead change the player's stored records in place, found by name. The user
 * deck shares its records with the state's lists, so places must be written before UpdateCardsData
 * picks the deck out of them. Changes in the collection reach the records only while a described
 * run is going on.
 */
#include "challenge/net/service/challenge_deck_micro_service.hpp"

#include <optional>

#include <fmt/format.h>

#include "challenge/net/data/challenge_data_extensions.hpp"
#include "challenge/net/data/challenge_deck.hpp"
#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_info_micro_service.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "core/logging/proto_extensions.hpp"
#include "engine/device/log.hpp"
#include "game/cards/cards_manager.hpp"

namespace mg::challenge {
namespace {

namespace wire = protocol::challenge;

using Service = ChallengeNetworkService;

// Two records A and B with a comma give "A,B (2)". The count at the end tells an empty list from a
// missing text.
std::string ListText(const ChallengeCards& records, std::string_view separator) {
    std::string text;
    for (const auto& record : records) {
        if (!text.empty()) text += separator;
        text += record->ToString();
    }
    return fmt::format("{} ({})", text, records.size());
}

// The pointers lead into the given list, so that list must outlive the result and stay unchanged
// meanwhile. The message's order is kept.
std::vector<const wire::ChallengeCard*> OfType(const protocol::List<wire::ChallengeCard>& cards, wire::CardType type) {
    std::vector<const wire::ChallengeCard*> found;
    for (const auto& card : cards) {
        if (card.type == type) found.push_back(&card);
    }
    return found;
}

const wire::ChallengeCard* FirstOfType(const protocol::List<wire::ChallengeCard>& cards, wire::CardType type) {
    const auto found = OfType(cards, type);
    return found.empty() ? nullptr : found.front();
}

}  // namespace

ChallengeDeckMicroService::ChallengeDeckMicroService(const ISendRequestProvider& service,
                                                     ChallengeState& challengeState, ChallengeDeck& userDeck,
                                                     ChallengeDeck& enemyDeck, const game::CardsManager& cardsManager)
    : NetworkMicroService(service),
      _challengeState(challengeState),
      _userDeck(userDeck),
      _enemyDeck(enemyDeck),
      _cardsManager(cardsManager),
      _challengeCardDataFactory(cardsManager) {}

// Scoped, so that a service that goes leaves nothing behind in the collection, which may outlive it.
void ChallengeDeckMicroService::OnRegistered() {
    _subscriptions.push_back(_challengeState.ApplyNewState.Subscribe(
        [this](const wire::ChallengeInfo& info) { HandleApplyNewState(info); }));
    _subscriptions.push_back(_challengeState.ApplyNewStateFromBattleResult.Subscribe(
        [this](const wire::ChallengeBattleResultNotify& result) { HandleApplyNewStateFromBattleResult(result); }));
    // The service holds the collection as const and otherwise only reads it; subscribing to its
    // events goes through a non-const reference.
    auto& collection = const_cast<game::CardsManager&>(_cardsManager);
    _subscriptions.push_back(collection.HeroCardInfoChanged.Subscribe(
        [this](const std::string& name) { HandleCollectionHeroCardChanged(name); }));
    _subscriptions.push_back(collection.UnitCardInfoChanged.Subscribe(
        [this](const std::string& name) { HandleCollectionUnitCardChanged(name); }));
    _subscriptions.push_back(collection.SpellCardInfoChanged.Subscribe(
        [this](const std::string& name) { HandleCollectionSpellCardChanged(name); }));
}

void ChallengeDeckMicroService::OnUnregistered() {
    // The handlers capture this, so the subscriptions must not outlast the service.
    _subscriptions.clear();
}

// True means that the message was dealt with here, also when the answer in it was a failure and
// changed nothing. Only the first part found is handled.
bool ChallengeDeckMicroService::HandleServerMessage(const wire::GameChallengeServiceMessage& message) {
    if (message.buyAndUseProductResponse) {
        HandleUseProductResponse(*message.buyAndUseProductResponse);
        return true;
    }
    if (message.updateDeckResponse) {
        HandleUpdateDeckResponse(*message.updateDeckResponse);
        return true;
    }
    return false;
}

// Makes the given cards the whole deck for one type of record. With A at 1 and B at 2, a message
// that has only B at 1 leaves A at 0 and B at 1. The records change in place and no event is
// raised, so the caller has to rebuild the deck or store the list afterwards.
void ChallengeDeckMicroService::AssignDeckIndexes(const ChallengeCards& challengeCardsData,
                                                  const std::vector<const wire::ChallengeCard*>& challengeCardsInDeck) {
    std::string dump;
    for (const auto* card : challengeCardsInDeck) dump += core::ProtoToString(*card);
    Service::Log("challengeCardsInDeck: {}", dump);
    // Without this reset a card that the new deck no longer names would keep its old place and
    // stay in the deck.
    for (const auto& record : challengeCardsData) record->PlaceOrIndexInDeck = 0;
    for (const auto* card : challengeCardsInDeck) {
        const auto record = ChallengeDataExtensions::FindByName(challengeCardsData, card->name);
        // A card that the list does not hold is passed over; the others are still placed.
        if (!record) continue;
        record->PlaceOrIndexInDeck = card->placeOrIndex;
        Service::Log("applying index {} to card: {} proto={}", card->placeOrIndex, record->ToString(),
                     core::ProtoToString(*card));
    }
}

void ChallengeDeckMicroService::ChangeHeroInDeck(const ChallengeCards& allHeroes,
                                                 const wire::ChallengeCard* heroCardFromDeck) {
    // Without a hero in the message all heroes go to place 0, and the next rebuild leaves the deck
    // with none.
    if (!heroCardFromDeck) return AssignDeckIndexes(allHeroes, {});
    // The message is const, so the helper sets the place on a local copy. The copy lives until
    // AssignDeckIndexes, which gets a pointer to it, has returned.
    wire::ChallengeCard hero = *heroCardFromDeck;
    ChallengeHelper::ForceAssignPlaceOrIndexForDeckHero(hero);
    AssignDeckIndexes(allHeroes, {&hero});
}

// Writes the run's state into the records that have the same name; a card without a record is
// logged and skipped. Nobody is notified, so a caller that works on stored records must raise the
// events itself.
void ChallengeDeckMicroService::ModifyChallengeCardData(const ChallengeCards& challengeCardsData,
                                                        const CardList& modifiedChallengeCards) {
    for (const auto& card : modifiedChallengeCards) {
        if (const auto record = ChallengeDataExtensions::FindByName(challengeCardsData, card.name)) {
            ChallengeDataExtensions::ApplyChallengeData(*record, card);
        } else {
            Service::LogError("challengeCardDataToModify not found, the given one is: {}", core::ProtoToString(card));
        }
    }
}

void ChallengeDeckMicroService::HandleApplyNewState(const wire::ChallengeInfo& challengeInfo) {
    if (!challengeInfo.isRunning) {
        LogInfo("Challenge is not running at the given moment: stateChangeTimeout={}", challengeInfo.stateChangeTimeout);
        return InitNotRunningChallengeData();
    }
    CreateAllChallengeCardsDataFromChallengeInfo(challengeInfo);
}

// The emptied lists still count as sent: HasUserCards gives true afterwards, unlike before the
// first description.
void ChallengeDeckMicroService::InitNotRunningChallengeData() {
    _challengeState.ChangeUserHeroes({});
    _challengeState.ChangeUserUnits({});
    _challengeState.ChangeUserSpells({});
}

void ChallengeDeckMicroService::CreateAllChallengeCardsDataFromChallengeInfo(const wire::ChallengeInfo& info) {
    auto heroes = _challengeCardDataFactory.CreateHeroesChallengeCardDataFromCollection();
    // Heroes get a place but no state of the run: units and spells alone go through
    // ModifyChallengeCardData below.
    ChangeHeroInDeck(heroes, FirstOfType(info.userDeck, wire::CardType::HERO));
    _challengeState.ChangeUserHeroes(std::move(heroes));

    // Works on records that the state does not hold yet, so listeners see them only once they are
    // complete, when the result is passed to a Change method.
    const auto rebuild = [&](ChallengeCards records, const CardList& runState, wire::CardType type,
                             std::string_view name) {
        Service::Log("{}: new ChallengeCardData={}", name, ListText(records, ",\n"));
        ModifyChallengeCardData(records, runState);
        Service::Log("{}: modified ChallengeCardData={}", name, ListText(records, ",\n"));
        // Comes after the run's state because it writes the place of every record: whatever the
        // step before left there, the deck list decides.
        AssignDeckIndexes(records, OfType(info.userDeck, type));
        Service::Log("{}: applied deck indexes ChallengeCardData={}", name, ListText(records, ",\n"));
        return records;
    };
    _challengeState.ChangeUserUnits(rebuild(_challengeCardDataFactory.CreateUnitsChallengeCardDataFromCollection(),
                                            info.userUnits, wire::CardType::UNIT, "RebuildUnits"));
    _challengeState.ChangeUserSpells(rebuild(_challengeCardDataFactory.CreateSpellsChallengeCardDataFromCollection(),
                                             info.dropoutsSpells, wire::CardType::SPELL, "RebuildSpells"));

    // Needs all three lists stored, since the deck is picked out of them. Listeners to the card
    // events raised above still find the deck of before.
    _userDeck.UpdateCardsData(_challengeState.UserHeroes(), _challengeState.UserUnits(), _challengeState.UserSpells());
    UpdateOpponentDeck(info.enemyDeck);
}

void ChallengeDeckMicroService::UpdateOpponentDeck(CardList opponentDeck) {
    const auto heroes = ChallengeCardDataFactory::CreateOpponentHeroesChallengeCardData(opponentDeck);
    const auto units = ChallengeCardDataFactory::CreateOpponentUnitsChallengeCardData(opponentDeck);
    LogInfo("RebuildOpponentDeck(): opponentDeckHeroes={} opponentDeckUnits={}", ListText(heroes, ","),
            ListText(units, ",\n"));
    // The opponent gets no spells: the empty list clears that part of the deck on every rebuild.
    _enemyDeck.UpdateCardsData(heroes, units, {});
}

// Expects the complete deck, not a difference: a message with units alone takes the hero and all
// spells out. The stored records are changed in place without card events; OnDeckChanged, raised
// by the rebuild, is the only notice.
void ChallengeDeckMicroService::UpdateUserDeck(const CardList& newUserDeckCards) {
    ChangeHeroInDeck(_challengeState.UserHeroes(), FirstOfType(newUserDeckCards, wire::CardType::HERO));
    AssignDeckIndexes(_challengeState.UserUnits(), OfType(newUserDeckCards, wire::CardType::UNIT));
    AssignDeckIndexes(_challengeState.UserSpells(), OfType(newUserDeckCards, wire::CardType::SPELL));
    _userDeck.UpdateCardsData(_challengeState.UserHeroes(), _challengeState.UserUnits(), _challengeState.UserSpells());
}

// False as long as any of the three lists has never been sent. The cards in the named lists serve
// the warning alone, and when they are all empty nothing is logged.
bool ChallengeDeckMicroService::HasUserCards(const char* what, const std::vector<const CardList*>& named) const {
    if (_challengeState.HasUserCards()) return true;
    std::string names;
    for (const auto* list : named) {
        for (const auto& card : *list) names += (names.empty() ? "" : ", ") + card.name;
    }
    if (!names.empty()) Service::LogWarning("{} before the run's description: cannot place {}", what, names);
    return false;
}

// A result before any description has no cards of the player to change: the user deck is rebuilt empty, and the
// opponent's deck from the result alone.
void ChallengeDeckMicroService::HandleApplyNewStateFromBattleResult(const wire::ChallengeBattleResultNotify& result) {
    if (HasUserCards("A battle result", {&result.userUnits, &result.dropoutsSpells, &result.userDeck})) {
        ModifyChallengeCardData(_challengeState.UserUnits(), result.userUnits);
        // The records were changed in place, which raises nothing. Passing the list back stores a
        // copy with the same records and raises their events.
        _challengeState.ChangeUserUnits(_challengeState.UserUnits());
        ModifyChallengeCardData(_challengeState.UserSpells(), result.dropoutsSpells);
        _challengeState.ChangeUserSpells(_challengeState.UserSpells());
    }
    // Follows the changes above, so that listeners to OnDeckChanged read units and spells with the
    // result's values already in them.
    UpdateUserDeck(result.userDeck);
    UpdateOpponentDeck(result.enemyDeck);
}

void ChallengeDeckMicroService::HandleUseProductResponse(const wire::BuyAndUseProductResponse& response) {
    if (!protocol::IsOk(response)) return;
    if (!HasUserCards("A booster answer", {&response.userCard})) return;
    // The deck is not rebuilt: it shares the records, so the new values show in it, but
    // OnDeckChanged is not raised.
    ChangeChallengeCards(response.userCard);
}

void ChallengeDeckMicroService::HandleUpdateDeckResponse(const wire::UpdateDeckResponse& response) {
    if (!protocol::IsOk(response)) return;
    // Called for its warning only. The deck is rebuilt either way, and from lists never sent it
    // comes out empty.
    HasUserCards("A deck answer", {&response.userDeck});
    UpdateUserDeck(response.userDeck);
}

// Null only for a type outside the three. A list not sent yet comes as the state's empty one, in
// which no name is found.
const ChallengeCards* ChallengeDeckMicroService::GetChallengeCards(wire::CardType type) const {
    switch (type) {
        case wire::CardType::HERO: return &_challengeState.UserHeroes();
        case wire::CardType::UNIT: return &_challengeState.UserUnits();
        case wire::CardType::SPELL: return &_challengeState.UserSpells();
    }
    return nullptr;
}

// A spell named in a booster answer is usable again, whatever health the answer gives it.
void ChallengeDeckMicroService::ChangeChallengeCards(const CardList& changedCards) {
    ChallengeCards changed;
    // A copy of each card, since the health of a spell is overwritten before it is applied.
    for (wire::ChallengeCard card : changedCards) {
        if (card.type == wire::CardType::SPELL) card.currHealth = 1;
        const auto* records = GetChallengeCards(card.type);
        if (!records) {
            Service::LogError("A changed card of no known type: {}", core::ProtoToString(card));
            continue;
        }
        // A name that is not in its list is dropped without a log line and does not appear in the
        // batch.
        if (const auto record = ChallengeDataExtensions::FindByName(*records, card.name)) {
            ChallengeDataExtensions::ApplyChallengeData(*record, card);
            changed.push_back(record);
        }
    }
    // One batch after the loop, so a listener to any of the cards finds all of them changed. The
    // list event comes even when no card was found.
    _challengeState.NotifyChallengeCardsChanged(changed);
}

void ChallengeDeckMicroService::ChangeUserHeroesList(ChallengeCards heroes) {
    _challengeState.ChangeUserHeroes(std::move(heroes));
}

void ChallengeDeckMicroService::ChangeUserUnitsList(ChallengeCards units) {
    _challengeState.ChangeUserUnits(std::move(units));
}

void ChallengeDeckMicroService::ChangeUserSpellsList(ChallengeCards spells) {
    _challengeState.ChangeUserSpells(std::move(spells));
}

// Takes no spell out of the list: it applies the given state to the records of the same name and
// raises no event.
void ChallengeDeckMicroService::RemoveDroppedSpells(const CardList& dropoutsSpells) {
    ModifyChallengeCardData(_challengeState.UserSpells(), dropoutsSpells);
}

// Both are needed. While the first description is being applied IsRunning is already true but
// IsInitialized is not, so the collection cannot touch records that are just being built.
bool ChallengeDeckMicroService::CanModifyChallengeStateCards() const {
    return _challengeState.IsInitialized() && _challengeState.IsRunning();
}

// A card that the player gains during a run joins its list, but not the deck.
template <class Info>
void ChallengeDeckMicroService::FollowCollectionCard(const char* handler, const std::string& name,
                                                     const std::shared_ptr<Info>& info,
                                                     const ChallengeCards& records,
                                                     void (ChallengeState::*change)(ChallengeCards),
                                                     void (*apply)(ChallengeCardData&, const Info&)) {
    // Shared by the three collection handlers, which differ in the list, the Change method and the
    // function that copies the info over. Outside a described, running challenge the change is
    // only logged; the next description of a running one builds its records from the collection
    // anyway.
    if (!CanModifyChallengeStateCards()) return Service::Log("{} skipped", handler);
    if (!info) return;
    auto record = ChallengeDataExtensions::FindByName(records, name);
    if (record) {
        apply(*record, *info);
    } else if (info->isNewCard) {
        record = ChallengeCardDataFactory::CreateHumanChallengeCardData(*info);
        apply(*record, *info);
        // The list is a const reference to the state's own, so it grows as a copy that then
        // replaces it.
        auto grown = records;
        grown.push_back(record);
        (_challengeState.*change)(std::move(grown));
    } else {
        return;
    }
    // For a card that was already listed this is the only notice, as its record was changed in
    // place.
    _challengeState.NotifyChallengeCardsChanged({record});
}

void ChallengeDeckMicroService::HandleCollectionHeroCardChanged(const std::string& name) {
    FollowCollectionCard("HandleCollectionHeroCardChanged", name, _cardsManager.GetHeroCardInfo(name),
                         _challengeState.UserHeroes(), &ChallengeState::ChangeUserHeroes,
                         &ChallengeDataExtensions::ApplyHeroCardInfo);
}

// A unit's health in the run goes with its level, and only the server knows what its wounds and buffs make of a new
// one: the run is asked for again rather than shown with the health of the level before.
void ChallengeDeckMicroService::HandleCollectionUnitCardChanged(const std::string& name) {
    // Looks the record up anew on each call and returns the level as a number. A record kept from
    // before would not do: it is changed in place and would show the new level on both sides.
    const auto levelOf = [&]() -> std::optional<int> {
        const auto record = ChallengeDataExtensions::FindByName(_challengeState.UserUnits(), name);
        return record ? std::optional(record->Level) : std::nullopt;
    };
    const std::optional<int> before = levelOf();
    FollowCollectionCard("HandleCollectionUnitCardChanged", name, _cardsManager.GetUnitCardInfo(name),
                         _challengeState.UserUnits(), &ChallengeState::ChangeUserUnits,
                         &ChallengeDataExtensions::ApplyUnitCardInfo);
    const std::optional<int> after = levelOf();
    // From level 3 to 4 the run is asked for. A unit just added has no level before, and a change
    // skipped outside a run leaves both levels equal, so neither asks.
    if (!before || !after || *before == *after) return;
    Service::Log("HandleCollectionUnitCardChanged: {} is now at level {}, the run is asked for again", name, *after);
    // Without a registered info service the new level stays applied and no request goes out.
    if (auto* info = OwningService().GetMicroService<ChallengeInfoMicroService>()) info->RefreshChallengeInfoFromServer();
}

// Unlike for units, a new level does not lead to a request here; the collection's info is applied
// and notified, and that is all.
void ChallengeDeckMicroService::HandleCollectionSpellCardChanged(const std::string& name) {
    FollowCollectionCard("HandleCollectionSpellCardChanged", name, _cardsManager.GetSpellCardInfo(name),
                         _challengeState.UserSpells(), &ChallengeState::ChangeUserSpells,
                         &ChallengeDataExtensions::ApplySpellCardInfo);
}

}  // namespace mg::challenge
