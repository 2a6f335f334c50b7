/*
 * Plays the trailer's timeline to its end or to a skip, then marks it as shown and moves on to the
 * loading scene. Run drives this and waits in PlayTrailer until _isTrailerWatched is set, which
 * both the timeline's completion signal and the skip button do. The steps after the wait are the
 * same for a finished, a skipped and a failed trailer.
 */
#include "account/profile/trailer_player.hpp"

#include "app/analytics/analytics.hpp"
#include "app/settings/game_persistent_properties.hpp"
#include "app/sound/sound_service.hpp"
#include "app/startup/scene_loading_manager.hpp"
#include "engine/animation/timeline/timeline_player.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/device/log.hpp"
#include "engine/reflection/describe.hpp"
#include "engine/widgets/button.hpp"

namespace mg::account {

MG_COMPONENT(TrailerPlayer, Component, _director, _skipButton, _music, OnTimelineCompleteSignalReceived,
             OnSkipButtonClick);

void TrailerPlayer::OnAwake() {
    _skipButton->OnClick.Subscribe(this, &TrailerPlayer::OnSkipButtonClick);
    // The trailer has sources of its own, which the sound service's switches do not reach.
    const auto& settings = app::Settings();
    // Inactive objects are included, so that a source which is switched on later is already muted.
    // _music follows the music switch, and the other sources follow the sound switch.
    for (AudioSource* source : Object().FindAllInChildren<AudioSource>(Inactive::Include)) {
        source->SetMute(source == _music ? !settings.MusicEnabled.GetValue() : !settings.SoundEnabled.GetValue());
    }
}

// A trailer that cannot play counts as shown, or every start would end here.
Routine TrailerPlayer::Run() {
    try {
        StopMusic();
        co_await PlayTrailer();
    } catch (const std::exception& error) {
        LogError("The trailer cannot be played: {}", error.what());
    }
    MarkTrailerShown();
    StartGameLoadingWithoutTrailer();
}

void TrailerPlayer::StopMusic() {
    app::AllServices::Get<app::ISoundService>().Stop(app::SoundType::Music);
}

void TrailerPlayer::MarkTrailerShown() {
    app::Settings().ShowTrailer.SetValue(false);
}

void TrailerPlayer::StartGameLoadingWithoutTrailer() {
    app::SceneLoadingManager::LoadLoadingScene();
}

Routine TrailerPlayer::PlayTrailer() {
    app::Analytics::LogEvent(TrailerPlayStartedEventKey);
    _director->Play();
    co_await Until([this] { return _isTrailerWatched; });
    // The handle is tested because the director may be gone by the end of the wait. A skip leaves
    // it in place, so a skipped trailer logs Started, Skip and then Finished.
    app::Analytics::LogEvent(_director ? TrailerPlayFinishedEventKey : TrailerPlayInterruptedEventKey);
}

void TrailerPlayer::OnSkipButtonClick() {
    _isTrailerWatched = true;
    app::Analytics::LogEvent(TrailerPlaySkipEventKey);
}

}  // namespace mg::account
