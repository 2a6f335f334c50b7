// How one run of the game is set up, and the command line that says so.
#pragma once

#include <filesystem>
#include <glm/vec2.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mg::client {

struct Options {
    std::vector<std::string> servers;  // the main endpoint, then the backup; with none, the build's own list holds
    std::filesystem::path dataDirectory;
    glm::ivec2 size{1280, 720};
    bool fullscreen = false;
    bool headless = false;
    std::string scene = "BootScene";  // with none, there are only the local services
};

struct Program {
    std::string name;
    std::string description;
    std::string dataDirectoryHelp;
    std::string* script = nullptr;  // if set, the program takes a file as its argument
};

// "1280x720"; nothing for another form, or for a size that no window can have.
std::optional<glm::ivec2> ParseSize(std::string_view text);

// Returns an exit code if the program has nothing more to do: after --help or --version, or one line on a bad option.
std::optional<int> ReadCommandLine(int argc, const char* const* argv, const Program& program, Options& options);

}  // namespace mg::client
