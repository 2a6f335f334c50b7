// Money, experience and the rest that goes to the account, rolled up on the counters from the amounts before.
#pragma once

#include <cstdint>

#include "store/rewards/reward_view.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::account::widgets {
class UserInfo;
class UserMoney;
}  // namespace mg::account::widgets

namespace mg::store {

// One line of the account reward: "+ 40", hidden at 0.
class AccountRewardItem : public Component {
public:
    void SetCount(std::int64_t count);
    std::int64_t GetCount() const { return _count; }

private:
    Handle<Text> _countText;
    std::int64_t _count = 0;
};

class AccountRewardView : public RewardView<AccountReward> {
public:
    Event<> OnTakeReward;
    Event<> OnBattleAwardsDoubled;

    // The take button.
    void OnTakeButtonPressed();
    void OnTakeAward() { OnTakeReward.Raise(); }
    // The timeline calls it once the player has taken the reward.
    void AnimateMoneyAndExperienceIncrease();
    // The doubling frame says the silver was doubled by this much.
    void OnDoubled(int amount);

private:
    void Show(const AccountReward& reward, std::function<void()> closeCallback) override;
    Routine RollUp();

    Handle<AccountRewardItem> _experience, _battlePassWinPoints, _energy, _silver, _gold, _gem, _coins;
    Handle<account::widgets::UserMoney> _userMoney;
    Handle<account::widgets::UserInfo> _userInfo;
    Handle<Text> _title;
    // Doubles battle awards for a watched video; the store brings it, and without it there is nothing to double.
    Handle<SceneObject> _doubleSilverFrame;
    bool _doubled = false;
};

}  // namespace mg::store
