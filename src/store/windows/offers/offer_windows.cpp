/*
 * Starts the presenters of the two offer windows and keeps each window in step with its own.
 * InitCoroutine waits until the presenter is initialized and then shows either the offer or the
 * notice that it has ended. Later events refresh that choice or close the window through
 * OnBackButtonPressed. The buttons pass straight to TakeOffer.
 */
#include "store/windows/offers/offer_windows.hpp"

#include "app/sound/sound_service.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/reflection/describe.hpp"
#include "store/windows/offers/adventure_progress_offer_presenter.hpp"
#include "store/windows/offers/beginner_set_offer_presenter.hpp"

namespace mg::store {

MG_COMPONENT(BeginnerSetOfferWindow, ui::Window, _offerPresenter, _congratulationSound, _offerContent,
             _noOfferContent, OnTakeButtonPressed);
MG_COMPONENT(AdventureProgressOfferWindow, ui::Window, _offerPresenter, _offerContent, _noOfferContent,
             OnBuyButtonPressed);

namespace {

// The offer, or the word that it has ended.
void ShowOfferContent(const OfferPresenter* presenter, const Handle<SceneObject>& offer,
                      const Handle<SceneObject>& noOffer) {
    const bool available = presenter && presenter->IsOfferAvailable();
    if (offer) offer->SetActive(available);
    if (noOffer) noOffer->SetActive(!available);
}

}  // namespace

Routine BeginnerSetOfferWindow::InitCoroutine(WindowParameters parameters) {
    _offerPresenter->Init();
    // Subscribing after Init keeps a window without an offer open: Init then raises false within
    // its own call, before this handler listens, whereas a handler already attached would close
    // the window at once.
    _offerPresenter->OnOfferAvailableChanged.Subscribe(this, &BeginnerSetOfferWindow::HandleOfferAvailableChanged);
    // The wait also ends if the presenter goes away; the notice is shown then, as for an offer
    // that is gone.
    co_await Until([presenter = _offerPresenter] { return !presenter || presenter->IsInitialized(); });
    ShowOfferContent(_offerPresenter, _offerContent, _noOfferContent);
    // The source sounds as it is switched on, which is when the window shows.
    if (_congratulationSound) _congratulationSound->playOnAwake = parameters.PlayCongratulationsSound;
}

void BeginnerSetOfferWindow::OnTakeButtonPressed() {
    if (_offerPresenter) _offerPresenter->TakeOffer();
}

void BeginnerSetOfferWindow::HandleOfferAvailableChanged(bool available) {
    if (!available) return OnBackButtonPressed();
    ShowOfferContent(_offerPresenter, _offerContent, _noOfferContent);
}

Routine AdventureProgressOfferWindow::InitCoroutine(WindowParameters parameters) {
    _offerPresenter->Init();
    // This follows Init for the same reason as in the beginner set's window.
    _offerPresenter->OnOfferAvailableChanged.Subscribe(this,
                                                       &AdventureProgressOfferWindow::HandleOfferAvailableChanged);
    co_await Until([presenter = _offerPresenter] { return !presenter || presenter->IsInitialized(); });
    ShowOfferContent(_offerPresenter, _offerContent, _noOfferContent);
    if (parameters.PlayCongratulationsSound && _soundService)
        _soundService->PlaySound(app::SoundId::AdventureProgressOfferWindowOpenSound);
}

void AdventureProgressOfferWindow::OnBuyButtonPressed() {
    if (_offerPresenter) _offerPresenter->TakeOffer();
}

// A purchased progress offer still counts as available, so that flag alone would leave the window
// open: with available true and isPurchased true it closes all the same.
void AdventureProgressOfferWindow::HandleOfferAvailableChanged(bool available) {
    if (!available || (_offerPresenter && _offerPresenter->IsOfferPurchased())) return OnBackButtonPressed();
    ShowOfferContent(_offerPresenter, _offerContent, _noOfferContent);
}

}  // namespace mg::store
