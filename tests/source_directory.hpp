// Where the project's own files are, for the tests that read the shipped assets or start a helper script. The path is
// compiled into one small file only, so that every other test compiles the same wherever the project is checked out.
#pragma once

#include <filesystem>

namespace mg::test {

const std::filesystem::path& SourceDirectory();

}  // namespace mg::test
