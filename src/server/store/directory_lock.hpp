// Keeps every other server out of a directory. The system lets go of it when the process ends, however it ends.
#pragma once

#include <filesystem>

namespace mg::server {

class DirectoryLock {
public:
    // Creates the directory, for this user alone. Throws std::runtime_error, with one line for the player.
    explicit DirectoryLock(const std::filesystem::path& directory);
    DirectoryLock(const DirectoryLock&) = delete;
    DirectoryLock& operator=(const DirectoryLock&) = delete;
    ~DirectoryLock();

private:
    int _file = -1;
};

}  // namespace mg::server
