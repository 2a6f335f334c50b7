#pragma once

#include <filesystem>
#include <vector>

#include "synth/score.hpp"

namespace mg::synth {

// One channel, or left and right.
using Channels = std::vector<Samples>;

// Plays the sound in its room and brings it to its level. It starts and ends in silence, unless it loops.
Channels MixDown(const Sound& sound);

// 16-bit PCM, with the plain 44-byte header that the game expects.
void WriteWav(const Channels& channels, const std::filesystem::path& file);

}  // namespace mg::synth
