/*
 * Describes the authored sound records and the settings component to the engine's reflection,
 * field by field, under the names they have here.
 */
#include "app/sound/sound_service_settings.hpp"

#include "engine/reflection/describe.hpp"

namespace mg::app {

MG_RECORD(SoundData, soundId, soundType, clip);
MG_RECORD(AllSoundsData, AllSounds);
MG_RECORD(AudioSourceData, soundType, audioSource);
MG_COMPONENT(SoundServiceSettings, Component, MasterMixer, BackgroundMusicAudioSourceCrossfade, AudioSourceData,
             AllSoundsData, ClickSound);

}  // namespace mg::app
