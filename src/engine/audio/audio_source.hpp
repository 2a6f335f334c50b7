#pragma once

#include <memory>
#include <string>

#include "engine/audio/audio.hpp"
#include "engine/scene/component.hpp"

namespace mg::inline engine {

// Plays one clip, and any number of one-shots over it. Disabling the source stops them all.
class AudioSource : public Component {
public:
    AudioClip clip;
    bool loop = false;
    // Plays the clip whenever the source is enabled.
    bool playOnAwake = false;
    // The AudioMixer group through which it sounds.
    std::string group = Audio::kDefaultGroup;

    // From 0 to 1. Like muting, it also acts on what is already playing.
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    bool Mute() const { return _mute; }
    void SetMute(bool mute);

    // Starts the clip from its beginning.
    void Play();
    void PlayOneShot(AudioClip oneShot, float volumeScale = 1);
    void Stop();
    // Whether the clip, not a one-shot, is playing. It goes by the clock, so it holds without a sound device too.
    bool IsPlaying() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateFaders();

    float _volume = 1;
    bool _mute = false;
    double _endTime = 0;
    std::shared_ptr<Fader> _clipFader = std::make_shared<Fader>();
    std::shared_ptr<Fader> _oneShotFader = std::make_shared<Fader>();
};

}  // namespace mg::inline engine
