/*
 * Mixes playing voices into stereo floats. Each Playback has its own open file and read position.
 * Mix adds them all up under the mutex that Play and Stop also take, drops those that have
 * finished, and limits the sum. Stopping only marks a playback; the next Mix fades it out and
 * removes it.
 */
#include "engine/audio/voice_mixer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>

namespace mg::inline engine {
namespace {

// Leaves ordinary levels alone, and bends a pile-up of sounds towards full scale where it would clip.
float Limit(float sample) {
    // A sample of 0.5 passes unchanged. One of 1.25 has an excess of 0.5 and becomes 0.75 + 0.25 *
    // tanh(2), about 0.991.
    constexpr float kKnee = 0.75f;
    const float excess = std::abs(sample) - kKnee;
    return excess <= 0 ? sample : std::copysign(kKnee + (1 - kKnee) * std::tanh(excess / (1 - kKnee)), sample);
}

}  // namespace

class VoiceMixer::Playback {
public:
    explicit Playback(Voice voice) : _voice(std::move(voice)), _file(_voice.clip.File(), std::ios::binary) {
        _file.seekg(AudioClip::kHeaderSize);
        // Starts at full gain, without a fade that would soften the attack.
        _gain = TargetGain();
    }

    bool ComesFrom(const Fader& source) const { return _voice.source.get() == &source; }
    bool IsLiveOneShot() const { return !_voice.loops && !_isStopping; }
    bool IsLive() const { return !_isStopping; }
    void Stop() { _isStopping = true; }

    // False once there is no more to come.
    bool AddTo(std::span<float> output) {
        const size_t channels = _voice.clip.Channels(), frames = output.size() / 2;
        // After a stop the target is 0, so a gain of 1 falls by 1/1024 a frame over 1024 frames
        // and is silent as the buffer ends.
        const float slope = (TargetGain() - _gain) / float(frames);
        std::array<int16_t, 1024> block;
        for (size_t frame = 0; frame < frames;) {
            const size_t count = Read(std::span(block).first(std::min(block.size(), (frames - frame) * channels)));
            // Read has already rewound a looping voice, so getting nothing here means that its
            // file has no usable samples. Returning ends it instead of looping forever.
            if (count < channels) return false;
            for (size_t i = 0; i + channels <= count; i += channels, ++frame) {
                _gain += slope;
                output[2 * frame] += _gain * block[i] / 32768;
                // With one channel this is the same sample as on the left.
                output[2 * frame + 1] += _gain * block[i + channels - 1] / 32768;
            }
        }
        return !_isStopping;
    }

private:
    float TargetGain() const { return _isStopping ? 0 : _voice.TotalGain(); }

    size_t Read(std::span<int16_t> samples) {
        if (_voice.loops && _file.peek() == EOF) {
            // A short read leaves the stream in a failed state, in which seeking would do nothing.
            _file.clear();
            _file.seekg(AudioClip::kHeaderSize);
        }
        _file.read(reinterpret_cast<char*>(samples.data()), std::streamsize(samples.size_bytes()));
        return size_t(_file.gcount()) / sizeof(int16_t);
    }

    Voice _voice;
    std::ifstream _file;
    float _gain = 0;
    bool _isStopping = false;
};

VoiceMixer::VoiceMixer() = default;
VoiceMixer::~VoiceMixer() = default;

void VoiceMixer::Play(Voice voice) {
    std::list<Playback> opened;  // The file is opened before the lock is taken.
    opened.emplace_back(std::move(voice));

    const std::scoped_lock lock(_mutex);
    _playing.splice(_playing.end(), opened);
    // New voices go to the end of the list, so the first live one-shot found is the oldest. Those
    // already fading out are not counted.
    if (size_t(std::ranges::count_if(_playing, &Playback::IsLiveOneShot)) > kMostOneShots) {
        std::ranges::find_if(_playing, &Playback::IsLiveOneShot)->Stop();
    }
}

void VoiceMixer::Stop(const Fader& source) {
    const std::scoped_lock lock(_mutex);
    for (Playback& playback : _playing) {
        if (playback.ComesFrom(source)) playback.Stop();
    }
}

bool VoiceMixer::Plays(const Fader& source) {
    const std::scoped_lock lock(_mutex);
    return std::ranges::any_of(_playing, [&](const Playback& playback) {
        return playback.ComesFrom(source) && playback.IsLive();
    });
}

void VoiceMixer::Mix(std::span<float> output) {
    std::ranges::fill(output, 0.f);
    const std::scoped_lock lock(_mutex);
    _playing.remove_if([&](Playback& playback) { return !playback.AddTo(output); });
    std::ranges::transform(output, output.begin(), Limit);
}

}  // namespace mg::inline engine
