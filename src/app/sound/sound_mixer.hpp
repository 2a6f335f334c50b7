// The sound service as it really plays, and the mixer that makes it follow the player's volumes and switches.
#pragma once

#include <array>
#include <map>

#include "app/settings/game_persistent_properties.hpp"
#include "app/sound/sound_service.hpp"
#include "app/sound/sound_service_settings.hpp"

namespace mg::app {

namespace VolumeGainHelper {

// Logarithmic, so that a slider feels even: a gain of 0.5 is about 10 dB below the maximum.
float VolumeGain2dB(float gain, float min_dB, float max_dB);

}  // namespace VolumeGainHelper

// Drives one parameter of the mixer from a stored level and a stored switch.
class SoundMixerChannel : public Tracked {
public:
    static constexpr float Min_dB = AudioMixer::kSilentDecibels;

    SoundMixerChannel(AudioMixer& mixer, Component& coroutineRunner, VolumePersistentStorageProperty& volumeLevel,
                      PersistentStoragePropertyBool& enabled);

private:
    void UpdateMixerVolume();

    Handle<AudioMixer> _mixer;
    const VolumePersistentStorageProperty& _volumeLevel;
    const PersistentStoragePropertyBool& _enabled;
    float _maxVolume;
};

class SoundMixer : public Tracked {
public:
    SoundMixer(const SoundServiceSettings& settings, Component& coroutineRunner, GamePersistentProperties& properties);

    AudioSourceCrossfade& BackgroundMusicAudioSourceCrossfade() const { return *_crossfade; }
    AudioSource& GetAudioSource(SoundType type) const;
    void SetMute(SoundType type, bool mute);
    void Stop(SoundType type);

private:
    Handle<AudioSourceCrossfade> _crossfade;
    std::map<SoundType, Handle<AudioSource>> _audioSourcesDataMap;
    std::array<SoundMixerChannel, 2> _channels;
};

class SoundService : public ISoundService {
public:
    // Throws for settings that repeat a cue or a channel.
    SoundService(const SoundServiceSettings& settings, Component& coroutineRunner,
                 IGamePersistentPropertiesService& propertiesService);

    AudioClip GetSound(SoundId id) const override { return Record(id).clip; }
    void PlaySound(SoundId id) override;
    void Mute(SoundType type) override { _soundMixer.SetMute(type, true); }
    void UnMute(SoundType type) override { _soundMixer.SetMute(type, false); }
    void Stop(SoundType type) override { _soundMixer.Stop(type); }

private:
    const SoundData& Record(SoundId id) const;

    std::map<SoundId, SoundData> _soundsDataMap;
    SoundMixer _soundMixer;
    Subscription _clicks;
};

}  // namespace mg::app
