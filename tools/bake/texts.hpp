#pragma once

#include "bake/files.hpp"

namespace mg::bake {

// Joins <locale>/*.properties of the source folder into one Localization/localizedText_<locale> for each of the game's
// locales in the output folder, with English wherever a translation is missing. A key defined twice is an error.
void BakeTexts(const fs::path& source, const fs::path& output);

}  // namespace mg::bake
