// The baker's dealings with the operating system: files, child processes and threads.
#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace mg::bake {

namespace fs = std::filesystem;

// What the baked folder must hold: for each relative path, the file to copy there.
using Manifest = std::map<fs::path, fs::path>;

std::string ReadFile(const fs::path& file);
void WriteFile(const fs::path& file, std::string_view content);

// Every file below the folder, sorted, without hidden ones. A missing folder has none.
std::vector<fs::path> FilesBelow(const fs::path& folder);

// Makes the folder hold exactly the manifest, touching only what differs.
void Mirror(const Manifest& manifest, const fs::path& folder);

// Runs a program, without a shell and at most one for each core at a time. Throws if it fails.
void Run(std::vector<std::string> command);

// Calls the job for 0 to count - 1 on several threads. Every job runs; their errors are thrown together, one a line.
void ParallelFor(size_t count, const std::function<void(size_t)>& job);

}  // namespace mg::bake
