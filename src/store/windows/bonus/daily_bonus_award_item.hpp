// The view of one day's login award: a layout chosen by theme, the award's status look and its icon.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/sprite.hpp"
#include "engine/scene/component.hpp"
#include "protocol/account/action.hpp"

namespace mg::inline engine {
class Image;
class Text;
}  // namespace mg::inline engine

namespace mg::app {
class ThemeSwitcher;
}

namespace mg::store {

using protocol::action::UserLoginAwardInfo;
using protocol::action::UserLoginAwardStatus;
using protocol::action::UserLoginAwardType;

// One look of an award view. Its switcher, if it has one, shows the status as "unavailable", "available" or "pickedup".
class DailyBonusProgressAwardItemLayoutVariant : public Component {
public:
    UserLoginAwardStatus Status() const { return _status; }
    void SetStatus(UserLoginAwardStatus status);
    void SetIcon(Sprite icon);

private:
    Handle<app::ThemeSwitcher> _themeSwitcher;
    Handle<Image> _icon;
    UserLoginAwardStatus _status = UserLoginAwardStatus::UNAVAILABLE;
};

class DailyBonusAwardItem : public Component {
public:
    struct AwardTypeIconData {
        UserLoginAwardType AwardType = UserLoginAwardType::GOLD;
        Sprite Icon;
    };

    // Raised with IsActive whenever the item is told that it changed.
    Event<bool> ActionOnActiveChanged;

    virtual void Init(std::string_view layoutThemeId, const UserLoginAwardInfo& awardInfo);
    virtual void OnActiveChanged();

    bool IsActive() const { return _isActive; }
    void SetIsActive(bool isActive);
    DailyBonusProgressAwardItemLayoutVariant* LayoutVariant() const { return _layoutVariant; }
    const UserLoginAwardInfo& AwardInfo() const { return _awardInfo; }

private:
    Handle<app::ThemeSwitcher> _themeSwitcher;
    std::vector<Handle<DailyBonusProgressAwardItemLayoutVariant>> _variants;
    std::vector<AwardTypeIconData> _iconData;

    Handle<DailyBonusProgressAwardItemLayoutVariant> _layoutVariant;
    UserLoginAwardInfo _awardInfo;
    bool _isActive = false;
};

// One day in the daily bonus window's row, with its number and an arrow while it is the one shown.
class DailyBonusProgressAwardItem : public DailyBonusAwardItem {
public:
    // Raised with the item itself when the player picks the day; the window binds its OnItemClick.
    Event<Component*> OnItemClick;

    void Init(std::string_view layoutThemeId, const UserLoginAwardInfo& awardInfo) override;
    void OnActiveChanged() override;
    void OnPressed() { OnItemClick.Raise(this); }

private:
    Handle<Image> _activeArrow;
    Handle<Text> _dayLabel;
};

}  // namespace mg::store
