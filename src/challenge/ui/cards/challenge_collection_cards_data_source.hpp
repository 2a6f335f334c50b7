// The deck builder's source of the run's units or spells: it marks the cards that stand in the deck being built, and
// asks its list to rebuild when the deck's slots or the run's cards of its type change.
#pragma once

#include <vector>

#include "challenge/ui/builder/deck_slots.hpp"
#include "challenge/ui/cards/challenge_card_data_sources.hpp"
#include "engine/scene/event.hpp"

namespace mg::challenge {

class IChallengeState;

class ChallengeCollectionCardsDataSource
    : public ui::IScrollItemsDataChangeTracker,
      public ui::IScrollItemsDataChangeNotifier,
      public ui::IScrollItemsDataSource<CollectionChallengeCardDataProvider, ChallengeCardDataPtr>,
      public ui::IScrollRebuildableItemsDataSource<CollectionChallengeCardDataProvider, ChallengeCardDataPtr> {
public:
    using SortingWeightFunc = std::function<int(const ChallengeCardData&)>;

    // The state outlives the source. Either function may be empty.
    ChallengeCollectionCardsDataSource(IChallengeState& challengeState, CardType cardType,
                                       ChallengeCardDataListProvider userChallengeCardDataListProvider,
                                       SortingWeightFunc sortingWeightFunc,
                                       std::vector<Handle<ChallengeCardSlot>> userDeckSlots);

    std::vector<ChallengeCardDataPtr> FetchNewItemsDataList() override;
    std::shared_ptr<CollectionChallengeCardDataProvider> CreateItem(const ChallengeCardDataPtr& itemData) override;
    void RebuildItem(CollectionChallengeCardDataProvider& item, const ChallengeCardDataPtr& itemData) override;
    void SubscribeToEvents() override;
    void UnsubscribeFromEvents() override;

    // Whether a slot of the deck holds a card of this name.
    bool IsInDeck(const ChallengeCardDataPtr& itemData) const;
    int SortingWeight(const ChallengeCardDataPtr& itemData) const;

private:
    void HandleUserChallengeCardsListChanged(const std::vector<ChallengeCardDataPtr>& changedCardsList);
    void HandleSlotDataChanged() { OnItemsDataChanged.Raise(); }

    IChallengeState& _challengeState;
    CardType _cardType;
    ChallengeCardDataListProvider _userChallengeCardDataListProvider;
    SortingWeightFunc _sortingWeightFunc;
    std::vector<Handle<ChallengeCardSlot>> _userDeckSlots;
    std::vector<Subscription> _subscriptions;
};

}  // namespace mg::challenge
