// The heroes of the challenge's deck builder: a carousel of the player's run heroes, whose choice goes into the
// deck's hero slot, and the opponent's hero standing opposite.
#pragma once

#include <vector>

#include "challenge/net/data/challenge_card_data.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "ui/kit/lists/carousel.hpp"

namespace mg::game {
class CardsManager;
}

namespace mg::challenge {

class HeroSlot;
class IChallengeState;

struct ChallengeHeroesScrollCellItemData {
    ChallengeCardDataPtr ChallengeCardData;
};

using ChallengeHeroesScrollCellContext = ui::CellContextBase<ChallengeCardDataPtr>;

// Only the selected hero moves. It wears the skin chosen in the collection.
class ChallengeHeroesScrollCell
    : public ui::CellBase<ChallengeHeroesScrollCellItemData, ChallengeHeroesScrollCellContext, ChallengeCardDataPtr> {
public:
    using ItemData = ChallengeHeroesScrollCellItemData;
    using CellContext = ChallengeHeroesScrollCellContext;

    void UpdateContent(const ItemData& item) override;

protected:
    void Initialize() override;

private:
    game::CardsManager* _cardsManager = nullptr;
};

class ChallengeHeroesScrollView
    : public ui::ScrollViewBase<ChallengeHeroesScrollCellItemData, ChallengeHeroesScrollCellContext,
                                ChallengeCardDataPtr> {};

class ChallengeUserHeroesList : public Component {
public:
    // By the window while it wakes; both outlive the list.
    void Construct(IChallengeState& challengeState, HeroSlot& heroSlot);
    void Init();
    void CleanUp() { UnsubscribeFromEvents(); }

    // Once the deck's slots are filled: a deck saved without a hero takes the one the carousel shows, and so counts
    // as changed. False when the slot has a hero already, or the player has none.
    bool FillEmptyHeroSlot();

    static ChallengeHeroesScrollCellItemData ToScrollCellItemData(ChallengeCardDataPtr heroChallengeCardData) {
        return {std::move(heroChallengeCardData)};
    }

private:
    void OnStart() override { Init(); }
    void OnDestroy() override { UnsubscribeFromEvents(); }

    void InitHeroesList();
    void SubscribeToEvents();
    void UnsubscribeFromEvents() { _heroChanged.Reset(); }
    void HandleHeroSelectionChanged(int itemIndex);
    void HandleUserHeroChallengeCardDataChanged() { InitHeroesList(); }

    Handle<ChallengeHeroesScrollView> _heroesScrollView;
    IChallengeState* _challengeState = nullptr;
    Handle<HeroSlot> _heroSlot;
    Subscription _heroChanged;
};

// The opponent's hero always stands as a common hero in its first skin.
class ChallengeOpponentHeroPresenter : public Component {
public:
    void Construct(HeroSlot& heroSlot) { _heroSlot = &heroSlot; }
    void CleanUp();

private:
    void OnStart() override;
    void OnDestroy() override;
    void HandleHeroSlotDataChanged();
    void UpdateVisuals();

    Handle<ui::UnitSkeletonContainer> _heroSkeletonContainer;
    Handle<HeroSlot> _heroSlot;
    Subscription _slotChanged;
};

}  // namespace mg::challenge
