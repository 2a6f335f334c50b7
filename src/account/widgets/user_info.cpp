/*
 * Shows the profile's identity and level, and moves the experience bar towards the profile's
 * values. A change either starts Roll, which steps the shown experience and hands over to
 * PassLevel at a level's end, or jumps there through UpdateCurrentExperience. The fields _lvl,
 * _exp, _currLvlExp and _nextLvlExp hold what is on screen, which may lag behind the profile
 * during a roll. Refresh draws from these four alone.
 */
#include "account/widgets/user_info.hpp"

#include "account/widgets/user_money.hpp"
#include "app/localization/l10n.hpp"
#include "app/resources/resource_manager.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/render/image.hpp"
#include "engine/text/text.hpp"
#include "ui/timeline/director_notifications.hpp"
#include "ui/windows/windows_manager.hpp"

namespace mg::account::widgets {

MG_COMPONENT(UserInfo, Component, _nick, _level, _experience, _avatar, _experienceBar, _updateLevelTimeline,
             _updateExpAutomatically, OnUpdateLevel);

void UserInfo::OnAwake() {
    auto& info = _profile->UserInfo;
    info.OnUserInfoChanged.Subscribe(this, &UserInfo::OnUserInfoChanged);
    _profile->Nickname.OnValueChanged.Subscribe(this, &UserInfo::ShowIdentity);
    _profile->AvatarId.OnValueChanged.Subscribe(this, &UserInfo::ShowIdentity);
    ShowIdentity();

    // Without automatic updates the widget starts from the previous values, which leaves a later
    // UpdateExperience a distance to roll.
    if (_updateExpAutomatically) return UpdateCurrentExperience();
    _lvl = info.LastLevel;
    _exp = info.LastExperience;
    _currLvlExp = info.LastCurrLevelExperience;
    _nextLvlExp = info.LastNextLevelExperience;
    Refresh();
}

void UserInfo::OnDisable() {
    if (_updateExpAutomatically) UpdateCurrentExperience();
}

void UserInfo::OnPointerClick(const PointerEvent&) {
    if (auto* windows = app::AllServices::Find<ui::WindowsManager>()) {
        windows->OpenWindow(ui::WindowType::UserProfile, UserProfileWindowParameters{_profile->UserId});
    }
}

void UserInfo::OnUserInfoChanged() {
    if (!_updateExpAutomatically) return;
    Object().ActiveInHierarchy() ? UpdateExperience() : UpdateCurrentExperience();
}

void UserInfo::ShowIdentity() {
    _nick->SetLiteral(_profile->Nickname.Value());
    if (app::ResourceManager::Exists())
        _avatar->sprite = app::ResourceManager::Instance().GetUserAvatar(_profile->AvatarId);
}

void UserInfo::UpdateExperience(std::function<void()> onComplete) {
    // Two rolls at once would both write _exp, so the old one stops first.
    StopAllRoutines();
    StartRoutine(Roll(std::move(onComplete)));
}

Routine UserInfo::Roll(std::function<void()> onComplete) {
    const auto& info = _profile->UserInfo;
    // A tenth of the distance per step: from 100 to 250 it is 15. If the profile's experience is
    // lower than the shown one, the min below takes it at the first step.
    const double increment = std::abs(double(info.Experience) - _exp) / kRollSteps;
    for (double exact = _exp; _exp != info.Experience;) {
        // The fraction lives in exact, since steps under 1 would be lost in the int _exp. With a
        // level ending at 200, the roll from 100 goes 115, 130 and so on to 190, then stops at 200
        // for PassLevel.
        exact = std::min({exact + increment, double(info.Experience), double(_nextLvlExp)});
        _exp = int(exact);
        Refresh();
        co_await Seconds(kRollStepSeconds);
        if (_exp >= _nextLvlExp) co_await PassLevel();
    }
    if (onComplete) onComplete();
}

Routine UserInfo::PassLevel() {
    const auto& info = _profile->UserInfo;
    if (_updateLevelTimeline && _lvl != info.Level()) {
        _updateLevelTimeline->Play();
        co_await ui::WaitForCompletion(_updateLevelTimeline);
    }
    // The timeline may have called OnUpdateLevel already, and then nothing differs here. Otherwise
    // the limits must move now, or the roll would stay clamped at the old level's end.
    if (_lvl != info.Level() || _nextLvlExp != info.NextLevelExperience) OnUpdateLevel();
    // At the top level the bar has nowhere to go.
    if (info.Experience > _nextLvlExp) UpdateCurrentExperience();
}

void UserInfo::OnUpdateLevel() {
    const auto& info = _profile->UserInfo;
    LogInfo("OnUpdateLevel: _lvl({} -> {}) _currLvlExp({} -> {}) _nextLvlExp({}) -> {}", _lvl, info.Level(),
            _currLvlExp, info.CurrLevelExperience, _nextLvlExp, info.NextLevelExperience);
    // Takes the profile's newest level, so going from 3 to 5 is one update. _exp stays where the
    // roll has brought it.
    _lvl = info.Level();
    _currLvlExp = info.CurrLevelExperience;
    _nextLvlExp = info.NextLevelExperience;
    Refresh();
}

// A roll under way then finds _exp equal to the profile's experience and ends, running its
// callback.
void UserInfo::UpdateCurrentExperience() {
    const auto& info = _profile->UserInfo;
    _lvl = info.Level();
    _exp = info.Experience;
    _currLvlExp = info.CurrLevelExperience;
    _nextLvlExp = info.NextLevelExperience;
    Refresh();
}

void UserInfo::Refresh() {
    // With limits 100 and 300, experience 150 shows 50 of 200, a quarter of the bar. A span below
    // 1 means the top level: a full bar, and no division by zero.
    const int span = _nextLvlExp - _currLvlExp;
    // A roll over several levels is still below the newest one's start for a while.
    const int earned = std::max(_exp - _currLvlExp, 0);
    _level->SetText(std::to_string(_lvl));
    _experienceBar->fillAmount = span < 1 ? 1 : float(earned) / float(span);
    _experience->SetText(span < 1 ? app::L10n("user_info_level_max_points_reached_label")
                                  : app::L10n("user_info_level_points_label", earned, span));
}

}  // namespace mg::account::widgets
