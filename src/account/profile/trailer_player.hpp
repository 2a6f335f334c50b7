// Plays the trailer that a new account sees once, and then starts the game over from the loading scene.
#pragma once

#include <string_view>

#include "engine/scene/component.hpp"

namespace mg::inline engine {
class AudioSource;
class Button;
class TimelinePlayer;
}  // namespace mg::inline engine

namespace mg::account {

class TrailerPlayer : public Component {
public:
    static constexpr std::string_view TrailerPlayStartedEventKey = "TrailerPlayStarted";
    static constexpr std::string_view TrailerPlayInterruptedEventKey = "TrailerPlayInterrupted";
    static constexpr std::string_view TrailerPlayFinishedEventKey = "TrailerPlayFinished";
    static constexpr std::string_view TrailerPlaySkipEventKey = "TrailerPlaySkip";

    static void StopMusic();
    static void MarkTrailerShown();
    static void StartGameLoadingWithoutTrailer();

private:
    void OnAwake() override;
    void OnStart() override { StartRoutine(Run()); }

    Routine Run();
    Routine PlayTrailer();
    void OnTimelineCompleteSignalReceived() { _isTrailerWatched = true; }
    void OnSkipButtonClick();

    Handle<TimelinePlayer> _director;
    Handle<Button> _skipButton;
    Handle<AudioSource> _music;
    bool _isTrailerWatched = false;
};

}  // namespace mg::account
