// Plays the sounds of a recipe file into WAV files.

#include <fmt/format.h>

#include "synth/mixdown.hpp"
#include "synth/recipe.hpp"

int main(int argc, char** argv) {
    using namespace mg::synth;
    if (argc != 4) {
        fmt::print(stderr, "usage: marrowgate-synth INSTRUMENTS.xml RECIPE.xml OUTPUT_FOLDER\n");
        return 2;
    }
    try {
        RecipeBook book;
        book.Read(argv[1]);
        // Sounds are written one by one, so files finished before an error stay. Both inputs go
        // through the same book, instruments first, and the result of that first call is dropped.
        for (const Sound& sound : book.Read(argv[2])) {
            WriteWav(MixDown(sound), std::filesystem::path(argv[3]) / (sound.name + ".wav"));
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        return 1;
    }
}
