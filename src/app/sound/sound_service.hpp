// Plays the game's cues and music.
#pragma once

#include "app/services/all_services.hpp"
#include "app/sound/sound_id.hpp"
#include "engine/audio/audio_clip.hpp"

namespace mg::app {

// A cue without a record, or a channel without a source, throws.
class ISoundService : public IService {
public:
    virtual AudioClip GetSound(SoundId id) const = 0;
    // Music cross-fades; other cues overlap.
    virtual void PlaySound(SoundId id) = 0;
    virtual void Mute(SoundType type) = 0;
    virtual void UnMute(SoundType type) = 0;
    virtual void Stop(SoundType type) = 0;
};

// On the registered service.
inline void PlaySound(SoundId id) {
    AllServices::Get<ISoundService>().PlaySound(id);
}

}  // namespace mg::app
