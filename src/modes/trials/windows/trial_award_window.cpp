/*
 * Offers units as clickable cards, sends the number of the clicked one to the trial service, and
 * repeats until a list comes back empty. InitAwardCards lays out a round, and a click goes through
 * the card's callback to OnCardSelected. An answer then starts ShowGainThenGoOn, which ends by
 * handing the next list to InitAwardCards. While a gain is on display, _showingGain makes further
 * clicks do nothing.
 */
#include "modes/trials/windows/trial_award_window.hpp"

#include "app/localization/l10n.hpp"
#include "app/services/all_services.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "game/cards/cards_manager.hpp"
#include "modes/preview/deck_preview.hpp"
#include "modes/trials/service/trial_service.hpp"
#include "net/hub/app_service.hpp"
#include "ui/windows/progress.hpp"

namespace mg::modes {

MG_COMPONENT(TrialAwardCard, Component, _unitCardView, _gain);
MG_COMPONENT(TrialAwardWindow, ui::Window, _awardContainer, _card);

namespace wire = protocol::trial;

namespace {

// How long the chosen unit shows its gain before the next choice comes.
constexpr double kGainSeconds = 1.2;

}  // namespace

void TrialAwardCard::Init(const std::string& cardName, int number, std::function<void(int)> onClickAction) {
    _onClick = std::move(onClickAction);
    _number = number;
    _cardName = cardName;
    if (_gain) _gain->Object().SetActive(false);
    const auto* collection = app::AllServices::Find<game::CardsManager>();
    // A name that the collection does not know leaves the view as it is, yet the card still
    // answers clicks with its number.
    if (const auto card = collection ? collection->GetUnitCardInfo(cardName) : nullptr) _unitCardView->Init(*card);
}

// Looks the unit up again by name instead of keeping what Init found, because the collection may
// have changed since then.
void TrialAwardCard::ShowGain(int experience) {
    const auto* collection = app::AllServices::Find<game::CardsManager>();
    if (const auto card = collection ? collection->GetUnitCardInfo(_cardName) : nullptr) _unitCardView->Init(*card);
    if (!_gain) return;
    _gain->SetText(app::L10n("trial_award_window_gain", experience));
    _gain->Object().SetActive(true);
}

void TrialAwardCard::OnPointerClick(const PointerEvent&) {
    if (_onClick) _onClick(_number);
}

void TrialAwardWindow::OnAwake() {
    Window::OnAwake();
    _trialService = &net::Service<TrialService>();
}

Routine TrialAwardWindow::InitCoroutine(WindowParameters parameters) {
    InitAwardCards(parameters.Award.cardNames);
    co_await Window::InitCoroutine({});
}

void TrialAwardWindow::InitAwardCards(const std::vector<std::string>& cards) {
    if (cards.empty()) return Close();
    for (SceneObject* child : _awardContainer->Children()) {
        child->SetActive(false);
        child->Destroy();
    }
    // The list counts from 0 and the server from 1, so cards[0] becomes "Card1" and sends 1 when
    // clicked.
    for (std::size_t i = 0; i < cards.size(); ++i) {
        auto& card = _card.Instantiate<TrialAwardCard>(_awardContainer.Get());
        card.Object().name = "Card" + std::to_string(i + 1);
        card.Init(cards[i], int(i) + 1, Bound(this, &TrialAwardWindow::OnCardSelected));
    }
}

// A refused choice offers nothing more, and so closes the window; one without an answer leaves the cards.
void TrialAwardWindow::OnCardSelected(int number) {
    if (_showingGain) return;
    _trialService->SelectCardUpgradeRequest(
        number, ui::WithProgress(this, [this, number](const wire::SelectCardUpgradeResponse* answer) {
            // The routine takes the answer by value, so its own copy outlasts this callback and
            // the waits inside.
            if (answer) StartRoutine(ShowGainThenGoOn(number, *answer));
        }));
}

// The chosen unit shows what it gained before the next choice replaces it, or before the window goes.
Routine TrialAwardWindow::ShowGainThenGoOn(int number, wire::SelectCardUpgradeResponse answer) {
    _showingGain = true;
    Handle<TrialAwardCard> chosen;
    for (TrialAwardCard* card : _awardContainer->FindAllInChildren<TrialAwardCard>()) {
        if (card->Number() == number) chosen = card;
    }
    // With no gain, or no card of that number, both waits are skipped and the next round comes at
    // once.
    if (chosen && answer.experiencePoints > 0) {
        co_await NextFrame();  // the unit's own push comes along with the answer
        // Tested again, since the card may have gone during the frame just waited.
        if (chosen) chosen->ShowGain(answer.experiencePoints);
        co_await Seconds(kGainSeconds);
    }
    // Lowered before the next round is laid out, so that its cards take clicks. An empty list
    // closes the window in the call below.
    _showingGain = false;
    InitAwardCards(answer.nextCardNames);
}

}  // namespace mg::modes
