/*
 * Feeds commands to one Driver, from a script if one is named and otherwise from standard input,
 * and prints each answer with "ok" or an error. Typed commands carry on after a failure, while a
 * script stops at its first. Either way one failure makes the exit code a failure.
 */
#include <fmt/format.h>

#include <cstdlib>
#include <fstream>
#include <iostream>

#include "drive/driver.hpp"

namespace {

using mg::drive::Driver;

// Prints the command's answer, and returns whether it was "ok".
bool Answer(Driver& driver, const std::string& line, bool watchLog, std::string_view where) {
    try {
        const std::string answer = driver.Run(line);
        // Checked before anything is printed, so a command that logged a surprise gives only the
        // error line, never an "ok" as well.
        if (watchLog) driver.Log().CheckNoSurprise();
        std::cout << answer << "ok" << std::endl;
        return true;
    } catch (const std::exception& error) {
        std::cout << "error: " << error.what() << where << std::endl;
        return false;
    }
}

bool IsCommand(const std::string& line) {
    // Counting "\r" as blank lets the empty lines of a script with Windows line ends be skipped.
    // An indented "  # note" is skipped too.
    const std::size_t first = line.find_first_not_of(" \t\r");
    return first != line.npos && line[first] != '#';
}

// Whoever types the commands can make up for a wrong one, so this goes on to the end.
bool Converse(Driver& driver) {
    bool allOk = true;
    for (std::string line; std::getline(std::cin, line);) {
        // With &= the command runs even when allOk is already false; && would skip it.
        if (IsCommand(line)) allOk &= Answer(driver, line, false, "");
    }
    return allOk;
}

bool Play(Driver& driver, const std::filesystem::path& file) {
    const bool journey = file.extension() == ".journey";
    std::ifstream script(file);
    if (!script) throw std::runtime_error(fmt::format("cannot read {}", file.string()));

    int number = 0;
    for (std::string line; std::getline(script, line);) {
        // Built before the line is judged, so blank lines and remarks are counted and the number
        // matches the file.
        const std::string where = fmt::format(" ({}:{}: {})", file.filename().string(), ++number, line);
        if (IsCommand(line) && !Answer(driver, line, journey, where)) return false;
    }
    // Reached only when every command passed. What it throws goes past Answer to the handler in
    // main.
    if (journey) driver.Finish();
    return true;
}

}  // namespace

// The try spans the whole body, so a script that cannot be read also ends in an error line and a
// failure code.
int main(int argc, char** argv) try {
    std::string script;
    const mg::client::Program program{
        .name = "marrowgate-drive",
        .description =
            "Plays Marrowgate under a script, without a display. A script named *.journey also fails on any\n"
            "error in the log that it did not announce.",
        .dataDirectoryHelp = "Where settings and progress are kept (default: a fresh temporary directory)",
        .script = &script,
    };
    mg::client::Options options;
    // Having a value is what ends the run here, so an exit code of 0 does so too.
    if (const auto exitCode = ReadCommandLine(argc, argv, program, options)) return *exitCode;

    Driver driver(options);
    return (script.empty() ? Converse(driver) : Play(driver, script)) ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    std::cout << "error: " << error.what() << std::endl;
    return EXIT_FAILURE;
}
