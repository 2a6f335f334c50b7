/*
 * Applies the sound settings to the audio mixer and plays sounds by their id. A SoundMixerChannel
 * turns one level and its switch into decibels for one mixer parameter. SoundMixer owns two
 * channels, the sources by sound type and the crossfade used for music. SoundService looks up the
 * record of an id and sends its clip to the crossfade or to a source. Changes of settings arrive
 * through ValueChanged.
 */
#include "app/sound/sound_mixer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "core/tasks/behaviour_extensions.hpp"
#include "engine/widgets/control.hpp"

namespace mg::app {

float VolumeGainHelper::VolumeGain2dB(float gain, float min_dB, float max_dB) {
    return std::lerp(min_dB, max_dB, std::log2(1 + 255 * std::clamp(gain, 0.f, 1.f)) / 8);
}

SoundMixerChannel::SoundMixerChannel(AudioMixer& mixer, Component& coroutineRunner,
                                     VolumePersistentStorageProperty& volumeLevel,
                                     PersistentStoragePropertyBool& enabled)
    : _mixer(&mixer), _volumeLevel(volumeLevel), _enabled(enabled) {
    // Has to come before the read: a level set earlier by UpdateMixerVolume would otherwise be
    // taken for the maximum.
    mixer.ClearFloat(volumeLevel.ExposedParameterName());
    _maxVolume = mixer.GetFloat(volumeLevel.ExposedParameterName());
    // Applies the stored settings for the first time. Without it they would take effect only after
    // one of them changed.
    core::ExecuteDelayed(coroutineRunner, 0, Bound(this, &SoundMixerChannel::UpdateMixerVolume));
    volumeLevel.ValueChanged.Subscribe(this, &SoundMixerChannel::UpdateMixerVolume);
    enabled.ValueChanged.Subscribe(this, &SoundMixerChannel::UpdateMixerVolume);
}

void SoundMixerChannel::UpdateMixerVolume() {
    // Both settings are read afresh, whichever of them changed. Switched off means gain 0, hence
    // Min_dB, and the stored level stays as it is.
    const float gain = _enabled.GetValue() ? _volumeLevel.GetValue() : 0;
    _mixer->SetFloat(_volumeLevel.ExposedParameterName(), VolumeGainHelper::VolumeGain2dB(gain, Min_dB, _maxVolume));
}

SoundMixer::SoundMixer(const SoundServiceSettings& settings, Component& coroutineRunner,
                       GamePersistentProperties& properties)
    : _crossfade(settings.BackgroundMusicAudioSourceCrossfade),
      _channels{{{*settings.MasterMixer, coroutineRunner, properties.MusicLevel, properties.MusicEnabled},
                 {*settings.MasterMixer, coroutineRunner, properties.SoundLevel, properties.SoundEnabled}}} {
    for (const auto& [type, source] : settings.AudioSourceData) {
        // emplace keeps the first entry and reports false for a second of the same type, which
        // stops the construction.
        if (!_audioSourcesDataMap.emplace(type, source).second) {
            throw std::invalid_argument(fmt::format("The sound channel {} has two sources", EnumName(type)));
        }
    }
    // These two react to changes only. A switch that is already off at the start is covered by the
    // channels, whose gain is then 0.
    properties.MusicEnabled.ValueChanged.Subscribe(this, [this](bool isOn) { SetMute(SoundType::Music, !isOn); });
    properties.SoundEnabled.ValueChanged.Subscribe(this, [this](bool isOn) { SetMute(SoundType::UI, !isOn); });
}

AudioSource& SoundMixer::GetAudioSource(SoundType type) const {
    const auto found = _audioSourcesDataMap.find(type);
    if (found == _audioSourcesDataMap.end()) {
        throw std::out_of_range(fmt::format("The sound channel {} has no source", EnumName(type)));
    }
    return *found->second;
}

void SoundMixer::SetMute(SoundType type, bool mute) {
    // Music sounds on the crossfade's own two sources, so it needs no entry in the map.
    if (type == SoundType::Music) return _crossfade->SetMute(mute);
    GetAudioSource(type).SetMute(mute);
}

void SoundMixer::Stop(SoundType type) {
    if (type == SoundType::Music) return _crossfade->Stop();
    GetAudioSource(type).Stop();
}

SoundService::SoundService(const SoundServiceSettings& settings, Component& coroutineRunner,
                           IGamePersistentPropertiesService& propertiesService)
    : _soundMixer(settings, coroutineRunner, propertiesService.Properties()) {
    for (const SoundData& sound : settings.AllSoundsData.AllSounds) {
        if (!_soundsDataMap.emplace(sound.soundId, sound).second) {
            throw std::invalid_argument(fmt::format("The sound {} has two records", EnumName(sound.soundId)));
        }
    }
    // One handler serves the clicks of all controls. The clip is copied into it, so the handler
    // does not refer to the settings.
    _clicks = Control::OnAnyClick().Subscribe(
        [this, clip = settings.ClickSound] { _soundMixer.GetAudioSource(SoundType::UI).PlayOneShot(clip); });
}

void SoundService::PlaySound(SoundId id) {
    const SoundData& sound = Record(id);
    // Asking for the music that is already current changes nothing, while other sounds are started
    // at every call.
    if (sound.soundType == SoundType::Music) return _soundMixer.BackgroundMusicAudioSourceCrossfade().Play(sound.clip);
    _soundMixer.GetAudioSource(sound.soundType).PlayOneShot(sound.clip);
}

const SoundData& SoundService::Record(SoundId id) const {
    const auto found = _soundsDataMap.find(id);
    // An id without a record is found out only here, when it is first played, whereas a duplicate
    // already throws in the constructor.
    if (found == _soundsDataMap.end()) throw std::out_of_range(fmt::format("The sound {} has no record", EnumName(id)));
    return found->second;
}

}  // namespace mg::app
