#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "synth/score.hpp"

namespace pugi {
class xml_node;
}

namespace mg::synth {

// Reads recipe files. The instruments and phrases of one file stay known for the next.
class RecipeBook {
public:
    // The file's sounds, which point into this book. A mistake throws, with file and line.
    std::vector<Sound> Read(const std::filesystem::path& file);

private:
    Sound ReadSound(pugi::xml_node element) const;
    Part ReadPart(pugi::xml_node element, double secondsPerBeat) const;
    // The words of a text of notes, with each @phrase replaced by its own.
    std::vector<std::string> Expand(pugi::xml_node element) const;

    std::map<std::string, Instrument> _instruments;
    std::map<std::string, std::vector<std::string>> _phrases;
};

}  // namespace mg::synth
