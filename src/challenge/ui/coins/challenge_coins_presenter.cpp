/*
 * Keeps two numbers, the amount on the label and the newest amount it should reach, and brings the
 * first to the second at once or by a roll. Balance changes in the profile arrive through
 * OnBalanceChanged, which picks the way by the _animate flag and does nothing when the presenter
 * does not update by itself.
 */
#include "challenge/ui/coins/challenge_coins_presenter.hpp"

#include <fmt/format.h>

#include "account/profile/user_profile.hpp"
#include "account/widgets/user_money.hpp"
#include "app/services/all_services.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"
#include "engine/widgets/button.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::challenge {

MG_COMPONENT(ChallengeCoinsPresenter, Component, _coins, _buyCoinsButton, _updateAutomatically, _animate);

void ChallengeCoinsPresenter::OnAwake() {
    _profile = account::UserProfile::Shared();
    if (_buyCoinsButton) _buyCoinsButton->OnClick.Subscribe(this, [this] { OpenCoinsStore(); });
    // Both start at the present balance, so the first drawing does not roll up from zero.
    _currentCoins = _newCoins = _profile->ChallengeCoins;
    _profile->ChallengeCoins.OnValueChanged.Subscribe(this, [this](std::int64_t coins) { OnBalanceChanged(coins); });
}

void ChallengeCoinsPresenter::OnEnable() {
    // Catches up with a target set while the presenter was hidden. If 100 was shown and 150
    // arrived meanwhile, 150 appears at once.
    _currentCoins = _newCoins;
    Redraw();
}

void ChallengeCoinsPresenter::OpenCoinsStore() {
    if (auto* windows = app::AllServices::Find<ui::WindowsManager>())
        windows->OpenWindow(ui::WindowType::ChallengeCoinsStore);
}

void ChallengeCoinsPresenter::OnBalanceChanged(std::int64_t coins) {
    if (!_updateAutomatically) return;
    if (_animate) return ChangeCoinsWithAnimation(coins);
    _currentCoins = _newCoins = coins;
    Redraw();
}

void ChallengeCoinsPresenter::ChangeCoins(std::int64_t coins) {
    // Stored even when it is not shown, so that UpdateVisuals(true) can show it later.
    _newCoins = coins;
    if (!_updateAutomatically) return;
    _currentCoins = coins;
    Redraw();
}

void ChallengeCoinsPresenter::ChangeCoinsWithAnimation(std::int64_t coins, std::function<void()> onComplete) {
    _newCoins = coins;
    if (!Object().ActiveInHierarchy() || !Enabled()) return;
    // Two rolls at once would both write the label. A roll stopped here does not call its
    // onComplete.
    StopAllRoutines();
    StartRoutine(Roll(std::move(onComplete)));
}

void ChallengeCoinsPresenter::UpdateVisuals(bool force) {
    if (!_updateAutomatically && !force) return;
    _currentCoins = _newCoins;
    Redraw();
}

Routine ChallengeCoinsPresenter::Roll(std::function<void()> onComplete) {
    // The distance is what the label still lacks: 100 shown and a target of 150 give 50.
    account::widgets::MoneyValueInterpolator roll(_profile->ChallengeCoins, _newCoins - _currentCoins);
    while (roll.Interpolate()) {
        _currentCoins = roll.CurrentValue();
        Redraw();
        co_await Seconds(account::widgets::kRollStepSeconds);
    }
    if (onComplete) onComplete();
}

void ChallengeCoinsPresenter::Redraw() {
    if (_coins) _coins->SetText(fmt::format("{}", _currentCoins));
}

}  // namespace mg::challenge
