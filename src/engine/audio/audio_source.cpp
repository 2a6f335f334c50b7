/*
 * Plays a source's clip and its one-shots through Audio, under a fader for each of the two kinds.
 * A fader carries the live volume, and its address also identifies the voices to stop, so
 * restarting the clip leaves the one-shots alone.
 */
#include "engine/audio/audio_source.hpp"

#include <algorithm>
#include <limits>

#include "engine/async/clock.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::inline engine {

MG_COMPONENT(AudioSource, Component, clip, loop, playOnAwake, group, _volume, _mute, Play, Stop, SetVolume, SetMute);

void AudioSource::SetVolume(float volume) {
    // Anything not above 0, including NaN, becomes 0.
    _volume = volume > 0 ? std::min(volume, 1.f) : 0;
    UpdateFaders();
}

void AudioSource::SetMute(bool mute) {
    _mute = mute;
    UpdateFaders();
}

// A source may be asked to play before its own OnEnable, by a component that wakes beside it.
void AudioSource::Play() {
    Audio& audio = Audio::Current();
    audio.Stop(*_clipFader);
    _endTime = 0;
    if (!clip || !Enabled() || !Object().ActiveInHierarchy()) return;
    // A clip of 2 seconds started at 10 ends at 12. A looping one has no end until Stop resets the
    // time.
    _endTime = loop ? std::numeric_limits<double>::infinity() : Clock::Current().RealTime() + clip.Length();
    // New faders hold 0, so without this the first voice would start silent.
    UpdateFaders();
    audio.Play({.clip = clip, .loops = loop, .source = _clipFader, .group = audio.Group(group)});
}

void AudioSource::PlayOneShot(AudioClip oneShot, float volumeScale) {
    if (!Enabled() || !Object().ActiveInHierarchy()) return;
    UpdateFaders();
    Audio& audio = Audio::Current();
    audio.Play({.clip = oneShot, .gain = volumeScale, .source = _oneShotFader, .group = audio.Group(group)});
}

void AudioSource::Stop() {
    Audio::Current().Stop(*_clipFader);
    Audio::Current().Stop(*_oneShotFader);
    _endTime = 0;
}

bool AudioSource::IsPlaying() const {
    return Clock::Current().RealTime() < _endTime;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::UpdateFaders() {
    *_clipFader = *_oneShotFader = _mute ? 0 : _volume;
}

}  // namespace mg::inline engine
