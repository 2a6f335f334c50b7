// Money, experience and the rest that goes to the account, rolled up on the counters from the amounts before.
#pragma once

#include <cstdint>

#include "app/services/all_services.hpp"
#include "game/rewards/reward_view.hpp"

namespace mg::inline engine {
class Text;
}

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::account::widgets {
class UserInfo;
class UserMoney;
}  // namespace mg::account::widgets

namespace mg::game {

class ISilverDoubling;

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
    // The doubling frame says the silver was doubled by this much: the silver row shows the sum.
    void OnDoubled(int amount);

    // Under the ribbon, where the reward's own title goes; that one comes first.
    bool ShowWindowTitle(const std::string& title) override;

private:
    void Show(const AccountReward& reward, std::function<void()> closeCallback) override;
    Routine RollUp();

    Handle<AccountRewardItem> _experience, _battlePassWinPoints, _energy, _silver, _gold, _gem, _coins;
    Handle<account::widgets::UserMoney> _userMoney;
    Handle<account::widgets::UserInfo> _userInfo;
    Handle<Text> _title;
    // Doubles a battle's silver for a watched video; without it there is nothing to double.
    Handle<ISilverDoubling> _doubleSilverFrame;
    bool _doubled = false;
    bool _listensToDoubling = false;
};

// Who takes the returning player's bonus on the server. The action service brings it; without one the bonus is not
// taken here.
class IReturnUserBonusTaker : public app::IService {
public:
    virtual void ReturnUserBonusTakeRequest(std::function<void(const std::string& answer)> callback) = 0;
};

class AmplificationRewardView : public RewardView<AmplificationReward> {
public:
    void OnTimelineCompleteEventFromTimeline();
    void OnTakeButtonPressed();

private:
    void Prefetch(const AmplificationReward& reward) override;
    void Show(const AmplificationReward& reward, std::function<void()> closeCallback) override;

    Handle<Text> _info, _silverBonus, _expBonus, _energyRestoreBonus, _energyVolumeBonus, _autoBattleBonus;
    Handle<app::ThemeSwitcher> _themeSwitcher;  // may be absent
};

// It has no take button of its own: it goes when its timeline ends.
class ArtifactRewardView : public RewardView<ArtifactReward> {
    void Show(const ArtifactReward& reward, std::function<void()> closeCallback) override;

    Handle<app::ThemeSwitcher> _artifactThemeSwitcher;
    Handle<Text> _title, _description;
};

}  // namespace mg::game
