// The challenge's recycling card lists. A rebuild keeps the row of a card of the same type and name, so that its marks
// stay with it, and gives it the newest record.
#pragma once

#include <ranges>

#include "challenge/ui/providers/challenge_card_data_providers.hpp"
#include "ui/kit/lists/base_scroll_items_list.hpp"

namespace mg::challenge {

template <class TItem>
class BaseChallengeCardDataList : public ui::BaseScrollItemsList<TItem, ChallengeCardDataPtr> {
    using Base = ui::BaseScrollItemsList<TItem, ChallengeCardDataPtr>;

public:
    // The filter, the comparer and the template may be empty.
    void Construct(std::shared_ptr<typename Base::DataSource> itemsDataSource, typename Base::Filter itemsListFilter,
                   typename Base::Comparer itemsListComparer, Template itemsPrefab = {}) {
        Base::Construct(std::move(itemsDataSource), std::move(itemsListFilter), std::move(itemsListComparer),
                        &MatchExistingItemData, std::move(itemsPrefab));
    }

    static bool MatchExistingItemData(const TItem& challengeCardDataProvider,
                                      const ChallengeCardDataPtr& newUnitChallengeCardData) {
        const ChallengeCardDataPtr& held = challengeCardDataProvider.data;
        return held && newUnitChallengeCardData && held->CardType == newUnitChallengeCardData->CardType &&
               held->Name == newUnitChallengeCardData->Name;
    }
};

// The deck builder's units or spells.
class ChallengeCollectionCardsList : public BaseChallengeCardDataList<CollectionChallengeCardDataProvider> {};

// Cards to look at, as the battle's result shows them.
class ChallengeCardDataList : public BaseChallengeCardDataList<SimpleChallengeCardDataProvider> {};

// Cards to pick for a booster.
class SelectableChallengeCardDataList : public BaseChallengeCardDataList<SelectableChallengeCardDataProvider> {
public:
    // Walked when it is read, in list order; good until the next rebuild.
    auto GetSelected() const {
        return std::views::filter(ItemsList(), [](const auto& item) { return item->IsSelected(); });
    }
};

}  // namespace mg::challenge
