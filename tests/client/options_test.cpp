/*
 * Feeds ReadCommandLine with made-up argument lists: a good one fills the options and returns no
 * exit code, a bad one returns 2 and prints a single line to standard error.
 */
#include "client/options.hpp"

#include <gmock/gmock.h>

namespace mg::client {
namespace {

std::optional<int> Read(std::vector<const char*> arguments, Options& options) {
    // The first argument is the program's own name, as in main, so the list under test starts at
    // index 1.
    arguments.insert(arguments.begin(), "marrowgate");
    return ReadCommandLine(int(arguments.size()), arguments.data(), {.name = "marrowgate"}, options);
}

TEST(CommandLine, FillsTheOptions) {
    Options options;
    EXPECT_FALSE(
        Read({"--server", "ws://a/ws", "--size", "1024x768", "--server", "wss://b", "--data-dir", "d"}, options));
    EXPECT_THAT(options.servers, testing::ElementsAre("ws://a/ws", "wss://b"));
    EXPECT_EQ(options.size, glm::ivec2(1024, 768));
    EXPECT_EQ(options.dataDirectory, "d");
}

TEST(CommandLine, ABadOptionGetsOneLineAndExitCode2) {
    // Two servers are accepted above, so the last case fails on its third. A size needs exactly
    // two numbers, neither of them zero.
    const std::vector<std::vector<const char*>> cases{
        {"--nonsense"},
        {"stray"},
        {"--size"},
        {"--size", "1280"},
        {"--size", "0x720"},
        {"--size", "1280x720x3"},
        {"--server", "http://a"},
        {"--server", "ws://a", "--server", "ws://b", "--server", "ws://c"}};
    for (const auto& arguments : cases) {
        Options options;
        testing::internal::CaptureStderr();
        EXPECT_EQ(Read(arguments, options), 2) << arguments.back();
        EXPECT_EQ(std::ranges::count(testing::internal::GetCapturedStderr(), '\n'), 1) << arguments.back();
    }
}

}  // namespace
}  // namespace mg::client
