// The baked assets, found next to the program whatever the working directory is.
#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace mg::inline engine {

// An asset is missing or wrong. The message names the file, and the line where there is one.
class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Throws for a name that leads out of the assets, as names are sometimes built from what the server sends.
std::filesystem::path AssetPath(std::string_view relative = "");
bool AssetExists(std::string_view relative);
std::string ReadAsset(std::string_view relative);
// The relative names of all files below a folder, sorted.
std::vector<std::string> ListAssets(std::string_view folder);

// Gives this run an asset that is in no file, for tests.
void DefineAsset(std::string relative, std::string content);

}  // namespace mg::inline engine
