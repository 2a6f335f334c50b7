// Celebrates a purchase for real money: what was bought, and how much of it.
#pragma once

#include "account/payment/payment_utils.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class ClipPlayer;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::store {

struct PurchaseCongratulationsParameters {
    account::PurchasedContentInfo PurchasedContentInfo;
};

class PurchaseCongratulationsWindow : public ui::WindowWithParams<PurchaseCongratulationsParameters> {
public:
    // The window goes once its closing animation has played.
    void OnBackButtonPressed() override;
    void OnEndTimelineFinished() { Close(); }

private:
    Routine InitCoroutine(WindowParameters parameters) override;

    Handle<Text> _purchasedContentTitleLabel;
    Handle<Text> _purchasedContentAmountLabel;
    Handle<app::ThemeSwitcher> _purchasedContentThemeSwitcher;
    Handle<ClipPlayer> _endTimeline;

    bool _isClosingWindow = false;
};

}  // namespace mg::store
