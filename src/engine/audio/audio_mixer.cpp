/*
 * Turns the level of each mixer group into the linear gain of the Audio fader with the same name.
 * A level set at run time is kept beside the template's, so clearing it uncovers the old one, and
 * the fader is rewritten after each change.
 */
#include "engine/audio/audio_mixer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/audio/audio.hpp"
#include "engine/reflection/describe.hpp"

namespace mg::inline engine {
namespace {

float LevelOf(const AudioMixerGroup& group) {
    return group.setDecibels.value_or(group.decibels);
}

// A level of 0 dB gives a gain of 1, and -20 dB gives 0.1. At -80 dB the gain is exactly 0 instead
// of 0.0001.
void Apply(const AudioMixerGroup& group) {
    const float decibels = LevelOf(group);
    *Audio::Current().Group(group.name) = decibels > AudioMixer::kSilentDecibels ? std::pow(10.f, decibels / 20) : 0;
}

[[noreturn]] void ThrowUnknown(std::string_view parameter) {
    throw std::invalid_argument(fmt::format("The audio mixer has no parameter \"{}\"", parameter));
}

}  // namespace

MG_RECORD(AudioMixerGroup, name, parameter, decibels);
MG_COMPONENT(AudioMixer, Component, groups);

void AudioMixer::OnAwake() {
    std::ranges::for_each(groups, Apply);
}

float AudioMixer::GetFloat(std::string_view parameter) const {
    const auto group = std::ranges::find(groups, parameter, &AudioMixerGroup::parameter);
    if (group == groups.end()) ThrowUnknown(parameter);
    return LevelOf(*group);
}

void AudioMixer::SetFloat(std::string_view parameter, float decibels) {
    Change(parameter, decibels);
}

void AudioMixer::ClearFloat(std::string_view parameter) {
    Change(parameter, std::nullopt);
}

void AudioMixer::Change(std::string_view parameter, std::optional<float> decibels) {
    // Several groups may share a parameter, so the loop below goes on after a match; GetFloat
    // answers from the first.
    if (std::ranges::count(groups, parameter, &AudioMixerGroup::parameter) == 0) ThrowUnknown(parameter);
    for (AudioMixerGroup& group : groups) {
        if (group.parameter != parameter) continue;
        group.setDecibels = decibels;
        Apply(group);
    }
}

}  // namespace mg::inline engine
