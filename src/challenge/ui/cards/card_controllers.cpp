/*
 * Keeps a card's view in step with the run's state. Init stores the card, has the subclass draw it
 * through its presenter and subscribes to the event that the subclass names; a later event for the
 * same card name replaces the record and draws again. The state comes from Construct or, failing
 * that, from the challenge's service at Init.
 */
#include "challenge/ui/cards/card_controllers.hpp"

#include "challenge/net/data/challenge_state.hpp"
#include "challenge/net/service/challenge_network_service.hpp"
#include "challenge/ui/cards/card_presenters.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::challenge {

MG_COMPONENT(ChallengeCardController, Component);
MG_COMPONENT(HeroChallengeCardController, ChallengeCardController, _presenter);
MG_COMPONENT(UnitChallengeCardController, ChallengeCardController, _presenter);
MG_COMPONENT(SpellChallengeCardController, ChallengeCardController, _presenter);

void ChallengeCardController::Construct(IChallengeState& challengeState) {
    _challengeState = &challengeState;
    _isConstructed = true;
}

void ChallengeCardController::Init(ChallengeCardDataPtr card) {
    EnsureConstructed();
    // The old subscription goes before the card changes, so a reused view never listens twice or
    // on behalf of its former card.
    UnsubscribeFromEvents();
    _challengeCard = std::move(card);
    Show();
    SubscribeToEvents();
}

void ChallengeCardController::CleanUp() {
    UnsubscribeFromEvents();
    _challengeCard.reset();
}

void ChallengeCardController::EnsureConstructed() {
    if (_isConstructed) return;
    // Before the hub has the challenge's service the view shows its card but follows nothing, and looks again later.
    const ChallengeNetworkService* service = ChallengeService();
    _challengeState = service ? service->ChallengeState() : nullptr;
    _isConstructed = _challengeState != nullptr;
}

void ChallengeCardController::SubscribeToEvents() {
    // No card, no state yet or a card the subclass doesn't follow: the view stays as drawn,
    // without updates.
    if (!_challengeCard || !_challengeState || !Follows(*_challengeCard)) return;
    // The callback captures this, so the subscription must not outlive the controller; OnDestroy
    // ends it through CleanUp.
    _cardChanged = CardChanged(*_challengeState).Subscribe([this](const ChallengeCardDataPtr& changed) {
        HandleCardDataChanged(changed);
    });
}

void ChallengeCardController::HandleCardDataChanged(const ChallengeCardDataPtr& changed) {
    // The event isn't tied to one card, so the name decides: a view holding "A" ignores a change
    // to "B".
    if (!changed || !_challengeCard || changed->Name != _challengeCard->Name) return;
    // Stored before Show, which reads the card back through ChallengeCard().
    _challengeCard = changed;
    Show();
}

void HeroChallengeCardController::Show() {
    // This setter only stores the card, so the drawing needs its own call; the unit and spell
    // presenters do both in Init.
    _presenter->SetHeroChallengeCard(ChallengeCard());
    _presenter->UpdateVisuals();
}

Event<const ChallengeCardDataPtr&>& HeroChallengeCardController::CardChanged(IChallengeState& state) const {
    return state.OnUserHeroChallengeCardDataChanged;
}

void UnitChallengeCardController::Show() {
    _presenter->Init(ChallengeCard());
}

Event<const ChallengeCardDataPtr&>& UnitChallengeCardController::CardChanged(IChallengeState& state) const {
    return state.OnUserUnitChallengeCardDataChanged;
}

void SpellChallengeCardController::Show() {
    _presenter->Init(ChallengeCard());
}

Event<const ChallengeCardDataPtr&>& SpellChallengeCardController::CardChanged(IChallengeState& state) const {
    return state.OnUserSpellChallengeCardDataChanged;
}

}  // namespace mg::challenge
