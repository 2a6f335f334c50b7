// Small entries that other screens carry: the daily bonus's, which opens its window, and the everyday bonus's, which
// takes the gold once it is ripe.
#pragma once

#include <cstdint>

#include "engine/scene/component.hpp"
#include "protocol/account/action.hpp"

namespace mg::ui {
class TextTimer;
}

namespace mg::store {

class ActionDailyBonusNetworkMicroService;
class ActionEverydayBonusNetworkMicroService;
class DailyBonusAwardItem;

class DailyBonusWidget : public Component {
public:
    void OnWidgetPressed();
    void UpdateTimer(std::int64_t milliseconds);

private:
    void OnStart() override;
    void Show(const protocol::action::UserLoginAwardsResponse& response);

    Handle<DailyBonusAwardItem> _item;
    Handle<ui::TextTimer> _timer;
    ActionDailyBonusNetworkMicroService* _dailyBonus = nullptr;  // the hub's, which outlives every widget
};

class EverydayBonusWidget : public Component {
public:
    void OnWidgetPressed();
    void UpdateTimer(std::int64_t milliseconds);

private:
    void OnStart() override;
    void Show(const protocol::action::EverydayBonusInfo* info);
    void OnBonusTaken(const protocol::action::EverydayBonusTakeResponse& response);

    Handle<ui::TextTimer> _timer;
    ActionEverydayBonusNetworkMicroService* _everydayBonus = nullptr;
};

}  // namespace mg::store
