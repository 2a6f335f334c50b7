// The player's name, face and level, with an experience bar that rolls through level-ups. A click opens the profile.
#pragma once

#include <cstdint>
#include <functional>

#include "account/profile/user_profile.hpp"
#include "engine/input/pointer.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {
class Image;
class Text;
class TimelinePlayer;
}  // namespace mg::inline engine

namespace mg::account::widgets {

// What WindowType::UserProfile is opened with.
struct UserProfileWindowParameters {
    std::int64_t userId = 0;
};

class UserInfo : public Component, public IPointerClickHandler {
public:
    // Rolls from what is shown to the profile's experience. A new roll ends the old one without its callback.
    void UpdateExperience(std::function<void()> onComplete = {});
    void UpdateCurrentExperience();
    // The level-up timeline calls it at the moment when the number changes.
    void OnUpdateLevel();

private:
    void OnAwake() override;
    void OnDisable() override;
    void OnPointerClick(const PointerEvent&) override;
    void OnUserInfoChanged();
    void ShowIdentity();
    Routine Roll(std::function<void()> onComplete);
    Routine PassLevel();
    void Refresh();

    Handle<Text> _nick, _level, _experience;
    Handle<Image> _avatar, _experienceBar;
    Handle<TimelinePlayer> _updateLevelTimeline;  // may be absent
    bool _updateExpAutomatically = true;          // otherwise it starts from the values before the last change

    std::shared_ptr<UserProfile> _profile = UserProfile::Shared();
    int _lvl = 0, _exp = 0, _currLvlExp = 0, _nextLvlExp = 0;
};

}  // namespace mg::account::widgets
