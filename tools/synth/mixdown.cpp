/*
 * Renders a sound's parts into finished channels and writes channels out as a WAV file. MixDown
 * adds each part to the channels directly and, scaled by its reverb, to one mono send, which
 * AddReverb turns into a tail on those same channels. Bass removal comes next, then a loop folds
 * its tail over its start, and only then is the level set, so that it is measured on what will be
 * heard.
 */
#include "synth/mixdown.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <numeric>
#include <random>

namespace mg::synth {
namespace {

float Gain(float decibels) {
    return std::pow(10.f, decibels / 20);
}

void Add(Samples& target, size_t start, const Samples& samples, float gain) {
    target.resize(std::max(target.size(), start + samples.size()));
    for (size_t i = 0; i < samples.size(); ++i) target[start + i] += samples[i] * gain;
}

// Each distinct pair of pitch and length is rendered once and reused. The random numbers are
// seeded with the note count, so the same part comes out the same on each run.
Samples Perform(const Part& part, bool isMusic) {
    std::map<std::pair<float, float>, Samples> played;
    std::minstd_rand random(unsigned(part.notes.size()));
    Samples samples;
    for (const Note& note : part.notes) {
        const auto [known, isNew] = played.try_emplace({note.hertz, note.seconds});
        if (isNew) known->second = part.instrument->Play(note.hertz, note.seconds);
        // No player strikes two notes exactly alike or exactly on time.
        const auto slip = [&] { return isMusic ? float(random() % 1000) / 1000 : 0; };
        const size_t start = SampleCount(note.start + 0.008 * slip());
        Add(samples, start, known->second, note.gain * (1 - 0.2f * slip()));
    }
    return samples;
}

// A ring in which _next marks both the oldest sample and the slot that Push overwrites. Read
// Oldest before Push in each step, or the delay is one sample short.
class DelayLine {
public:
    explicit DelayLine(size_t length) : _samples(length) {}

    size_t Length() const { return _samples.size(); }
    float Oldest() const { return _samples[_next]; }
    void Push(float sample) {
        _samples[_next] = sample;
        _next = (_next + 1) % _samples.size();
    }

private:
    Samples _samples;
    size_t _next = 0;
};

// Four all-pass filters smear the input, and eight delays that feed each other let it die away, highs first.
void AddReverb(Samples send, float seconds, Channels& channels) {
    std::array diffusers = {DelayLine(211), DelayLine(157), DelayLine(563), DelayLine(409)};
    std::array lines = {DelayLine(1123), DelayLine(1361), DelayLine(1583), DelayLine(1867),
                        DelayLine(2129), DelayLine(2417), DelayLine(2741), DelayLine(3079)};
    std::array<float, lines.size()> damped{}, feedback{};
    // Each line loses its share of 60 dB per pass: one that holds a tenth of the given seconds
    // loses 6 dB, a factor of about 0.5. Long and short lines thus fade at the same rate.
    for (size_t k = 0; k < lines.size(); ++k)
        feedback[k] = Gain(-60 * float(lines[k].Length()) / kSampleRate / seconds);

    send.resize(send.size() + SampleCount(seconds));
    for (Samples& channel : channels) channel.resize(send.size());
    for (size_t i = 0; i < send.size(); ++i) {
        float input = send[i] + 1e-18f;  // Keeps the tail clear of denormal numbers, which are slow.
        for (DelayLine& diffuser : diffusers) {
            const float delayed = diffuser.Oldest(), stored = input + 0.65f * delayed;
            diffuser.Push(stored);
            input = delayed - 0.65f * stored;
        }
        for (size_t k = 0; k < lines.size(); ++k) damped[k] += 0.6f * (lines[k].Oldest() * feedback[k] - damped[k]);
        // Subtracting a quarter of the sum from each line keeps the total energy: eight lines at 1
        // give a reflection of 2 and become -1 each. The loss therefore comes from feedback and
        // damping alone.
        const float reflection = std::reduce(damped.begin(), damped.end()) * 2 / lines.size();
        for (size_t k = 0; k < lines.size(); ++k) {
            const float sign = k & 2 ? -1 : 1;
            lines[k].Push(damped[(k + 3) % lines.size()] - reflection + sign * input);
            channels[k % channels.size()][i] += 0.4f * damped[k];
        }
    }
}

void RemoveBelow(float hertz, Samples& samples) {
    const float rate = 2 * std::numbers::pi_v<float> * hertz / kSampleRate;
    double low = 0;
    for (float& sample : samples) {
        low += rate * (sample - low) + 1e-18;
        sample -= float(low);
    }
}

// The power of the loudest stretch, without the bass, which counts for little with the ear.
float Loudness(Samples samples, size_t window) {
    RemoveBelow(150, samples);
    double energy = 0, loudest = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        // The newest square enters the sum and the one that left the window goes out. A sound
        // shorter than the window is still divided by all of it, so it counts as quieter.
        energy += double(samples[i]) * samples[i];
        if (i >= window) energy -= double(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, energy);
    }
    return float(std::sqrt(loudest / double(window)));
}

void BringToLevel(Channels& channels, float decibels, size_t window) {
    float loudness = 1e-9f, peak = 1e-9f;
    for (const Samples& channel : channels) {
        loudness = std::max(loudness, Loudness(channel, window));
        for (const float sample : channel) peak = std::max(peak, std::abs(sample));
    }
    // The smaller gain wins. For a level of -24 with loudness 0.126 and peak 2, the first term
    // allows about 0.5, but the peak limit about 0.35. The floor of 1e-9 keeps silence from
    // dividing by zero.
    const float gain = std::min(Gain(decibels) / loudness, Gain(-3) / peak);
    for (Samples& channel : channels) {
        for (float& sample : channel) sample *= gain;
    }
}

// What rings past the end is heard over the start, exactly as it would be if the piece were played again.
void WrapAround(Samples& samples, size_t length) {
    for (size_t i = length; i < samples.size(); ++i) samples[i % length] += samples[i];
    samples.resize(length);
}

void TrimTail(Samples& samples) {
    // The threshold is absolute, about 0.0005, so trimming has to follow BringToLevel.
    const float silence = Gain(-66);
    while (!samples.empty() && std::abs(samples.back()) < silence) samples.pop_back();
    const size_t fade = std::min(samples.size(), SampleCount(0.02));
    for (size_t i = 0; i < fade; ++i) samples[samples.size() - 1 - i] *= float(i) / float(fade);
}

}  // namespace

Channels MixDown(const Sound& sound) {
    const bool isMusic = sound.loopSeconds > 0;
    Channels channels(isMusic ? 2 : 1);
    Samples send;
    for (const Part& part : sound.parts) {
        const Samples samples = Perform(part, isMusic);
        // Pan -1 gives angle 0, all left; pan 0 gives 0.707 on both sides, so the power stays the
        // same wherever the part sits.
        const float angle = (part.pan + 1) * std::numbers::pi_v<float> / 4;
        Add(channels[0], 0, samples, isMusic ? std::cos(angle) : 1);
        if (isMusic) Add(channels[1], 0, samples, std::sin(angle));
        Add(send, 0, samples, part.reverb);
    }
    AddReverb(std::move(send), sound.roomSeconds, channels);
    for (Samples& channel : channels) {
        RemoveBelow(25, channel);
        if (isMusic) WrapAround(channel, SampleCount(sound.loopSeconds));
    }
    BringToLevel(channels, sound.level, SampleCount(isMusic ? sound.loopSeconds : 0.1));
    if (!isMusic) TrimTail(channels[0]);
    return channels;
}

void WriteWav(const Channels& channels, const std::filesystem::path& file) {
    std::string bytes;
    const auto put = [&](size_t value, int size) {
        for (int i = 0; i < size; ++i) bytes += char(value >> (8 * i));
    };
    const size_t frameSize = 2 * channels.size(), dataSize = channels[0].size() * frameSize;
    bytes += "RIFF";
    put(36 + dataSize, 4);
    bytes += "WAVEfmt ";
    put(16, 4);  // The size of this chunk.
    put(1, 2);   // PCM.
    put(channels.size(), 2);
    put(kSampleRate, 4);
    put(kSampleRate * frameSize, 4);
    put(frameSize, 2);
    put(16, 2);  // Bits in a sample.
    bytes += "data";
    put(dataSize, 4);
    for (size_t i = 0; i < channels[0].size(); ++i) {
        // Frames interleave the channels, which must be equally long. A negative value wraps in
        // size_t, and its two low bytes are its 16-bit form: -1 becomes FF FF.
        for (const Samples& channel : channels) put(size_t(std::lround(channel[i] * 32767)), 2);
    }

    std::filesystem::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    // The flush makes a failed write show here, and a file that did not open is caught here too.
    if (!(stream << bytes << std::flush)) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace mg::synth
