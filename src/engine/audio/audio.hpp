#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/voice_mixer.hpp"
#include "engine/scene/event.hpp"

namespace mg::inline engine {

// The run's sound output. Without an open device everything works as usual, in silence.
class Audio {
public:
    static constexpr const char* kDefaultGroup = "Effects";

    static Audio& Current();

    Audio();
    ~Audio();

    // Keeps what is played from now on for the device that OpenDevice opens, so that the first picture need not wait
    // for the search for a device.
    void AwaitDevice();
    // Where there is no sound device, logs that once and stays silent.
    void OpenDevice();

    // For a sound that must play to its end although whatever made it is destroyed. An empty clip plays nothing.
    void PlayOneShot(AudioClip clip, float volume = 1, std::string_view group = kDefaultGroup);
    void Play(VoiceMixer::Voice voice);
    void Stop(const Fader& source);
    // Whether the device plays a voice of this source.
    bool Plays(const Fader& source);

    // The gain of a group of sources; 1 until an AudioMixer sets it.
    const std::shared_ptr<Fader>& Group(std::string_view name);

    // Every clip that starts, heard or not, with the gain at which it does.
    Event<AudioClip, float> OnPlayed;

private:
    class Output;

    std::map<std::string, std::shared_ptr<Fader>> _groups;
    std::unique_ptr<Output> _output;
    bool _awaitingDevice = false;
    std::vector<VoiceMixer::Voice> _awaited;
};

}  // namespace mg::inline engine
