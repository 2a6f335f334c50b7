/*
 * Keeps the results of slow work in folders named by key, so that equal inputs are worked on once.
 * A caller joins its inputs into a key with Hash; Get then finds the finished folder, or has it
 * made while holding that entry's lock. Prune goes by the folder times that Get renews.
 */
#include "bake/cache.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <system_error>

#include <fmt/format.h>
#include <sodium.h>

namespace mg::bake {
namespace {

// Waits until no other thread or process holds the file.
class FileLock {
public:
    explicit FileLock(const fs::path& file) : _descriptor(open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0666)) {
        if (_descriptor < 0) throw std::system_error(errno, std::generic_category(), file.string());
        flock(_descriptor, LOCK_EX);
    }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock() { close(_descriptor); }

private:
    int _descriptor;
};

}  // namespace

// Each text's hash is keyed with the hash before it, so order and boundaries count: {"ab", "c"}
// and {"a", "bc"} differ. The 16 bytes become 32 hex digits.
std::string Hash(const std::vector<std::string>& contents) {
    std::array<unsigned char, 16> hash{};
    for (const std::string& content : contents) {
        const auto previous = hash;
        crypto_generichash(hash.data(), hash.size(), reinterpret_cast<const unsigned char*>(content.data()),
                           content.size(), previous.data(), previous.size());
    }
    return fmt::format("{:02x}", fmt::join(hash, ""));
}

Cache::Cache(fs::path folder) : _folder(std::move(folder)) {
    fs::create_directories(_folder);
}

fs::path Cache::Get(const std::string& key, const std::function<void(const fs::path&)>& make) const {
    const fs::path entry = _folder / key;
    const fs::path result = entry / "result";
    fs::create_directories(entry);
    fs::last_write_time(entry, fs::file_time_type::clock::now());

    const FileLock lock(entry / "lock");
    if (!fs::exists(result)) {
        const fs::path unfinished = entry / "unfinished";
        fs::remove_all(unfinished);
        fs::create_directory(unfinished);
        make(unfinished);
        // The rename comes last, so a result folder is complete once it exists. If make throws,
        // the next caller clears what it left unfinished.
        fs::rename(unfinished, result);
    }
    return result;
}

void Cache::Prune() const {
    const auto limit = fs::file_time_type::clock::now() - std::chrono::days(30);
    for (const fs::directory_entry& entry : std::vector(fs::directory_iterator(_folder), {})) {
        if (fs::exists(entry.path() / "lock") && entry.last_write_time() < limit) fs::remove_all(entry);
    }
}

}  // namespace mg::bake
