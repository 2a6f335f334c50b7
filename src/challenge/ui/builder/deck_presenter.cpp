/*
 * Carries a deck's cards one way, from the deck to the slots and from each unit or spell slot to
 * its preview. Construct supplies the deck and the preview factory and has to come before Init,
 * which builds the previews once, fills the slots and subscribes to the deck. Each deck change
 * then rewrites the slots, and OnDataChanged passes the new card to the preview. The deck itself
 * is only read here.
 */
#include "challenge/ui/builder/deck_presenter.hpp"

#include <algorithm>

#include "challenge/net/data/challenge_card_data.hpp"
#include "challenge/net/data/challenge_deck.hpp"
#include "challenge/ui/cards/card_controllers.hpp"
#include "challenge/ui/cards/challenge_card_preview_factory.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::challenge {

MG_COMPONENT(DeckPresenter, Component, _heroSlot, _unitsSlots, _spellsSlots);

namespace {

// The first card of the list at that place.
ChallengeCardDataPtr AtPlace(const auto& cards, int place) {
    // With cards at places 0, 2 and 2, place 2 gives the earlier of the two and place 1 gives
    // null, which empties the slot.
    const auto found = std::ranges::find_if(
        cards, [place](const ChallengeCardDataPtr& card) { return card && card->PlaceOrIndexInDeck == place; });
    return found == cards.end() ? nullptr : *found;
}

}  // namespace

void DeckPresenter::Construct(Handle<ChallengeCardPreviewFactory> challengeCardPreviewFactory,
                              IChallengeDeck& challengeDeck) {
    _challengeCardPreviewFactory = std::move(challengeCardPreviewFactory);
    _challengeDeck = &challengeDeck;
}

void DeckPresenter::Init() {
    InitSlots();
    SubscribeToEvents();
}

UnitChallengeCardController& DeckPresenter::CreateUnitCardController(const ChallengeCardDataPtr& unitCardData,
                                                                     SceneObject& root) const {
    return _challengeCardPreviewFactory->CreateUnitPreview(unitCardData, &root);
}

SpellChallengeCardController& DeckPresenter::CreateSpellCardController(const ChallengeCardDataPtr& spellCardData,
                                                                       SceneObject& root) const {
    return _challengeCardPreviewFactory->CreateSpellPreview(spellCardData, &root);
}

void DeckPresenter::InitSlots() {
    if (!_challengeDeck) throw std::logic_error(Object().Path() + ": the deck presenter starts before its Construct");
    // A second Init only fills the slots again; their previews follow them already.
    if (!std::exchange(_filled, true)) {
        // Init can run more than once, since OnStart calls it too. Without the flag, each run
        // would put another preview into every slot.
        CreatePreviewsInUnitsSlots();
        CreatePreviewsInSpellsSlots();
    }
    UpdateSlotsDataFromDeck();
}

void DeckPresenter::CreatePreviewsInUnitsSlots() {
    for (const Handle<UnitSlot>& slot : _unitsSlots) {
        // An empty slot gets a preview too, built with null data, so that a card arriving later
        // only needs Init on it. The lambda holds a handle and checks it, because the preview's
        // object can be destroyed while the subscription still stands.
        Handle preview(&CreateUnitCardController(GetUnitDataForSlot(slot->Id()), slot->ContentRoot()));
        _previewUpdates.push_back(slot->OnDataChanged.Subscribe([preview](const ChallengeCardDataPtr& card) {
            if (preview) preview->Init(card);
        }));
    }
}

void DeckPresenter::CreatePreviewsInSpellsSlots() {
    for (const Handle<SpellSlot>& slot : _spellsSlots) {
        Handle preview(&CreateSpellCardController(GetSpellDataForSlot(slot->Id()), slot->ContentRoot()));
        _previewUpdates.push_back(slot->OnDataChanged.Subscribe([preview](const ChallengeCardDataPtr& card) {
            if (preview) preview->Init(card);
        }));
    }
}

void DeckPresenter::UpdateSlotsDataFromDeck() {
    UpdateHeroSlotDataFromDeck();
    UpdateUnitsSlotsDataFromDeck();
    UpdateSpellsSlotsDataFromDeck();
}

void DeckPresenter::UpdateHeroSlotDataFromDeck() {
    // The hero needs no search by place, and no preview is created for it here.
    if (_heroSlot) _heroSlot->ChangeData(_challengeDeck->Hero());
}

void DeckPresenter::UpdateUnitsSlotsDataFromDeck() {
    // Every slot is written, not just the changed ones: a slot whose card left the deck gets null,
    // and a card dropped into a slot but not yet in the deck is replaced.
    for (const Handle<UnitSlot>& slot : _unitsSlots) slot->ChangeData(GetUnitDataForSlot(slot->Id()));
}

void DeckPresenter::UpdateSpellsSlotsDataFromDeck() {
    for (const Handle<SpellSlot>& slot : _spellsSlots) slot->ChangeData(GetSpellDataForSlot(slot->Id()));
}

ChallengeCardDataPtr DeckPresenter::GetUnitDataForSlot(int slotId) const {
    return AtPlace(_challengeDeck->Units(), slotId);
}

ChallengeCardDataPtr DeckPresenter::GetSpellDataForSlot(int slotId) const {
    return AtPlace(_challengeDeck->Spells(), slotId);
}

void DeckPresenter::HandleDeckChanged() {
    UpdateSlotsDataFromDeck();
}

void DeckPresenter::SubscribeToEvents() {
    _deckChanged = _challengeDeck->OnDeckChanged.Subscribe([this] { HandleDeckChanged(); });
}

void DeckPresenter::UnsubscribeFromEvents() {
    _deckChanged.Reset();
}

// The slots are emptied while the preview subscriptions still stand, so each preview receives null
// before its object is destroyed. The subscriptions go afterwards.
void DeckPresenter::CleanUp() {
    if (_heroSlot) _heroSlot->CleanUp();
    for (const Handle<UnitSlot>& slot : _unitsSlots) {
        if (slot) slot->CleanUp();
    }
    for (const Handle<SpellSlot>& slot : _spellsSlots) {
        if (slot) slot->CleanUp();
    }
    _previewUpdates.clear();
    UnsubscribeFromEvents();
}

}  // namespace mg::challenge
