/*
 * Claims a data directory for one process by holding an exclusive lock on a file in it for as long
 * as the DirectoryLock lives. The constructor makes the folders, narrows the directory's
 * permissions and takes the lock, and any failure on the way becomes an UnusableStorageError that
 * names its kind.
 */
#include "server/store/directory_lock.hpp"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>

namespace mg::server {

namespace {

// Every folder that it makes, the data directory above this one too, is for this user alone.
std::error_code MakeFolders(const std::filesystem::path& folder) {
    std::error_code error;
    if (folder.empty() || std::filesystem::is_directory(folder, error)) return error;
    // Parents come first: for a/b/c with only a present, b is made and then c. The root is its own
    // parent, which ends the climb.
    if (const auto parent = folder.parent_path(); parent != folder) {
        if ((error = MakeFolders(parent))) return error;
    }
    if (mkdir(folder.c_str(), S_IRWXU) == 0) return {};
    // Saved at once, since the next call may change errno. If something else made the folder in
    // the meantime, that counts as success.
    const std::error_code failure(errno, std::generic_category());
    return std::filesystem::is_directory(folder, error) ? std::error_code() : failure;
}

std::string Describe(UnusableStorageError::Kind kind, const std::filesystem::path& path, const std::string& reason) {
    switch (kind) {
    case UnusableStorageError::Kind::Directory:
        return fmt::format("cannot keep progress in {}: {}", path.string(), reason);
    case UnusableStorageError::Kind::File: return fmt::format("cannot open {}: {}", path.string(), reason);
    case UnusableStorageError::Kind::InUse:
        return fmt::format("another Marrowgate is using {}; close it, or choose another --data-dir", path.string());
    }
    return reason;
}

}  // namespace

UnusableStorageError::UnusableStorageError(Kind kind, std::filesystem::path path, const std::string& reason)
    : std::runtime_error(Describe(kind, path, reason)), _kind(kind), _path(std::move(path)) {}

DirectoryLock::DirectoryLock(const std::filesystem::path& directory) {
    std::error_code error = MakeFolders(directory);
    // Applies to a directory that was already there, too.
    if (!error) std::filesystem::permissions(directory, std::filesystem::perms::owner_all, error);
    if (!error) {
        // O_CLOEXEC keeps the descriptor, and the lock with it, from programs that this process
        // starts.
        _file = open((directory / "lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, S_IRUSR | S_IWUSR);
        // LOCK_NB fails at once instead of waiting for the other holder, and that error is what
        // becomes InUse below.
        if (_file >= 0 && flock(_file, LOCK_EX | LOCK_NB) == 0) return;
        // Taken before close, which may change errno.
        error.assign(errno, std::generic_category());
        if (_file >= 0) close(_file);
    }
    using enum UnusableStorageError::Kind;
    throw UnusableStorageError(error == std::errc::operation_would_block ? InUse : Directory, directory,
                               error.message());
}

DirectoryLock::~DirectoryLock() {
    // Closing releases the lock. The file itself stays, so its presence does not mean that the
    // directory is in use.
    close(_file);
}

}  // namespace mg::server
