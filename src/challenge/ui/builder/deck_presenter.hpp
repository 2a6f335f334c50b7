// Shows one challenge deck, the player's or the opponent's, in a hero slot, a row of unit slots and a row of spell
// slots, and fills them anew whenever the deck changes. A unit or spell slot shows the deck's card whose place is the
// slot's id; a card whose place has no slot is not shown, and so leaves the deck the next time it is sent.
#pragma once

#include <vector>

#include "challenge/ui/builder/deck_slots.hpp"

namespace mg::challenge {

class ChallengeCardPreviewFactory;
class IChallengeDeck;
class UnitChallengeCardController;
class SpellChallengeCardController;

class DeckPresenter : public Component {
public:
    void Construct(Handle<ChallengeCardPreviewFactory> challengeCardPreviewFactory, IChallengeDeck& challengeDeck);
    // Fills the slots from the deck and follows it; also when the presenter starts.
    void Init();

    HeroSlot& GetHeroSlot() const { return *_heroSlot; }
    const std::vector<Handle<UnitSlot>>& UnitsSlots() const { return _unitsSlots; }
    const std::vector<Handle<SpellSlot>>& SpellsSlots() const { return _spellsSlots; }

    UnitChallengeCardController& CreateUnitCardController(const ChallengeCardDataPtr& unitCardData,
                                                          SceneObject& root) const;
    SpellChallengeCardController& CreateSpellCardController(const ChallengeCardDataPtr& spellCardData,
                                                            SceneObject& root) const;

private:
    void OnStart() override { Init(); }
    void OnDestroy() override { CleanUp(); }

    void InitSlots();
    void CreatePreviewsInUnitsSlots();
    void CreatePreviewsInSpellsSlots();
    void UpdateSlotsDataFromDeck();
    void UpdateHeroSlotDataFromDeck();
    void UpdateUnitsSlotsDataFromDeck();
    void UpdateSpellsSlotsDataFromDeck();
    ChallengeCardDataPtr GetUnitDataForSlot(int slotId) const;
    ChallengeCardDataPtr GetSpellDataForSlot(int slotId) const;
    void HandleDeckChanged();
    void SubscribeToEvents();
    void UnsubscribeFromEvents();
    void CleanUp();

    Handle<HeroSlot> _heroSlot;
    std::vector<Handle<UnitSlot>> _unitsSlots;
    std::vector<Handle<SpellSlot>> _spellsSlots;
    Handle<ChallengeCardPreviewFactory> _challengeCardPreviewFactory;
    IChallengeDeck* _challengeDeck = nullptr;  // the challenge's state, which outlives every window
    Subscription _deckChanged;
    std::vector<Subscription> _previewUpdates;
    bool _filled = false;
};

}  // namespace mg::challenge
