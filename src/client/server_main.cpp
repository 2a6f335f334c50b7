// marrowgate-server: the local server alone.
#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <random>

#include "engine/assets/asset_files.hpp"
#include "engine/device/data_directory.hpp"
#include "server/local_server.hpp"

namespace {

// Differs from EXIT_FAILURE, so that a script can tell a bad option from a server that failed.
constexpr int kUsageExitCode = 2;
constexpr std::uint16_t kDefaultPort = 7350;

// Goes to stderr and leaves stdout to the "listening on" line. The severity is ignored, which is
// why main can pass {}.
void Print(mg::server::Severity, std::string_view line) {
    fmt::print(stderr, "marrowgate-server: {}\n", line);
}

void Serve(const std::filesystem::path& dataDirectory, std::uint16_t port) {
    // Blocked before the server's thread starts, so that only the wait below hears them.
    sigset_t stops;
    sigemptyset(&stops);
    for (const int signal : {SIGINT, SIGTERM}) sigaddset(&stops, signal);
    // A new thread inherits the mask of the thread that creates it. Were this call to come after
    // the server's construction, a thread started there could still take SIGINT or SIGTERM by its
    // default action and end the process at once.
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    const mg::server::LocalServer server(
        {.setup = {.dataDirectory = dataDirectory, .log = Print, .seed = std::random_device()()},
         .contentDirectory = mg::AssetPath("server"),
         .port = port});
    fmt::print("listening on {}\n", server.Address());
    // Into a pipe or a file stdout is fully buffered, and the process now sleeps; without the
    // flush a parent that waits for the address would not see it.
    std::fflush(stdout);
    int signal = 0;
    // Takes the pending signal without running a handler. Serve then returns, which destroys the
    // server in the ordinary way, and main exits with EXIT_SUCCESS.
    sigwait(&stops, &signal);
}

}  // namespace

// The try spans the whole function, so an exception out of Serve, such as one from the server's
// constructor, becomes one line and EXIT_FAILURE.
int main(int argc, char** argv) try {
    CLI::App app("Marrowgate's local server. It listens on this computer alone.", "marrowgate-server");
    std::uint16_t port = kDefaultPort;
    std::string dataDirectory;
    app.set_version_flag("--version", "marrowgate-server " MG_VERSION);
    app.add_option("--port", port, fmt::format("0 picks a free one (default {})", kDefaultPort))->option_text("N");
    app.add_option("--data-dir", dataDirectory, "Where progress is kept (default $XDG_DATA_HOME/marrowgate)")
        ->option_text("DIR");
    try {
        app.parse(argc, argv);
    } catch (const CLI::Success& request) {
        return app.exit(request);
    } catch (const CLI::ParseError& error) {
        Print({}, fmt::format("{} (try --help)", error.what()));
        return kUsageExitCode;
    }
    Serve(dataDirectory.empty() ? mg::DataDirectory::DefaultPath() : std::filesystem::path(dataDirectory), port);
    return EXIT_SUCCESS;
} catch (const std::exception& error) {
    Print({}, error.what());
    return EXIT_FAILURE;
}
