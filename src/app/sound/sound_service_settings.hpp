// The authored side of the sound service: its clips, sources and mixer.
#pragma once

#include <vector>

#include "app/sound/audio_source_crossfade.hpp"
#include "app/sound/sound_id.hpp"
#include "engine/audio/audio_mixer.hpp"

namespace mg::app {

struct SoundData {
    SoundId soundId{};
    SoundType soundType = SoundType::UI;
    AudioClip clip;
};

struct AllSoundsData {
    std::vector<SoundData> AllSounds;
};

struct AudioSourceData {
    SoundType soundType = SoundType::UI;
    Handle<AudioSource> audioSource;
};

class SoundServiceSettings : public Component {
public:
    Handle<AudioMixer> MasterMixer;
    Handle<AudioSourceCrossfade> BackgroundMusicAudioSourceCrossfade;
    std::vector<app::AudioSourceData> AudioSourceData;
    app::AllSoundsData AllSoundsData;
    // What any control that is not silent sounds like.
    AudioClip ClickSound;
};

}  // namespace mg::app
