// Keeps every other server out of a directory. The system lets go of it when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace mg::server {

// The directory cannot be made or written to, so no progress could be kept.
class UnwritableDirectoryError : public std::runtime_error {
public:
    UnwritableDirectoryError(std::filesystem::path directory, const std::string& reason);

    const std::filesystem::path& Directory() const { return _directory; }

private:
    std::filesystem::path _directory;
};

// A file of the saved progress is there but cannot be opened or written: it is a folder, say, or the system forbids it.
class UnopenableFileError : public std::runtime_error {
public:
    UnopenableFileError(std::filesystem::path file, const std::string& reason);

    const std::filesystem::path& File() const { return _file; }

private:
    std::filesystem::path _file;
};

class DirectoryLock {
public:
    // Creates the directory, for this user alone. Throws std::runtime_error, with one line for the player, which is an
    // UnwritableDirectoryError where that is why.
    explicit DirectoryLock(const std::filesystem::path& directory);
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

private:
    int _file = -1;
};

}  // namespace mg::server
