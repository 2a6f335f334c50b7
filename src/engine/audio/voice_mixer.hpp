#pragma once

#include <atomic>
#include <list>
#include <memory>
#include <mutex>
#include <span>

#include "engine/audio/audio_clip.hpp"

namespace mg::inline engine {

// A gain that the frame loop sets and the sound card's thread reads.
using Fader = std::atomic<float>;

// Adds up everything that is playing, reading each clip from disk as it goes. Any thread may call it.
class VoiceMixer {
public:
    static constexpr size_t kMostOneShots = 24;

    struct Voice {
        AudioClip clip;
        bool loops = false;
        float gain = 1;
        // Voices are stopped by their source's fader. Either fader may be null.
        std::shared_ptr<const Fader> source, group;

        float TotalGain() const { return gain * (source ? source->load() : 1) * (group ? group->load() : 1); }
    };

    VoiceMixer();
    ~VoiceMixer();

    // With too many one-shots playing, the oldest makes room.
    void Play(Voice voice);
    void Stop(const Fader& source);
    // Whether a voice of this source is playing and not being stopped.
    bool Plays(const Fader& source);

    // Writes the next frames, left and right by turns. Changes of gain and stops are spread over them, lest they click.
    void Mix(std::span<float> output);

private:
    class Playback;

    std::mutex _mutex;
    std::list<Playback> _playing;
};

}  // namespace mg::inline engine
