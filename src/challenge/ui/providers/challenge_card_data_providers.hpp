// The items of the challenge windows' card lists: each carries one shared card record, so a change made to the record
// elsewhere shows at the next redraw, and whatever its list keeps per card. A rebuilt list reuses the item of a card
// of the same type and name, and so keeps that state.
#pragma once

#include "challenge/net/data/challenge_card_data.hpp"
#include "core/tasks/trigger.hpp"
#include "engine/scene/event.hpp"
#include "ui/kit/lists/base_scroll_items_list.hpp"

namespace mg::challenge {

// What slots, drags and previews work on: the card alone.
class IChallengeCardDataProvider : public ui::ScrollListDataProvider<ChallengeCardDataPtr> {
public:
    virtual ~IChallengeCardDataProvider() = default;

    const ChallengeCardDataPtr& Data() const { return data; }
    void SetData(ChallengeCardDataPtr record) { data = std::move(record); }

    // The list's matcher: the same card, by type and exact name.
    bool IsSameCard(const ChallengeCardData& card) const {
        return data && data->CardType == card.CardType && data->Name == card.Name;
    }
};

class SimpleChallengeCardDataProvider : public IChallengeCardDataProvider {
public:
    explicit SimpleChallengeCardDataProvider(ChallengeCardDataPtr challengeCardData) {
        data = std::move(challengeCardData);
    }
};

// The builder's collection: whether the card sits in the deck being built, and the key the list sorts by.
class CollectionChallengeCardDataProvider : public SimpleChallengeCardDataProvider {
public:
    using SimpleChallengeCardDataProvider::SimpleChallengeCardDataProvider;

    bool InDeck() const { return _inDeck; }
    void SetInDeck(bool inDeck) { _inDeck = inDeck; }
    int SortingWeight() const { return _sortingWeight; }
    void SetSortingWeight(int weight) { _sortingWeight = weight; }

private:
    bool _inDeck = false;
    int _sortingWeight = 0;
};

// The booster window's: chosen or not, and whether the booster has been used on it, which its cell shows once.
class SelectableChallengeCardDataProvider : public IChallengeCardDataProvider {
public:
    explicit SelectableChallengeCardDataProvider(ChallengeCardDataPtr challengeCardData) {
        data = std::move(challengeCardData);
    }

    Event<SelectableChallengeCardDataProvider&> OnSelectedChanged;

    bool IsSelected() const { return _isSelected; }
    bool IsActionApplied() const { return _isActionApplied; }
    // True once after each MarkActionApplied, for the cell to play its effect.
    core::Trigger& ActionAppliedTrigger() { return _actionAppliedTrigger; }

    void ToggleSelected() { ChangeSelected(!_isSelected); }
    // Raises also when the value stays.
    void ChangeSelected(bool isSelected) {
        _isSelected = isSelected;
        OnSelectedChanged.Raise(*this);
    }
    // Once applied, always applied.
    void MarkActionApplied() {
        _isActionApplied = true;
        _actionAppliedTrigger.Set();
    }

private:
    bool _isSelected = false;
    bool _isActionApplied = false;
    core::Trigger _actionAppliedTrigger;
};

}  // namespace mg::challenge
