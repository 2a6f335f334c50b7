/*
 * Reads, writes, lists and mirrors files, and runs programs and jobs in parallel. Failures come
 * out as exceptions with a readable message. Run and ParallelFor limit themselves separately: jobs
 * are spread over as many threads as there are cores, and the child processes started from all
 * threads share one count of free cores.
 */
#include "bake/files.hpp"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <semaphore>
#include <sstream>
#include <thread>

#include <fmt/format.h>

namespace mg::bake {
namespace {

unsigned Cores() {
    // hardware_concurrency may return 0 when it cannot tell, and a semaphore of 0 would block Run
    // forever.
    return std::max(1u, std::thread::hardware_concurrency());
}

// A copy is given the time of its original, so that neither has to be read to compare them.
void CopyIfDifferent(const fs::path& from, const fs::path& to) {
    const auto time = fs::last_write_time(from);
    if (fs::exists(to) && fs::last_write_time(to) == time && fs::file_size(to) == fs::file_size(from)) return;
    fs::create_directories(to.parent_path());
    fs::remove(to);  // A running game keeps the file that it has open.
    fs::copy_file(from, to);
    fs::last_write_time(to, time);
}

void RemoveStrays(const Manifest& manifest, const fs::path& root, const fs::path& folder) {
    // The entries are listed in full before any is deleted, because changing a folder during
    // iteration leaves it unspecified what the iterator still shows.
    for (const fs::directory_entry& entry : std::vector(fs::directory_iterator(folder), {})) {
        // Goes into the folder first, so that one left empty by this is itself removed below.
        if (entry.is_directory()) RemoveStrays(manifest, root, entry);
        const bool stray =
            entry.is_directory() ? fs::is_empty(entry) : !manifest.contains(entry.path().lexically_relative(root));
        if (stray) fs::remove(entry);
    }
}

}  // namespace

std::string ReadFile(const fs::path& file) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) throw std::runtime_error(fmt::format("cannot read {}: {}", file.string(), std::strerror(errno)));
    std::ostringstream content;
    content << stream.rdbuf();
    return std::move(content).str();
}

void WriteFile(const fs::path& file, std::string_view content) {
    fs::create_directories(file.parent_path());
    std::ofstream stream(file, std::ios::binary);
    stream << content << std::flush;
    if (!stream) throw std::runtime_error(fmt::format("cannot write {}: {}", file.string(), std::strerror(errno)));
}

std::vector<fs::path> FilesBelow(const fs::path& folder) {
    std::vector<fs::path> files;
    // A missing folder counts as empty. The result is sorted because the file system promises no
    // order, and callers get the same one on each run.
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) files.push_back(entry);
    }
    std::sort(files.begin(), files.end());
    return files;
}

void Mirror(const Manifest& manifest, const fs::path& folder) {
    fs::create_directories(folder);
    // Strays go first, as one may be in the way: an old file "a" would block the folder needed for
    // "a/b".
    RemoveStrays(manifest, folder, folder);
    for (const auto& [relative, original] : manifest) CopyIfDifferent(original, folder / relative);
}

void Run(std::vector<std::string> command) {
    static std::counting_semaphore<> freeCores(Cores());

    std::vector<char*> arguments;
    // The command was taken by value, so these pointers to its text stay valid until the child has
    // been started.
    for (std::string& argument : command) arguments.push_back(argument.data());
    arguments.push_back(nullptr);

    pid_t child = 0;
    int status = -1;
    freeCores.acquire();
    const int error = posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ);
    if (error == 0) waitpid(child, &status, 0);
    freeCores.release();

    if (error != 0) throw std::runtime_error(fmt::format("cannot run {}: {}", command[0], std::strerror(error)));
    // The status is 0 only for a normal exit with code 0, so a child killed by a signal fails here
    // too.
    if (status != 0) throw std::runtime_error(fmt::format("{} failed", fs::path(command[0]).filename().string()));
}

void ParallelFor(size_t count, const std::function<void(size_t)>& job) {
    std::vector<std::string> errors(count);
    std::atomic<size_t> next = 0;
    const auto work = [&] {
        // Each index is handed out once, and a job writes only to its own error slot, so the slots
        // need no lock. A failed job does not stop the rest.
        for (size_t index = next++; index < count; index = next++) {
            try {
                job(index);
            } catch (const std::exception& error) {
                errors[index] = error.what();
            }
        }
    };
    {
        // The calling thread works too, so three jobs on eight cores start two helpers. Leaving
        // this block joins them, which must happen before the errors are read.
        std::vector<std::jthread> helpers;
        for (size_t i = 1; i < std::min<size_t>(count, Cores()); ++i) helpers.emplace_back(work);
        work();
    }
    std::erase(errors, "");
    if (!errors.empty()) throw std::runtime_error(fmt::format("{}", fmt::join(errors, "\n")));
}

}  // namespace mg::bake
