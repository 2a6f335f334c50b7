/*
 * Reads the command line into options, fills in the default data directory if none was given, and
 * plays the game until it ends.
 */
#include <fmt/format.h>

#include <cstdlib>

#include "client/client.hpp"
#include "engine/device/data_directory.hpp"
#include "engine/render/desktop_window.hpp"

int main(int argc, char** argv) try {
    const mg::client::Program program{
        .name = "marrowgate",
        .description = "Marrowgate, a card battle game.",
        .dataDirectoryHelp = "Where settings and progress are kept (default $XDG_DATA_HOME/marrowgate)",
    };
    mg::client::Options options;
    // An exit code means that the run ends here, before any client is made.
    if (const auto exitCode = ReadCommandLine(argc, argv, program, options)) return *exitCode;
    mg::AskOrAnswerGraphicsQuestion();
    if (options.dataDirectory.empty()) options.dataDirectory = mg::DataDirectory::DefaultPath();
    return mg::client::Client(options).Run();
} catch (const std::exception& error) {
    fmt::print(stderr, "marrowgate: {}\n", error.what());
    return EXIT_FAILURE;
}
