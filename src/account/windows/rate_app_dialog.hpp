// Asks the player to rate the game with one to five hearts. Five hearts lead to the game's page in the store; fewer ask
// for a comment. The pages are the states of the dialog's animator, which tells the dialog which one it has entered.
#pragma once

#include <functional>
#include <string>

#include "ui/windows/window.hpp"

namespace mg::inline engine {
class Animator;
class Slider;
class Text;
class TextField;
}  // namespace mg::inline engine

namespace mg::account {

class UserProfileService;

class RateAppDialog : public ui::Window {
public:
    static constexpr const char* HEARTS_COUNT_KEY = "HeartsCount";
    static constexpr const char* NEXT_STATE_TRIGGER_KEY = "NextState";

    int HeartsCount() const;
    const std::string& CurrentStateName() const { return _curStateName; }

    void OnStateChanged(const std::string& stateName);
    void OnHeartsCountChanged(float value);
    void OnHeartsCountSubmitButtonPressed();
    void OnRateWithFiveStarsOkButtonPressed();
    void OnSubmitCommentButtonPressed();
    void OnDismissButtonPressed();
    void OnThankYouOkButtonPressed();
    void OnBackButtonPressed() override { OnDismissButtonPressed(); }

private:
    void OnAwake() override;
    void SendApplicationReviewToServer(bool showProgress, std::function<void()> followUp);
    void NextState();

    Handle<Animator> _stateAnimator;
    Handle<Text> _heartsCountSubmitButtonLabel;
    Handle<TextField> _commentsEditor;
    Handle<Slider> _heartsCountCeilSlider;

    Handle<UserProfileService> _userProfileService;
    std::string _curStateName;
};

}  // namespace mg::account
