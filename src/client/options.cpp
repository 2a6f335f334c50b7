/*
 * Reads the command line into the caller's Options, whose values on entry serve as the defaults.
 * CLI11 does the parsing and calls CheckServer, CheckSize or its own file check on the values
 * given. CheckSize relies on ParseSize, the parser that later yields the window size, so a text
 * that passes the check also converts.
 */
#include "client/options.hpp"

#include <fmt/format.h>

#include <CLI/CLI.hpp>
#include <charconv>

#include "app/uri.hpp"

namespace mg::client {
namespace {

constexpr int kUsageExitCode = 2;
constexpr glm::ivec2 kSmallestSize{320, 180};
constexpr int kLongestSide = 8192;

// The whole text must be one number: "720x2" stops at the x, before the end, and fails. So do an
// empty text, a leading space or plus sign, and a number too large for an int.
std::optional<int> ParseSide(std::string_view text, int smallest) {
    int side = 0;
    const auto [end, error] = std::from_chars(text.begin(), text.end(), side);
    if (error != std::errc{} || end != text.end() || side < smallest || side > kLongestSide) return std::nullopt;
    return side;
}

// CLI11 takes an empty string as approval and any other text as the error to show.
std::string CheckSize(const std::string& text) {
    if (ParseSize(text)) return {};
    return fmt::format("\"{}\" is not WxH between {}x{} and {}x{}", text, kSmallestSize.x, kSmallestSize.y,
                       kLongestSide, kLongestSide);
}

std::string CheckServer(const std::string& url) {
    for (const std::string_view scheme : {"ws://", "wss://"}) {
        if (url.starts_with(scheme) && app::Uri::TryParse(url)) return {};
    }
    return fmt::format("\"{}\" is not a ws:// or wss:// address", url);
}

}  // namespace

// Splits at the first x: "1280x720" gives 1280 and 720, while "300x720" fails because a width
// starts at 320.
std::optional<glm::ivec2> ParseSize(std::string_view text) {
    const std::size_t cross = text.find('x');
    if (cross == std::string_view::npos) return std::nullopt;
    const auto width = ParseSide(text.substr(0, cross), kSmallestSize.x);
    const auto height = ParseSide(text.substr(cross + 1), kSmallestSize.y);
    return width && height ? std::optional(glm::ivec2(*width, *height)) : std::nullopt;
}

std::optional<int> ReadCommandLine(int argc, const char* const* argv, const Program& program, Options& options) {
    CLI::App app(program.description, program.name);
    std::string dataDirectory;
    std::string size;
    app.set_version_flag("--version", fmt::format("{} {}", program.name, MG_VERSION));
    // Without allow_extra_args(false) a vector option would also swallow the words after its
    // value, such as the SCRIPT argument.
    app.add_option("--server", options.servers, "Play on this server instead of the local one; again for the backup")
        ->option_text("URL")
        ->allow_extra_args(false)
        ->check(CheckServer);
    app.add_option("--data-dir", dataDirectory, program.dataDirectoryHelp)->option_text("DIR");
    app.add_option("--size", size, fmt::format("The window's size (default {}x{})", options.size.x, options.size.y))
        ->option_text("WxH")
        ->check(CheckSize);
    app.add_flag("--fullscreen", options.fullscreen, "Fill the screen");
    if (program.script) {
        app.add_option("SCRIPT", *program.script, "One command a line (default: standard input; try \"help\")")
            ->option_text(" ")
            ->check(CLI::ExistingFile);
    }

    try {
        app.parse(argc, argv);
        // Thrown inside the try, so a third address ends in the same one-line message as a parse
        // error.
        if (options.servers.size() > 2) throw CLI::ValidationError("--server", "at most a main and a backup address");
    } catch (const CLI::Success& request) {
        return app.exit(request);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "{}: {} (try --help)\n", program.name, error.what());
        return kUsageExitCode;
    }
    if (!dataDirectory.empty()) options.dataDirectory = dataDirectory;
    // CheckSize has accepted this text already, so the optional holds a value.
    if (!size.empty()) options.size = *ParseSize(size);
    return std::nullopt;
}

}  // namespace mg::client
