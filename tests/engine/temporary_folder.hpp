/*
 * Gives a test a folder of its own under the system's temporary directory, with short ways to
 * write and read files in it, and removes it with its content at the end.
 */
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

namespace mg::test {

// A new, empty folder that goes away with this object.
class TemporaryFolder {
public:
    TemporaryFolder() {
        std::string pattern = std::filesystem::temp_directory_path() / "marrowgate-XXXXXX";
        // mkdtemp replaces the six X in place, so pattern then holds the real name.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
        _path = pattern;
    }
    // A copy would remove the same folder a second time, while the other still uses it.
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;
    ~TemporaryFolder() { std::filesystem::remove_all(_path); }

    const std::filesystem::path& Path() const { return _path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return _path / name; }

    void Write(const std::filesystem::path& name, std::string_view content) const {
        // Makes the folders on the way to a nested name.
        std::filesystem::create_directories((_path / name).parent_path());
        std::ofstream(_path / name, std::ios::binary) << content;
    }

    std::string Read(const std::filesystem::path& name) const {
        std::ifstream stream(_path / name, std::ios::binary);
        // A file that can't be opened reads as an empty string.
        return {std::istreambuf_iterator<char>(stream), {}};
    }

private:
    std::filesystem::path _path;
};

}  // namespace mg::test
