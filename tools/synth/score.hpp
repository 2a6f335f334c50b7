// What a recipe describes: sounds made of parts, in which an instrument plays notes.
#pragma once

#include <string>
#include <vector>

#include "synth/instrument.hpp"

namespace mg::synth {

struct Note {
    double start = 0;
    float seconds = 0, hertz = 0, gain = 1;
};

struct Part {
    const Instrument* instrument = nullptr;
    std::vector<Note> notes;
    float pan = 0;     // -1 is left.
    float reverb = 0;  // How much of it is sent into the room.
};

struct Sound {
    std::string name;
    std::vector<Part> parts;
    float level = 0;         // The loudness to which it is brought, in decibels below full scale.
    float roomSeconds = 0;   // How long the reverberation lasts.
    double loopSeconds = 0;  // Above 0 for music, which is stereo and whose end runs into its start.
};

}  // namespace mg::synth
