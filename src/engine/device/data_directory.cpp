/*
 * Stores the game's files in one folder, under names relative to it. A write fills a temporary
 * file and renames it over the target, so a reader finds either the old contents or the new. An
 * empty path means that the folder is closed; the methods that read, write or remove check for
 * that first, as a bare name would otherwise lead into the working directory. Lists of files set
 * aside, unreadable or unwritable are kept for whoever has to tell the player.
 */
#include "engine/device/data_directory.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ranges>
#include <string>

#include "engine/device/log.hpp"
#include "engine/scene/world.hpp"

namespace mg::inline engine {
namespace {

namespace fs = std::filesystem;
using File = std::unique_ptr<std::FILE, decltype(&std::fclose)>;

// Must come straight after the call that failed, before another one changes errno.
std::error_code LastError() {
    return {errno, std::generic_category()};
}

// The FILE takes over the descriptor and closes it on return. The error is read before that, since
// the result is built before the locals are destroyed.
std::error_code Fill(int descriptor, std::string_view content, bool waitForDisk) {
    const File file(fdopen(descriptor, "wb"), std::fclose);
    // The flush has to precede fsync, which does not see what is still in the FILE's own buffer.
    const bool written = file && std::fwrite(content.data(), 1, content.size(), file.get()) == content.size() &&
                         std::fflush(file.get()) == 0 && (!waitForDisk || fsync(descriptor) == 0);
    return written ? std::error_code() : LastError();
}

// Each folder that it makes is for this user alone; those that were there keep their modes.
std::error_code MakeFolders(const fs::path& folder) {
    std::error_code error;
    if (folder.empty() || fs::is_directory(folder, error)) return error;
    // mkdir makes one level at a time, so the parents come first: with only /a there, /a/b/c needs
    // b and then c. The root is its own parent, which ends the recursion.
    if (const fs::path parent = folder.parent_path(); parent != folder) {
        if ((error = MakeFolders(parent))) return error;
    }
    if (mkdir(folder.c_str(), S_IRWXU) == 0) return {};
    // Kept now, because the check below may change errno.
    const std::error_code failure = LastError();
    // Another process may have made it meanwhile.
    return fs::is_directory(folder, error) ? std::error_code() : failure;
}

// Makes and removes a file beside where that one would be.
std::error_code MakeFile(const fs::path& path) {
    if (const std::error_code error = MakeFolders(path.parent_path())) return error;
    std::string probe = path.string() + ".XXXXXX";
    // mkstemp replaces the X's with a name that is not taken, so the probe cannot overwrite a
    // file.
    const int descriptor = mkstemp(probe.data());
    if (descriptor < 0) return LastError();
    close(descriptor);
    std::remove(probe.c_str());
    return {};
}

// The temporary file lies in the target's own folder because a rename cannot cross file systems.
// If any step fails, it is removed and the old file stays as it was.
std::error_code Replace(const fs::path& path, std::string_view content, bool waitForDisk) {
    std::error_code error = MakeFolders(path.parent_path());
    if (error) return error;
    std::string temporary = path.string() + ".XXXXXX";
    const int descriptor = mkstemp(temporary.data());  // Readable by its owner alone.
    if (descriptor < 0) return LastError();
    error = Fill(descriptor, content, waitForDisk);
    if (!error) fs::rename(temporary, path, error);
    if (error) std::remove(temporary.c_str());
    return error;
}

}  // namespace

DataDirectory& DataDirectory::Current() {
    return World::Current().Local<DataDirectory>();
}

fs::path DataDirectory::DefaultPath() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    // A relative value is ignored, as the XDG convention asks. Without HOME too, the folder lies
    // under the working directory.
    if (dataHome && dataHome[0] == '/') return fs::path(dataHome) / "marrowgate";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share/marrowgate";
}

void DataDirectory::Open(fs::path path) {
    _path = std::move(path);
    // The path stays set even if the folder cannot be made, so each later write tries again to
    // make it.
    if (const std::error_code error = MakeFolders(_path)) WarnOnce(error);
}

bool DataDirectory::Exists(const fs::path& name) const {
    std::error_code error;
    // A lookup that fails, as in a folder that may not be searched, counts as no file.
    return !_path.empty() && fs::exists(_path / name, error);
}

std::optional<std::string> DataDirectory::Read(const fs::path& name, std::error_code* error) const {
    const auto fail = [&](std::error_code reason) {
        if (error) *error = reason;
        return std::nullopt;
    };
    if (_path.empty()) return fail(make_error_code(std::errc::no_such_file_or_directory));
    const File file(std::fopen((_path / name).c_str(), "rb"), std::fclose);
    if (!file) return fail(LastError());

    std::string content;
    std::array<char, 4096> block;
    while (const size_t size = std::fread(block.data(), 1, block.size(), file.get()))
        content.append(block.data(), size);
    // fread returns 0 at the end and on an error alike. This check keeps a half-read file from
    // passing as whole; an empty file still gives an empty string.
    if (std::ferror(file.get())) return fail(LastError());
    return content;
}

std::error_code DataDirectory::Write(const fs::path& name, std::string_view content, Durability durability) {
    if (_path.empty()) return make_error_code(std::errc::no_such_file_or_directory);
    const std::error_code error = Replace(_path / name, content, durability == Durability::SurvivesPowerLoss);
    if (error) WarnOnce(error);
    return error;
}

std::error_code DataDirectory::Remove(const fs::path& name) {
    if (_path.empty()) return make_error_code(std::errc::no_such_file_or_directory);
    std::error_code error;
    // Removing a file that is not there is no error.
    fs::remove(_path / name, error);
    return error;
}

void DataDirectory::SetAside(const fs::path& name) {
    const fs::path file = _path / name;
    std::error_code error;
    std::string aside = file.string() + ".damaged";
    // With ".damaged" and ".damaged2" taken, the next name is ".damaged3", so earlier copies are
    // kept.
    for (int number = 2; fs::exists(aside, error); ++number) aside = file.string() + ".damaged" + std::to_string(number);
    fs::rename(file, aside, error);
    if (error) {
        return LogWarning("{} is damaged and will not be used; it cannot be moved: {}", file.string(), error.message());
    }
    LogWarning("{} is damaged and will not be used; it is kept as {}", file.string(), aside);
    NoteSetAside(name, fs::path(aside).lexically_relative(_path));
}

void DataDirectory::NoteSetAside(fs::path name, fs::path keptAs) {
    // The name is copied here and moved only afterwards; in the other order an empty name would be
    // recorded.
    _keptAs.emplace_back(name, std::move(keptAs));
    _setAside.push_back(std::move(name));
}

fs::path DataDirectory::KeptAs(const fs::path& name) const {
    // The last time that it was set aside.
    const auto found = std::ranges::find(_keptAs | std::views::reverse, name, &std::pair<fs::path, fs::path>::first);
    // A file with no record gets the first name that SetAside would try.
    return found == std::ranges::rend(_keptAs) ? fs::path(name.string() + ".damaged") : found->second;
}

void DataDirectory::NoteUnreadable(const fs::path& name) {
    if (std::ranges::find(_unreadable, name) == _unreadable.end()) _unreadable.push_back(name);
}

std::error_code DataDirectory::TryRewrite(const fs::path& name, Durability durability) {
    std::error_code error;
    if (const std::optional<std::string> content = Read(name, &error)) return Write(name, *content, durability);
    // While the folder is closed there is no warning, and no probe that would land in the working
    // directory.
    if (_path.empty()) return error;
    // Only a missing file leads to the probe. Any other failure to read remains the result.
    if (error == std::errc::no_such_file_or_directory) error = MakeFile(_path / name);
    if (error) WarnOnce(error);
    return error;
}

void DataDirectory::NoteUnwritable(const fs::path& name) {
    if (std::ranges::find(_unwritable, name) == _unwritable.end()) _unwritable.push_back(name);
}

void DataDirectory::WarnOnce(std::error_code error) {
    // Open, Write and TryRewrite share this flag, and opening another folder does not reset it.
    if (std::exchange(_hasWarned, true)) return;
    LogWarning("Cannot write to the data directory {}: {}. Changes will be lost when the game closes.", _path.string(),
               error.message());
}

}  // namespace mg::inline engine
