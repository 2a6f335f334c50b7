// Fades one looping track into the next, on two audio sources.
#pragma once

#include <array>

#include "engine/audio/audio_source.hpp"

namespace mg::app {

class AudioSourceCrossfade : public Component {
public:
    int volumeChangesPerSecond = 15;
    float fadeDuration = 1;
    // The level that a track fades in to.
    float volume = 1;

    // Does nothing for the current track, even a stopped one.
    void Play(AudioClip clip);
    void Stop();
    bool Mute() const { return _player[_activePlayer]->Mute(); }
    void SetMute(bool mute);

private:
    void OnAwake() override;
    void StopFades();
    Routine Fade(Handle<AudioSource> source, float target) const;

    std::array<Handle<AudioSource>, 2> _player;
    std::size_t _activePlayer = 0;
    RoutineHandle _fadeOut;
    RoutineHandle _fadeIn;
};

}  // namespace mg::app
