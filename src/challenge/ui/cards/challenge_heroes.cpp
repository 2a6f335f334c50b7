/*
 * Fills the hero carousel from the challenge state, selects the hero saved in the deck and writes
 * later picks into the hero slot; a separate presenter draws whatever hero its own slot holds. The
 * slot is the meeting point: the list writes to it, while the presenter listens to its
 * OnDataChanged and redraws. Construct has to come before OnStart for the list, because Init needs
 * the state.
 */
#include "challenge/ui/cards/challenge_heroes.hpp"

#include <algorithm>

#include "challenge/net/data/challenge_state.hpp"
#include "challenge/ui/builder/deck_slots.hpp"
#include "engine/reflection/describe.hpp"
#include "game/cards/cards_manager.hpp"
#include "ui/kit/cards/card_skeleton_pools.hpp"
#include "ui/kit/cards/unit_skeleton_container.hpp"

namespace mg::challenge {

MG_COMPONENT(ChallengeHeroesScrollCell, ui::CarouselCell);
MG_COMPONENT(ChallengeHeroesScrollView, ui::Carousel);
MG_COMPONENT(ChallengeUserHeroesList, Component, _heroesScrollView);
MG_COMPONENT(ChallengeOpponentHeroPresenter, Component, _heroSkeletonContainer);

void ChallengeHeroesScrollCell::Initialize() {
    _cardsManager = &game::CardsManager::Current();
    CellBase::Initialize();
}

void ChallengeHeroesScrollCell::UpdateContent(const ItemData& item) {
    const game::HeroCardPtr info =
        item.ChallengeCardData && _cardsManager ? _cardsManager->GetHeroCardInfo(item.ChallengeCardData->Name) : nullptr;
    // No card, no manager or an unknown name all end here. Clearing matters because the cell may
    // still show the hero of an earlier item.
    if (!info) return _unitSkeletonContainer->Clear();
    const auto& heroCard = info->heroCard.OrDefault();
    _unitSkeletonContainer->Init(heroCard.name, heroCard.heroClass, false, info->skinNumber);
    if (ui::UnitSkeletonUI* unit = _unitSkeletonContainer->CurrentUnit()) {
        unit->SetFreeze(Index() != Context().selectedIndex);
    }
}

void ChallengeUserHeroesList::Construct(IChallengeState& challengeState, HeroSlot& heroSlot) {
    _challengeState = &challengeState;
    _heroSlot = &heroSlot;
}

void ChallengeUserHeroesList::Init() {
    InitHeroesList();
    SubscribeToEvents();
}

void ChallengeUserHeroesList::InitHeroesList() {
    // OnStart runs Init, so a list that was not constructed by then stops here instead of
    // following a null state.
    if (!_challengeState) throw std::logic_error(Object().Path() + " was not given the challenge's state");
    std::vector<ChallengeHeroesScrollCellItemData> items;
    for (const ChallengeCardDataPtr& hero : _challengeState->UserHeroes()) items.push_back(ToScrollCellItemData(hero));

    // A deck saved without a hero has no name to look for.
    const ChallengeCardDataPtr savedHero = _challengeState->UserDeck().Hero();
    // The saved hero is looked up by name, since the deck and the hero list may hold different
    // objects for it. With no saved hero each test fails and the search ends at items.end().
    const auto saved = std::ranges::find_if(items, [&](const ChallengeHeroesScrollCellItemData& item) {
        return savedHero && item.ChallengeCardData && item.ChallengeCardData->Name == savedHero->Name;
    });
    // The position becomes the carousel index: with heroes A, B and C and B saved, it is 1. A hero
    // that is not found gives -1.
    const int index = saved == items.end() ? -1 : int(saved - items.begin());

    _heroesScrollView->UpdateData(savedHero, std::move(items));
    _heroesScrollView->SelectCell(index, true, false);
    // Set last, so on the first run a callback raised while the saved hero is being selected finds
    // no handler here and does not write to the slot. The items must go in before SelectCell,
    // because the index refers to them.
    _heroesScrollView->OnSelectionChanged([this](int itemIndex) { HandleHeroSelectionChanged(itemIndex); });
}

bool ChallengeUserHeroesList::FillEmptyHeroSlot() {
    // A hero already in the slot is never overwritten here, so a second call after a successful
    // one returns false.
    if (!_heroSlot || _heroSlot->HasData()) return false;
    const ChallengeHeroesScrollCellItemData* item = _heroesScrollView->GetItem(_heroesScrollView->SelectedIndex());
    if (!item || !item->ChallengeCardData) return false;
    _heroSlot->ChangeData(item->ChallengeCardData);
    return true;
}

void ChallengeUserHeroesList::SubscribeToEvents() {
    // The callback captures this, so the subscription is kept in a field that OnDestroy and
    // CleanUp reset.
    _heroChanged = _challengeState->OnUserHeroChallengeCardDataChanged.Subscribe(
        [this] { HandleUserHeroChallengeCardDataChanged(); });
}

void ChallengeUserHeroesList::HandleHeroSelectionChanged(int itemIndex) {
    const ChallengeHeroesScrollCellItemData* item = _heroesScrollView->GetItem(itemIndex);
    if (_heroSlot && item) _heroSlot->ChangeData(item->ChallengeCardData);
}

void ChallengeOpponentHeroPresenter::CleanUp() {
    if (_heroSkeletonContainer) _heroSkeletonContainer->Clear();
}

void ChallengeOpponentHeroPresenter::OnStart() {
    // Drawn once by hand, because the subscription reports later changes and not what the slot
    // holds already.
    UpdateVisuals();
    if (_heroSlot) _slotChanged = _heroSlot->OnDataChanged.Subscribe([this] { HandleHeroSlotDataChanged(); });
}

void ChallengeOpponentHeroPresenter::HandleHeroSlotDataChanged() {
    UpdateVisuals();
}

void ChallengeOpponentHeroPresenter::OnDestroy() {
    CleanUp();
    _slotChanged.Reset();
}

void ChallengeOpponentHeroPresenter::UpdateVisuals() {
    // The window's own destruction may empty the slot after the figure's place is gone.
    if (!_heroSkeletonContainer) return;
    if (!_heroSlot || _heroSlot->Empty()) return _heroSkeletonContainer->Clear();
    _heroSkeletonContainer->Init(_heroSlot->Data()->Name, protocol::card::HeroClass::COMMON, false, 0);
}

}  // namespace mg::challenge
