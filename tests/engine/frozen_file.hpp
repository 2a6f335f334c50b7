#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <filesystem>

namespace mg::test {

// A file or folder that nobody, not even the superuser, may change, move or remove while this lives, where the file
// system and this user's rights allow that at all. A test that needs it skips unless Held().
class FrozenFile {
public:
    explicit FrozenFile(const std::filesystem::path& path) : _file(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
        int flags = 0;
        if (_file < 0 || ioctl(_file, FS_IOC_GETFLAGS, &flags) != 0) return;
        flags |= FS_IMMUTABLE_FL;
        _held = ioctl(_file, FS_IOC_SETFLAGS, &flags) == 0;
    }
    FrozenFile(const FrozenFile&) = delete;
    FrozenFile& operator=(const FrozenFile&) = delete;
    ~FrozenFile() {
        int flags = 0;
        if (_held && ioctl(_file, FS_IOC_GETFLAGS, &flags) == 0) {
            flags &= ~FS_IMMUTABLE_FL;
            ioctl(_file, FS_IOC_SETFLAGS, &flags);
        }
        if (_file >= 0) close(_file);
    }

    bool Held() const { return _held; }

private:
    int _file;
    bool _held = false;
};

}  // namespace mg::test
