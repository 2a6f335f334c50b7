/*
 * Renders one note as samples. Instrument::Play adds up its layers; a layer adds up its partials,
 * then applies drive, the filters in their listed order, and finally gain, tremolo and the fades
 * at both ends. One random generator, seeded from the pitch, runs through all layers and partials,
 * so a repeated call gives the same noise, while reordering the layers can change it.
 */
#include "synth/instrument.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>

namespace mg::synth {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// e to the power of -6.908 is about 0.001, so a decay time is how long a sound takes to fall to a
// thousandth.
constexpr float kSixtyDecibels = 6.908f;  // In powers of e.
// 18522 Hz, below half the sample rate of 22050 Hz. This keeps the tangent in Apply finite and the
// step in Oscillator under half a cycle.
constexpr float kHighestPitch = 0.42f * kSampleRate;

float Noise(std::minstd_rand& random) {
    return 2 * float(random()) / float(std::minstd_rand::max()) - 1;
}

float SmoothStep(float progress) {
    const float t = std::clamp(progress, 0.f, 1.f);
    return t * t * (3 - 2 * t);
}

// How far glides and filters have come: quickly at first, as things in nature do.
float SweepProgress(const Layer& layer, float time) {
    // After sweep seconds this is 1 - e^-3, about 0.95. The sweep must be above zero, as it is the
    // divisor.
    return 1 - std::exp(-3 * time / layer.sweep);
}

// A saw with its jump rounded off, because a sharp one would alias.
float Saw(float phase, float step) {
    const float ramp = 2 * phase - 1;
    // Bends the sample next to the jump on either side. At phase 0 the ramp's -1 becomes 0, and
    // close to phase 1 its 1 becomes 0 as well, so the two ends meet.
    if (phase < step) return ramp + std::pow(1 - phase / step, 2.f);
    if (phase > 1 - step) return ramp - std::pow(1 - (1 - phase) / step, 2.f);
    return ramp;
}

class Oscillator {
public:
    Oscillator(const Layer& layer, std::minstd_rand& random) : _layer(layer), _random(random) {}

    float Next(float hertz, float envelope) {
        const float step = std::min(hertz, kHighestPitch) / kSampleRate;
        // The count is not wrapped, because Modulation multiplies it by fmRatio, and with a ratio
        // such as 1.5 a wrap would make the modulator jump. Double precision keeps the fraction
        // accurate as the count grows.
        _cycles += step;
        const auto phase = float(_cycles - std::floor(_cycles));
        switch (_layer.wave) {
        case Wave::Sine: return std::sin(2 * kPi * phase + Modulation(envelope));
        case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
        case Wave::Saw: return Saw(phase, step);
        // Two saws half a cycle apart cancel their slopes: at phase 0.25 this is -0.5 - 0.5 = -1,
        // and at 0.75 it is 0.5 + 0.5 = 1.
        case Wave::Square: return Saw(phase, step) - Saw(std::fmod(phase + 0.5f, 1.f), step);
        case Wave::Noise: return Noise(_random);
        case Wave::Crackle: return Crackle();
        }
        return 0;
    }

private:
    float Modulation(float envelope) const {
        if (_layer.fmIndex == 0) return 0;
        // The envelope scales the depth, so the tone loses its overtones as it fades.
        return _layer.fmIndex * envelope * float(std::sin(2 * std::numbers::pi * _cycles * _layer.fmRatio));
    }

    float Crackle() {
        constexpr int kSamplesBetweenSparks = 400;
        // A spark starts about 110 times a second on average and then halves roughly every 34
        // samples.
        _spark = _random() % kSamplesBetweenSparks == 0 ? 3 * Noise(_random) : _spark * 0.98f;
        return _spark * Noise(_random);
    }

    const Layer& _layer;
    std::minstd_rand& _random;
    double _cycles = 0;
    float _spark = 0;
};

// A state-variable filter, which stays stable while its cutoff moves.
void Apply(const Filter& filter, const Layer& layer, float hertz, Samples& samples) {
    // A cutoff of 4 that follows the pitch is 880 Hz for a note of 220 Hz.
    const auto resolve = [&](Cutoff cutoff) { return cutoff.value * (cutoff.followsPitch ? hertz : 1); };
    const float from = resolve(filter.from), to = resolve(filter.to), damping = 1 / layer.resonance;
    float first = 0, second = 0;
    for (size_t i = 0; i < samples.size(); ++i) {
        // Moves by ratio, as pitch is heard: halfway from 200 to 3200 Hz is 800 Hz. Both ends must
        // be above zero.
        const float cutoff = from * std::pow(to / from, SweepProgress(layer, float(i) / kSampleRate));
        const float g = std::tan(kPi * std::min(cutoff, kHighestPitch) / kSampleRate);
        const float high = (samples[i] - (g + damping) * first - second) / (1 + g * (g + damping));
        const float band = g * high + first;
        const float low = g * band + second;
        // The two integrator states carry over to the next sample. They change only after high,
        // band and low have been worked out from their old values.
        first = g * high + band;
        second = g * band + low;
        switch (filter.kind) {
        case Filter::Kind::LowPass: samples[i] = low; break;
        case Filter::Kind::BandPass: samples[i] = band; break;
        case Filter::Kind::HighPass: samples[i] = high; break;
        }
    }
}

float PitchBend(const Layer& layer, float time) {
    constexpr float kVibratoOnset = 0.5f;
    const float vibrato = layer.vibratoDepth * SmoothStep(time / kVibratoOnset);
    const float semitones = std::lerp(layer.glideFrom, layer.glideTo, SweepProgress(layer, time)) +
                            vibrato * std::sin(2 * kPi * layer.vibratoRate * time);
    // Twelve semitones double the frequency, so a glide from -12 starts an octave below the note.
    return std::exp2(semitones / 12);
}

void AddPartial(const Layer& layer, Partial partial, float hertz, std::minstd_rand& random, Samples& samples) {
    // Judged before any pitch bend; Oscillator::Next caps what bends above the limit later. At
    // 2000 Hz a ratio of 10 is left out.
    if (hertz * partial.ratio > kHighestPitch) return;
    // What is struck or plucked loses its upper partials first.
    const float decay = layer.decay / std::pow(std::max(partial.ratio / layer.partials[0].ratio, 1.f), 0.8f);
    Oscillator oscillator(layer, random);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float time = float(i) / kSampleRate;
        // Stays at 1 during the attack, so the envelope starts to fall only afterwards. The rise
        // itself is applied in PlayLayer.
        const float fallen = std::exp(-kSixtyDecibels * std::max(time - layer.attack, 0.f) / decay);
        const float envelope = std::lerp(layer.sustain, 1.f, fallen);
        // Mostly spares work on upper partials of layers without sustain, whose shorter decay
        // brings them here before the samples end.
        if (envelope < 1e-5f) break;
        samples[i] +=
            partial.gain * envelope * oscillator.Next(hertz * partial.ratio * PitchBend(layer, time), envelope);
    }
}

Samples PlayLayer(const Layer& layer, float hertz, float heldSeconds, std::minstd_rand& random) {
    const bool isHeld = layer.sustain > 0;
    // A layer without sustain ignores heldSeconds and fades over the last fifth of its decay: with
    // the default times it lasts 0.302 s and fades for 0.06 s.
    const float release = isHeld ? layer.release : 0.2f * layer.decay;
    const float length = isHeld ? heldSeconds + release : layer.attack + layer.decay;

    Samples samples(SampleCount(length));
    for (const Partial partial : layer.partials) AddPartial(layer, partial, hertz, random, samples);
    if (layer.drive > 0) {
        // Comes before the filters, so they also shape the overtones that tanh adds.
        for (float& sample : samples) sample = std::tanh(sample * layer.drive);
    }
    for (const Filter& filter : layer.filters) Apply(filter, layer, hertz, samples);
    for (size_t i = 0; i < samples.size(); ++i) {
        const float time = float(i) / kSampleRate;
        const float tremolo = 1 - layer.tremoloDepth * (0.5f - 0.5f * std::cos(2 * kPi * layer.tremoloRate * time));
        // Both ends fade to zero, which avoids clicks. If the note is shorter than attack plus
        // release, the two fades overlap and multiply.
        samples[i] *= layer.gain * tremolo * SmoothStep(time / layer.attack) * SmoothStep((length - time) / release);
    }
    return samples;
}

}  // namespace

Samples Instrument::Play(float hertz, float heldSeconds) const {
    // 440 Hz gives the seed 44000.
    std::minstd_rand random(unsigned(hertz * 100));
    Samples note;
    for (const Layer& layer : layers) {
        const Samples samples = PlayLayer(layer, hertz, heldSeconds, random);
        const size_t start = SampleCount(layer.delay);
        // Grows the note when this layer ends later than those before it; the max keeps a short
        // layer from cutting it. New samples are zero, so a delay is silence.
        note.resize(std::max(note.size(), start + samples.size()));
        for (size_t i = 0; i < samples.size(); ++i) note[start + i] += samples[i];
    }
    return note;
}

}  // namespace mg::synth
