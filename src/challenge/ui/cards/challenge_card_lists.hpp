// The challenge's recycling card lists. A rebuild keeps the row of a card of the same type and name, so that its marks
// stay with it, and gives it the newest record.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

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

// The selected items of a list, found afresh at every walk.
class SelectedChallengeCards {
public:
    using Items = std::vector<std::shared_ptr<SelectableChallengeCardDataProvider>>;

    class iterator {
    public:
        using value_type = std::shared_ptr<SelectableChallengeCardDataProvider>;
        using difference_type = std::ptrdiff_t;

        iterator() = default;
        iterator(Items::const_iterator at, Items::const_iterator end) : _at(at), _end(end) { Skip(); }
        const value_type& operator*() const { return *_at; }
        iterator& operator++() {
            ++_at;
            Skip();
            return *this;
        }
        iterator operator++(int) {
            iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const iterator& other) const { return _at == other._at; }

    private:
        void Skip() {
            while (_at != _end && !(*_at)->IsSelected()) ++_at;
        }

        Items::const_iterator _at, _end;
    };

    explicit SelectedChallengeCards(const Items& items) : _items(&items) {}
    iterator begin() const { return {_items->begin(), _items->end()}; }
    iterator end() const { return {_items->end(), _items->end()}; }

private:
    const Items* _items;
};

// Cards to pick for a booster.
class SelectableChallengeCardDataList : public BaseChallengeCardDataList<SelectableChallengeCardDataProvider> {
public:
    // In list order; good until the next rebuild.
    SelectedChallengeCards GetSelected() const { return SelectedChallengeCards(ItemsList()); }
};

}  // namespace mg::challenge
