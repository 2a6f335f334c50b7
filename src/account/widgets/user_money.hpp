// The player's money as counters that roll to each new amount.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "account/profile/user_profile.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::account::widgets {

// Every roll takes about this many steps of this length, in game time.
constexpr int kRollSteps = 10;
constexpr double kRollStepSeconds = 0.04;

// Steps from where an amount stood before a change to where it stands now.
class MoneyValueInterpolator {
public:
    MoneyValueInterpolator(const core::UserProperty<std::int64_t>& money, std::int64_t moneyDiff);

    std::int64_t CurrentValue() const { return _currentValue; }
    bool Finished() const { return _currentValue == _money->Value(); }
    // False if it had finished already.
    bool Interpolate();

private:
    const core::UserProperty<std::int64_t>* _money;
    std::int64_t _currentValue;
    double _increment;
    double _fraction = 0;
};

class UserMoney : public Component {
public:
    using Count = std::optional<std::int64_t>;

    // Rolls each currency up by its count to the profile's amount, or without one from what is shown. A new roll ends
    // the old one without its callback.
    void UpdateMoney(std::function<void()> onComplete = {}, Count silverCount = {}, Count goldCount = {},
                     Count gemCount = {});
    void UpdateMoneyImmediate(std::int64_t silver, std::int64_t gold, std::int64_t gem);
    void UpdateCurrentMoney();

private:
    using Amounts = std::array<std::int64_t, 3>;

    void OnAwake() override;
    void OnEnable() override;
    void OnMoneyChanged();
    Routine Roll(std::array<MoneyValueInterpolator, 3> rolls, std::function<void()> onComplete);
    void Show(const Amounts& amounts);

    Handle<Text> _silver, _gold, _gem;  // each may be absent
    bool _updateAutomatically = true;
    bool _updateAutomaticallySilver = true, _updateAutomaticallyGold = true, _updateAutomaticallyGem = true;
    bool _updateWithAnimation = true;

    std::shared_ptr<UserProfile> _profile = UserProfile::Shared();
    Amounts _shown{};
};

}  // namespace mg::account::widgets
