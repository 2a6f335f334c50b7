#pragma once

#include <cstddef>
#include <vector>

namespace mg::synth {

constexpr int kSampleRate = 44100;

using Samples = std::vector<float>;

inline size_t SampleCount(double seconds) {
    return size_t(seconds * kSampleRate + 0.5);
}

enum class Wave { Sine, Triangle, Saw, Square, Noise, Crackle };

// In hertz, or as a multiple of the note's pitch.
struct Cutoff {
    float value = 0;
    bool followsPitch = false;
};

struct Filter {
    enum class Kind { LowPass, BandPass, HighPass };

    Kind kind;
    Cutoff from, to;
};

struct Partial {
    float ratio = 1, gain = 1;
};

// An oscillator with its envelope and filters. Times are seconds; assets/README.md explains the fields.
struct Layer {
    Wave wave = Wave::Sine;
    std::vector<Partial> partials = {{}};
    float gain = 1, delay = 0;
    float attack = 0.002f, decay = 0.3f, sustain = 0, release = 0.1f;
    float sweep = 0.1f, glideFrom = 0, glideTo = 0;
    float vibratoRate = 0, vibratoDepth = 0;
    float tremoloRate = 0, tremoloDepth = 0;
    float fmRatio = 0, fmIndex = 0;
    float drive = 0, resonance = 0.707f;
    std::vector<Filter> filters;
};

struct Instrument {
    std::vector<Layer> layers;

    // One note, from silence to silence. Layers without sustain ring out however long it is held.
    Samples Play(float hertz, float heldSeconds) const;
};

}  // namespace mg::synth
