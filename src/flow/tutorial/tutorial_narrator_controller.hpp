// The narrators of the tutorials: a figure with a speech bubble whose text types out letter by letter. It sits on the
// tutorial controller's object; the steps choose a narrator and a message through the actions set on them.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"

namespace mg::app {
class ISoundService;
}

namespace mg::flow {

class TutorialNarrator;

// The words on the screen that can be read now, outside `apart`, such as the money along the top or a window's title;
// a plate that has faded away counts no more.
std::vector<Rect> WordsBeneath(const SceneObject& apart);

class TutorialNarratorController : public Component {
public:
    // The scene's, or null between scenes.
    static TutorialNarratorController* Instance();

    // Raised when the current typing has finished or was skipped.
    Event<> TextAnimationComplete;

    void ShowNarrator(const std::string& id);
    // A localization key or a ready text. Without a narrator on screen it waits for the next one to be shown.
    void SetNarratorMessage(const std::string& message);
    void HideNarrators();
    void SkipTypingAnimation();
    void ShowTapToContinue();
    void HideTapToContinue();
    // A narrator is on screen and its typing is in progress.
    bool IsTextMessageAnimationRunning() const;

    // Null while no narrator is on screen.
    TutorialNarrator* CurrentNarrator() const { return curNarrator; }

private:
    void OnAwake() override;
    void OnDestroy() override;
    void OnTypingDone();
    void SetSkipButtonActive(bool active);
    void SetTapHintsActive(bool active);
    void FollowTapHint();
    SceneObject* ChooseTapHint() const;

    std::vector<Handle<TutorialNarrator>> _narrators;
    Handle<SceneObject> _skipTypingAnimationButton;
    Handle<SceneObject> tapToContinueFrame;
    // The frame's places for its ask for a tap, in order of preference, such as the top and the foot of the screen.
    std::vector<Handle<SceneObject>> _tapToContinueHints;
    // Tried after the narrator's own place, where a step's window and the bubble leave neither that nor the usual ones.
    std::vector<Handle<SceneObject>> _spareTapToContinueHints;

    app::ISoundService* _soundService = nullptr;
    std::vector<Subscription> _typingDone;
    Handle<TutorialNarrator> curNarrator;
    std::optional<std::string> pendingMessage;
};

// Puts the player's nickname into a narrator's message, as plain text.
class TutorialNickMessageBuilder : public Component {
public:
    std::string localizationKey;

    void Build();
};

}  // namespace mg::flow
