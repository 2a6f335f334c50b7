/*
 * Finds WAV files by name and keeps one record for each, so that clips of the same sound share a
 * pointer and compare equal. Find reads the header alone, under a lock, and remembers only
 * successes, so a missing sound is looked for again on the next call.
 */
#include "engine/audio/audio_clip.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/assets/asset_files.hpp"

namespace mg::inline engine {

const AudioClip::Data AudioClip::kEmpty{};

AudioClip AudioClip::Find(std::string_view name) {
    static std::mutex mutex;
    static std::map<std::string, Data, std::less<>> loaded;

    const std::scoped_lock lock(mutex);
    if (const auto known = loaded.find(name); known != loaded.end()) return AudioClip(known->second);
    const std::string relative = fmt::format("sounds/{}.wav", name);
    if (!AssetExists(relative)) return {};

    const std::filesystem::path file = AssetPath(relative);
    std::array<char, kHeaderSize> header{};
    if (!std::ifstream(file, std::ios::binary).read(header.data(), header.size())) return {};
    constexpr size_t kChannelsOffset = 22;
    const int channels = header[kChannelsOffset];
    if (channels != 1 && channels != 2) return {};

    // A stereo file of 176444 bytes has (176444 - 44) / (2 * 2) = 44100 frames, which is one
    // second.
    const size_t frames = (file_size(file) - kHeaderSize) / (channels * sizeof(int16_t));
    // Clips point into the map, whose nodes stay put as others are added.
    return AudioClip(loaded[std::string(name)] = {std::string(name), file, channels, frames});
}

AudioClip AudioClip::Parse(std::string_view name) {
    const AudioClip clip = Find(name);
    if (!clip && !name.empty()) throw std::invalid_argument(fmt::format("unknown sound \"{}\"", name));
    return clip;
}

}  // namespace mg::inline engine
