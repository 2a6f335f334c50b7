// The windows of the two paid offers. Each stays hidden behind the progress overlay until its presenter has the
// offer's price (or has waited long enough for it), and closes itself once the offer is gone. One opened when there
// is no offer shows that it has ended, and stays until the player closes it.
#pragma once

#include "ui/windows/window.hpp"

namespace mg::inline engine {
class AudioSource;
}

namespace mg::store {

class AdventureProgressOfferPresenter;

class BeginnerSetOfferPresenter;

// The parameters of WindowType::BeginnerSetOffer. The store's entry opens the window without any.
struct BeginnerSetOfferWindowParameters {
    bool PlayCongratulationsSound = false;
};

// The parameters of WindowType::AdventureProgressOffer.
struct AdventureProgressOfferWindowParameters {
    bool PlayCongratulationsSound = false;
};

class BeginnerSetOfferWindow : public ui::WindowWithParams<BeginnerSetOfferWindowParameters> {
public:
    bool ActivateWindowAfterInit() const override { return true; }
    bool ShowProgressDuringInit() const override { return true; }
    bool CreateBackgroundSnapshot() const override { return true; }

    void OnTakeButtonPressed();

private:
    Routine InitCoroutine(WindowParameters parameters) override;
    void HandleOfferAvailableChanged(bool available);

    Handle<BeginnerSetOfferPresenter> _offerPresenter;
    Handle<AudioSource> _congratulationSound;
    Handle<SceneObject> _offerContent, _noOfferContent;
};

class AdventureProgressOfferWindow : public ui::WindowWithParams<AdventureProgressOfferWindowParameters> {
public:
    bool ActivateWindowAfterInit() const override { return true; }
    bool ShowProgressDuringInit() const override { return true; }
    bool CreateBackgroundSnapshot() const override { return true; }

    void OnBuyButtonPressed();

private:
    Routine InitCoroutine(WindowParameters parameters) override;
    void HandleOfferAvailableChanged(bool available);

    Handle<AdventureProgressOfferPresenter> _offerPresenter;
    Handle<SceneObject> _offerContent, _noOfferContent;
};

}  // namespace mg::store
