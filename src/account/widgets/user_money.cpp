/*
 * Shows three currencies and rolls them to the profile's amounts. Changes arrive in
 * OnMoneyChanged, which jumps or calls UpdateMoney; that builds one interpolator per currency, and
 * a single routine steps them together. Show records each drawn amount in _shown, where the next
 * roll starts by default. Arrays of amounts keep the order silver, gold, gem throughout.
 */
#include "account/widgets/user_money.hpp"

#include "core/scene/transform_ext.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/text/text.hpp"

namespace mg::account::widgets {

MG_COMPONENT(UserMoney, Component, _silver, _gold, _gem, _updateAutomatically, _updateAutomaticallySilver,
             _updateAutomaticallyGold, _updateAutomaticallyGem, _updateWithAnimation);

// An amount of 150 with a difference of 50 starts at 100 and moves by 5 a step.
MoneyValueInterpolator::MoneyValueInterpolator(const core::UserProperty<std::int64_t>& money, std::int64_t moneyDiff)
    : _money(&money), _currentValue(money.Value() - moneyDiff), _increment(double(moneyDiff) / kRollSteps) {}

bool MoneyValueInterpolator::Interpolate() {
    if (Finished()) return false;
    // Carries the fraction over: an increment of 2.5 moves by 2, 3, 2, 3. Truncation is towards
    // zero, so falling amounts work alike.
    const double step = _fraction + _increment;
    const auto whole = std::int64_t(step);
    _fraction = step - double(whole);
    _currentValue += whole;
    // The amount may change during the roll, even where there was nothing to roll.
    const std::int64_t target = _money->Value();
    // Snaps once the value has passed the target in its direction. Rolling from 100 by 2.5 while
    // the money drops to 111 gives 102, 105, 107, 110, then 112, which becomes 111.
    if (_increment == 0 || (_increment > 0) == (_currentValue > target)) _currentValue = target;
    return true;
}

void UserMoney::OnAwake() {
    for (auto* money : {&_profile->Silver, &_profile->Gold, &_profile->Gem}) {
        money->OnValueChanged.Subscribe(this, &UserMoney::OnMoneyChanged);
    }
}

// OnAwake only subscribes, so the labels get their first automatic amounts here.
void UserMoney::OnEnable() {
    if (_updateAutomatically) UpdateCurrentMoney();
}

void UserMoney::OnMoneyChanged() {
    if (!_updateAutomatically) return;
    Object().ActiveInHierarchy() && _updateWithAnimation ? UpdateMoney() : UpdateCurrentMoney();
}

void UserMoney::UpdateMoney(std::function<void()> onComplete, Count silverCount, Count goldCount, Count gemCount) {
    // A given count wins over the automatic flag. With neither, the difference is 0 and the
    // currency starts at its final amount.
    const auto roll = [](const auto& money, std::int64_t shown, Count count, bool automatic) {
        return MoneyValueInterpolator(money, count.value_or(automatic ? money.Value() - shown : 0));
    };
    StopAllRoutines();
    StartRoutine(Roll({roll(_profile->Silver, _shown[0], silverCount, _updateAutomaticallySilver),
                       roll(_profile->Gold, _shown[1], goldCount, _updateAutomaticallyGold),
                       roll(_profile->Gem, _shown[2], gemCount, _updateAutomaticallyGem)},
                      std::move(onComplete)));
}

Routine UserMoney::Roll(std::array<MoneyValueInterpolator, 3> rolls, std::function<void()> onComplete) {
    // count_if visits all three, where any_of would stop at the first one still moving and hold
    // back the rest. The landing step still returns true, so the final amount is drawn.
    while (std::ranges::count_if(rolls, &MoneyValueInterpolator::Interpolate) > 0) {
        Show({rolls[0].CurrentValue(), rolls[1].CurrentValue(), rolls[2].CurrentValue()});
        co_await Seconds(kRollStepSeconds);
    }
    if (onComplete) onComplete();
}

void UserMoney::UpdateMoneyImmediate(std::int64_t silver, std::int64_t gold, std::int64_t gem) {
    LogInfo("UpdateMoneyImmediate: silver={} gold={} gem={} scenePath={}", silver, gold, gem,
            core::ScenePath(Object()));
    Show({silver, gold, gem});
}

void UserMoney::UpdateCurrentMoney() {
    Show({_profile->Silver, _profile->Gold, _profile->Gem});
    LogInfo("UpdateCurrentMoney: silver={} gold={} gem={} scenePath={}", _shown[0], _shown[1], _shown[2],
            core::ScenePath(Object()));
}

void UserMoney::Show(const Amounts& amounts) {
    _shown = amounts;
    for (std::size_t i = 0; Text * label : {_silver.Get(), _gold.Get(), _gem.Get()}) {
        if (label) label->SetText(std::to_string(amounts[i]));
        // The index advances past an absent label too, keeping the amounts matched to their
        // currencies.
        ++i;
    }
}

}  // namespace mg::account::widgets
