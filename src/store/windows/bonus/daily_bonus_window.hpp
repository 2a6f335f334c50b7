// The week of login awards: a row of days, a preview of one day with its title and description, the week's progress,
// the time until the next day and the button that takes today's award.
#pragma once

#include <optional>
#include <vector>

#include "protocol/account/action.hpp"
#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::game {
class CardsManager;
}

namespace mg::ui {
class LockItemManager;
class TextTimer;
}  // namespace mg::ui

namespace mg::store {

class ActionDailyBonusNetworkMicroService;
class DailyBonusAwardItem;
class DailyBonusProgressAwardItem;

class DailyBonusWindow : public ui::Window {
public:
    bool CreateBackgroundSnapshot() const override { return true; }

    void OnTakeAwardButtonPressed();
    void OnHelpButtonClicked();
    void OnItemClick(Component* item);
    void UpdateTimer(std::int64_t milliseconds);

private:
    using Awards = protocol::List<protocol::action::UserLoginAwardInfo>;

    Routine InitCoroutine(std::any parameters) override;
    void OnDailyBonusInfoUpdated(const protocol::action::UserLoginAwardsResponse& response, bool isFirstUpdate);
    void UpdateItems(const protocol::action::UserLoginAwardInfo* curAward);
    void UpdateCurrentItemPreview(const protocol::action::UserLoginAwardInfo* curAward);
    void OnAwardTaken(const protocol::action::UserLoginAwardPickupResponse& response, Handle<ui::Window> lobby);

    Handle<DailyBonusAwardItem> _awardItemPreview;
    std::vector<Handle<DailyBonusProgressAwardItem>> _progressItems;
    Handle<ui::TextTimer> _timer;
    Handle<Text> _awardTitle;
    Handle<Text> _description;
    Handle<ui::LockItemManager> _takeButtonLockManager;
    Handle<Image> _awardProgressBar;

    protocol::action::UserLoginAwardsResponse _response;
    ActionDailyBonusNetworkMicroService* _dailyBonus = nullptr;  // the hub's, which outlives every window
    game::CardsManager* _cardsManager = nullptr;
    bool _needCloseWindowAfterRewardTaken = false;
};

}  // namespace mg::store
