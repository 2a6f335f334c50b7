// Keeps every other server out of a directory. The system lets go of it when the process ends, however it ends.
#pragma once

#include <filesystem>
#include <stdexcept>

namespace mg::server {

// No progress could be kept: the directory cannot be made or written to, or a file of the saved progress is there but
// cannot be opened or written (it is a folder, say, or the system forbids it), or another server holds the directory.
class UnusableStorageError : public std::runtime_error {
public:
    enum class Kind { Directory, File, InUse };

    UnusableStorageError(Kind kind, std::filesystem::path path, const std::string& reason);

    Kind What() const { return _kind; }
    // The folder or the file in the way.
    const std::filesystem::path& Path() const { return _path; }

private:
    Kind _kind;
    std::filesystem::path _path;
};

class DirectoryLock {
public:
    // Creates the directory, for this user alone. Throws UnusableStorageError, with one line for the player.
    explicit DirectoryLock(const std::filesystem::path& directory);
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

private:
    int _file = -1;
};

}  // namespace mg::server
