/*
 * Supplies a scroll list with the challenge cards of one type and tells it when to read them
 * again. The cards come from the provider function on each fetch, and CreateItem wraps one card in
 * an item that also carries two derived values, its deck mark and its sorting weight. Changes in
 * the challenge state or in a deck slot raise OnItemsDataChanged, which carries no data, so the
 * list has to come back through the fetch and rebuild calls.
 */
#include "challenge/ui/cards/challenge_collection_cards_data_source.hpp"

#include <algorithm>

#include "challenge/net/data/challenge_state.hpp"

namespace mg::challenge {

ChallengeCollectionCardsDataSource::ChallengeCollectionCardsDataSource(
    IChallengeState& challengeState, CardType cardType, ChallengeCardDataListProvider userChallengeCardDataListProvider,
    SortingWeightFunc sortingWeightFunc, std::vector<Handle<ChallengeCardSlot>> userDeckSlots)
    : _challengeState(challengeState),
      _cardType(cardType),
      _userChallengeCardDataListProvider(std::move(userChallengeCardDataListProvider)),
      _sortingWeightFunc(std::move(sortingWeightFunc)),
      _userDeckSlots(std::move(userDeckSlots)) {}

std::vector<ChallengeCardDataPtr> ChallengeCollectionCardsDataSource::FetchNewItemsDataList() {
    return _userChallengeCardDataListProvider ? _userChallengeCardDataListProvider()
                                              : std::vector<ChallengeCardDataPtr>();
}

std::shared_ptr<CollectionChallengeCardDataProvider> ChallengeCollectionCardsDataSource::CreateItem(
    const ChallengeCardDataPtr& itemData) {
    auto item = std::make_shared<CollectionChallengeCardDataProvider>(itemData);
    RebuildItem(*item, itemData);
    return item;
}

// CreateItem goes through here as well, so new and reused items get their derived values the same
// way. The card inside the item is not replaced.
void ChallengeCollectionCardsDataSource::RebuildItem(CollectionChallengeCardDataProvider& item,
                                                     const ChallengeCardDataPtr& itemData) {
    item.SetInDeck(IsInDeck(itemData));
    item.SetSortingWeight(SortingWeight(itemData));
}

bool ChallengeCollectionCardsDataSource::IsInDeck(const ChallengeCardDataPtr& itemData) const {
    if (!itemData) return false;
    // A slot that is already gone, as in the window's own destruction, holds nothing.
    return std::ranges::any_of(_userDeckSlots, [&](const Handle<ChallengeCardSlot>& slot) {
        // Cards are matched by name, so two different objects for the same card count as one. The
        // handle is tested before it is followed.
        return slot && slot->HasData() && slot->Data()->Name == itemData->Name;
    });
}

int ChallengeCollectionCardsDataSource::SortingWeight(const ChallengeCardDataPtr& itemData) const {
    // Without a function or a card the weight is 0, so with no function all cards weigh the same.
    return _sortingWeightFunc && itemData ? _sortingWeightFunc(*itemData) : 0;
}

void ChallengeCollectionCardsDataSource::SubscribeToEvents() {
    // Dropping the old subscriptions first makes a second call harmless; otherwise one change
    // would raise the event twice.
    UnsubscribeFromEvents();
    _subscriptions.push_back(_challengeState.OnUserChallengeCardsListChanged.Subscribe(
        [this](const std::vector<ChallengeCardDataPtr>& changed) { HandleUserChallengeCardsListChanged(changed); }));
    for (const Handle<ChallengeCardSlot>& slot : _userDeckSlots) {
        if (slot) _subscriptions.push_back(slot->OnDataChanged.Subscribe([this] { HandleSlotDataChanged(); }));
    }
}

void ChallengeCollectionCardsDataSource::UnsubscribeFromEvents() {
    _subscriptions.clear();
}

void ChallengeCollectionCardsDataSource::HandleUserChallengeCardsListChanged(
    const std::vector<ChallengeCardDataPtr>& changedCardsList) {
    // One card of this type is enough. An empty list, or one with just null entries and other
    // types, raises nothing.
    const bool concernsThisType = std::ranges::any_of(
        changedCardsList, [this](const ChallengeCardDataPtr& card) { return card && card->CardType == _cardType; });
    if (concernsThisType) OnItemsDataChanged.Raise();
}

}  // namespace mg::challenge
