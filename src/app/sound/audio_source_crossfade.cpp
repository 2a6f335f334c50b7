/*
 * Plays looping tracks on two audio sources, so that the old one can fade out while the new one
 * fades in. Play switches the active source and starts a routine for each fade. OnAwake has to run
 * first, since the other methods use the sources it puts into _player.
 */
#include "app/sound/audio_source_crossfade.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::app {

MG_COMPONENT(AudioSourceCrossfade, Component, volumeChangesPerSecond, fadeDuration, volume);

void AudioSourceCrossfade::OnAwake() {
    auto sources = Object().FindAllInChildren<AudioSource>();
    // Any number of sources other than two, even one, is passed over and two new ones are added.
    if (sources.size() != _player.size()) sources = {&Object().Add<AudioSource>(), &Object().Add<AudioSource>()};
    _player = {sources[0], sources[1]};
    for (AudioSource* source : sources) {
        source->loop = true;
        source->playOnAwake = false;
        source->SetVolume(0);
    }
}

void AudioSourceCrossfade::Play(AudioClip clip) {
    const Handle<AudioSource> previous = _player[_activePlayer];
    if (clip == previous->clip) return;

    // Both fades must end first. On a quick second change the next source may still be fading out,
    // and two routines would then set its volume in turn.
    StopFades();
    if (previous->Volume() > 0) _fadeOut = StartRoutine(Fade(previous, 0));

    _activePlayer = (_activePlayer + 1) % _player.size();
    const Handle<AudioSource> next = _player[_activePlayer];
    next->clip = clip;
    next->Play();
    // Starts from the volume the source has now, so a source caught halfway through fading out
    // rises from there.
    _fadeIn = StartRoutine(Fade(next, volume));
}

void AudioSourceCrossfade::Stop() {
    StopFades();
    for (const auto& source : _player) source->Stop();
}

void AudioSourceCrossfade::SetMute(bool mute) {
    for (const auto& source : _player) source->SetMute(mute);
}

void AudioSourceCrossfade::StopFades() {
    _fadeOut.Stop();
    _fadeIn.Stop();
}

Routine AudioSourceCrossfade::Fade(Handle<AudioSource> source, float target) const {
    // With the defaults, 15 changes a second for 1 second make 15 steps: 14 in the loop, each
    // followed by a wait of 1/15 second, then the exact target. A duration of 0 gives no steps, so
    // nothing is divided by 0 and the target is set at once.
    const int steps = int(fadeDuration * float(volumeChangesPerSecond));
    const float from = source->Volume();
    for (int step = 1; step < steps; ++step) {
        source->SetVolume(std::lerp(from, target, float(step) / float(steps)));
        co_await RealSeconds(fadeDuration / float(steps));
    }
    source->SetVolume(target);
}

}  // namespace mg::app
