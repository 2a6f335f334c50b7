/*
 * Builds the path from MG_SOURCE_DIR once, on the first call.
 */
#include "source_directory.hpp"

namespace mg::test {

const std::filesystem::path& SourceDirectory() {
    static const std::filesystem::path directory = MG_SOURCE_DIR;
    return directory;
}

}  // namespace mg::test
